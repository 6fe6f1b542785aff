#pragma once
// Number texts exactly as the game's original .NET runtime wrote them (culture "en-US":
// point as decimal separator, comma as group separator), because stored values and on-screen
// texts depend on them. Rounding helpers, custom and standard numeric formats, default texts.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace base {

// --- Rounding ---------------------------------------------------------------------------

// Math.Round(double): nearest whole number, halves to the even neighbour (2.5 -> 2, -0.5 -> -0).
double RoundHalfEven(double value);
// Math.Round(double, MidpointRounding.AwayFromZero): halves away from zero (2.5 -> 3).
double RoundHalfAway(double value);
// Convert.ToInt32 / Convert.ToInt64 of a double: halves to even. Out of range saturates and
// NaN gives 0 (where .NET would throw).
int32_t ConvertToInt32(double value);
int64_t ConvertToInt64(double value);
// The C# cast (int)x / (long)x: truncation toward zero; saturating, NaN gives 0.
int32_t TruncToInt32(double value);
int64_t TruncToInt64(double value);

// --- Numeric format strings -------------------------------------------------------------
//
// Custom formats ("0", "0000", "#0.0", "##.##", "0%", "#,##0", "0.###E+0", quoted literals,
// "\" escapes, ";" sections) follow .NET's rules: the value is first reduced to 15
// significant digits (7 for float), then rounded half away from zero on that decimal text;
// "#" drops leading and trailing zeros; "%" multiplies by 100 on the decimal text.
//
// Choices where .NET versions differ:
// - Negative values that round to zero keep their sign when anything is printed, as .NET
//   Core 3.0 and later do: -0.4 with "0" gives "-0", -0.001 with "##.##" gives "".
// - Magnitudes of 1e15 and more (1e7 for float) use the shortest round-trip digits instead
//   of 15, so a whole balance written with "0" prints every integer digit (no exponent, no
//   group separators) and reads back to the identical double. .NET would pad after 15.
//
// Standard formats (a letter and an optional precision): F, N, P, E, G, R for every type,
// D and X for integers only. F/N/P/E digits are correctly rounded (halves to even on exact
// ties, as .NET Core does); P and N use the invariant patterns ("12.50 %", "1,234.50").
//
// An empty format is the default text (ToText). An invalid one (unknown letter, D on a
// double) logs an error and yields the default text.
std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);
std::string FormatNumber(int64_t value, std::string_view format);
std::string FormatNumber(int32_t value, std::string_view format);
// Other integer types (long long, unsigned, short...) go through int64_t.
template <typename T>
concept OtherInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                       !std::same_as<T, int32_t> && !std::same_as<T, int64_t>;

template <OtherInteger T>
std::string FormatNumber(T value, std::string_view format) {
    return FormatNumber(static_cast<int64_t>(value), format);
}

// Appending forms for hot paths; they return false (appending nothing) for an invalid format.
bool AppendNumber(std::string& out, double value, std::string_view format);
bool AppendNumber(std::string& out, float value, std::string_view format);
bool AppendNumber(std::string& out, int64_t value, std::string_view format);
bool AppendNumber(std::string& out, int32_t value, std::string_view format);

// --- Default texts (ToString()) ---------------------------------------------------------

// double: shortest text that reads back to the same double (modern .NET): 50, 0.1,
// 0.30000001192092896 for (double)0.3f, -0, NaN, Infinity, -Infinity. The exponent form
// starts below 0.0001 (1E-05) and beyond max(17, digits) integer digits: 1e16 prints as
// 10000000000000000, 1e17 as 1E+17 (.NET Framework switched after 15 digits).
std::string ToText(double value);
// float: the classic "G" of .NET Framework / Mono, up to 7 significant digits with trailing
// zeros dropped: 2, 2.5, 0.3 for 0.3f, 1E+07, 1.234568E+08; -0f gives "0".
std::string ToText(float value);
std::string ToText(int32_t value);
std::string ToText(int64_t value);
template <OtherInteger T>
std::string ToText(T value) {
    return ToText(static_cast<int64_t>(value));
}
// "True" / "False".
std::string ToText(bool value);
// A literal would otherwise turn into a bool.
std::string ToText(const char*) = delete;

void AppendText(std::string& out, double value);
void AppendText(std::string& out, float value);
void AppendText(std::string& out, int64_t value);

}  // namespace base
