#pragma once
// Parsing numbers and bools from text as the game's original .NET runtime did (culture
// "en-US"). Every function returns whether the text parsed and writes the value only then.
//
// - Integers (NumberStyles.Integer): optional surrounding white space, an optional sign,
//   then digits only. "1.5", "1,000", "" and "0x10" fail; a value out of range fails.
// - float / double (NumberStyles.Float | AllowThousands): white space, sign, digits with ","
//   group separators anywhere before the point (after the first digit), one ".", an exponent
//   ("1e5", "2.5E-3"); "NaN", "Infinity", "-Infinity" in any letter case. A value too large
//   for the type fails (as .NET Framework and Mono report an overflow; .NET Core 3.0 and
//   later would return an infinity instead); a value too small becomes a signed zero.
// - bool: "True" / "False" in any letter case, surrounding white space allowed.
// White space is space, tab, line feed, vertical tab, form feed and carriage return.
#include <cstdint>
#include <string_view>

namespace base {

enum class ParseFailure { None, Format, Overflow };
enum class NetType { Int32, Int64, Single, Double, Boolean };

// The message .NET's exception carried, for error lines: "Input string was not in a correct
// format.", "Value was either too large or too small for a Double." and so on.
std::string_view ParseFailureText(ParseFailure failure, NetType type);

bool TryParseInt(std::string_view text, int32_t& value);
bool TryParseInt(std::string_view text, int32_t& value, ParseFailure& failure);
bool TryParseInt64(std::string_view text, int64_t& value);
bool TryParseInt64(std::string_view text, int64_t& value, ParseFailure& failure);
bool TryParseFloat(std::string_view text, float& value);
bool TryParseFloat(std::string_view text, float& value, ParseFailure& failure);
bool TryParseDouble(std::string_view text, double& value);
bool TryParseDouble(std::string_view text, double& value, ParseFailure& failure);
bool TryParseBool(std::string_view text, bool& value);

// One name for generic code (table readers, store restores).
inline bool TryParse(std::string_view text, int32_t& value) {
    return TryParseInt(text, value);
}
inline bool TryParse(std::string_view text, int64_t& value) {
    return TryParseInt64(text, value);
}
inline bool TryParse(std::string_view text, float& value) {
    return TryParseFloat(text, value);
}
inline bool TryParse(std::string_view text, double& value) {
    return TryParseDouble(text, value);
}
inline bool TryParse(std::string_view text, bool& value) {
    return TryParseBool(text, value);
}

}  // namespace base
