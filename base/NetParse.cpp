/*
 * Turns text into integers, floating-point numbers and bools by rules that do not depend on the
 * C++ locale. The public functions are thin wrappers: integers go to ParseInteger, float and
 * double to ParseFloating, which tries the symbol words first and then rebuilds the number in a
 * form std::from_chars accepts. Both trim white space first, write the value only on success and
 * report the reason through ParseFailure, which ParseFailureText can turn into a message. Nothing
 * is shared between calls.
 */
#include "base/NetParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace base {
namespace {

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view Trim(std::string_view s) {
    size_t a = 0;
    size_t b = s.size();
    while (a < b && IsWhite(s[a])) ++a;
    while (b > a && IsWhite(s[b - 1])) --b;
    return s.substr(a, b - a);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

template <typename I>
bool ParseInteger(std::string_view text, I& value, ParseFailure& failure) {
    const std::string_view s = Trim(text);
    size_t p = 0;
    bool negative = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) negative = s[p++] == '-';
    const size_t firstDigit = p;
    while (p < s.size() && IsDigit(s[p])) ++p;
    // The first test catches empty text and a lone sign, the second anything left after the
    // digits, such as the point in "1.5".
    if (p == firstDigit || p != s.size()) {
        failure = ParseFailure::Format;
        return false;
    }
    // Accumulate the magnitude; anything beyond the type's range is an overflow.
    const uint64_t limit = negative ? static_cast<uint64_t>(std::numeric_limits<I>::max()) + 1
                                    : static_cast<uint64_t>(std::numeric_limits<I>::max());
    uint64_t mag = 0;
    for (size_t i = firstDigit; i < p; ++i) {
        const uint64_t digit = static_cast<uint64_t>(s[i] - '0');
        // Testing before multiplying keeps mag within limit. For int32_t, 214748364 followed by 7
        // passes, since (2147483647 - 7) / 10 is 214748364; followed by 8 the bound drops to
        // 214748363 and it overflows. With a minus sign limit is one higher, so 2147483648 passes.
        if (mag > (limit - digit) / 10) {
            failure = ParseFailure::Overflow;
            return false;
        }
        mag = mag * 10 + digit;
    }
    // Negating in unsigned arithmetic also handles the lowest value, whose magnitude does not fit
    // in I.
    value = negative ? static_cast<I>(0 - mag) : static_cast<I>(mag);
    failure = ParseFailure::None;
    return true;
}

// "NaN", "Infinity", "-Infinity", "+Infinity", "+NaN", "-NaN" in any letter case.
template <typename T>
bool ParseSymbol(std::string_view s, T& value) {
    std::string_view body = s;
    bool negative = false;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (EqualsIgnoreCase(body, "NaN")) {
        value = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    if (EqualsIgnoreCase(body, "Infinity")) {
        value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }
    return false;
}

template <typename T>
bool ParseFloating(std::string_view text, T& value, ParseFailure& failure) {
    const std::string_view s = Trim(text);
    // Preset so that the plain `return false` exits below report a format error; the overflow and
    // success exits overwrite it.
    failure = ParseFailure::Format;
    if (s.empty()) return false;
    if (ParseSymbol(s, value)) {
        failure = ParseFailure::None;
        return true;
    }

    // Copy the number without its group separators into the form std::from_chars reads,
    // noting where the first significant digit sits to tell overflow from underflow.
    std::string clean;
    clean.reserve(s.size() + 8);
    size_t p = 0;
    bool negative = false;
    // from_chars accepts a leading minus but no plus, so only the minus is copied.
    if (s[p] == '+' || s[p] == '-') {
        negative = s[p++] == '-';
        if (negative) clean += '-';
    }
    bool anyDigit = false;
    bool point = false;
    bool significant = false;
    int magnitude = 0;  // decimal exponent of the first significant digit, plus one
    for (; p < s.size(); ++p) {
        const char c = s[p];
        if (IsDigit(c)) {
            anyDigit = true;
            if (c != '0') significant = true;
            // "123.4" counts up to 3 and "0.00123" counts down to -2; zeros before the first
            // significant digit change nothing while left of the point.
            if (!point && significant) ++magnitude;
            if (point && !significant) --magnitude;
            clean += c;
        } else if (c == '.' && !point) {
            point = true;
            clean += c;
        } else if (c == ',' && anyDigit && !point) {
            // Group sizes are not checked, so "1,2,3" reads as 123; a comma after the point ends
            // the loop and fails the final length test.
            continue;
        } else {
            break;
        }
    }
    if (!anyDigit) return false;
    if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
        size_t q = p + 1;
        bool negExp = false;
        if (q < s.size() && (s[q] == '+' || s[q] == '-')) negExp = s[q++] == '-';
        // Without a digit after the "e", p stays on it and the text is rejected below, as for
        // "1e+".
        if (q < s.size() && IsDigit(s[q])) {
            int exponent = 0;
            // All digits are consumed, but accumulation stops once 100000 is reached, so exponent
            // stays at most 999999 and cannot overflow.
            for (; q < s.size() && IsDigit(s[q]); ++q)
                if (exponent < 100000) exponent = exponent * 10 + (s[q] - '0');
            if (negExp) exponent = -exponent;
            magnitude += exponent;
            clean += 'e';
            clean += std::to_string(exponent);
            p = q;
        }
    }
    if (p != s.size()) return false;

    T parsed{};
    const auto r = std::from_chars(clean.data(), clean.data() + clean.size(), parsed,
                                   std::chars_format::general);
    // from_chars gives the same error for too large and too small; magnitude separates them.
    // "1e400" gives 1 + 400 = 401, an overflow; "1e-400" gives -399 and becomes a zero with its
    // sign. `significant` keeps a zero with a huge exponent from counting as an overflow.
    if (r.ec == std::errc::result_out_of_range) {
        if (significant && magnitude > 0) {
            failure = ParseFailure::Overflow;
            return false;
        }
        parsed = negative ? -T(0) : T(0);
    } else if (r.ec != std::errc() || r.ptr != clean.data() + clean.size()) {
        return false;
    }
    if (std::isinf(parsed)) {
        failure = ParseFailure::Overflow;
        return false;
    }
    value = parsed;
    failure = ParseFailure::None;
    return true;
}

}  // namespace

// Boolean is tested before Format because it has one message for both failures. The views point at
// string literals, so they stay valid.
std::string_view ParseFailureText(ParseFailure failure, NetType type) {
    if (failure == ParseFailure::None) return {};
    if (type == NetType::Boolean) return "String was not recognized as a valid Boolean.";
    if (failure == ParseFailure::Format) return "Input string was not in a correct format.";
    switch (type) {
        case NetType::Int32:
            return "Value was either too large or too small for an Int32.";
        case NetType::Int64:
            return "Value was either too large or too small for an Int64.";
        case NetType::Single:
            return "Value was either too large or too small for a Single.";
        default:
            return "Value was either too large or too small for a Double.";
    }
}

bool TryParseInt(std::string_view text, int32_t& value, ParseFailure& failure) {
    return ParseInteger(text, value, failure);
}
bool TryParseInt(std::string_view text, int32_t& value) {
    ParseFailure f;
    return ParseInteger(text, value, f);
}
bool TryParseInt64(std::string_view text, int64_t& value, ParseFailure& failure) {
    return ParseInteger(text, value, failure);
}
bool TryParseInt64(std::string_view text, int64_t& value) {
    ParseFailure f;
    return ParseInteger(text, value, f);
}
bool TryParseFloat(std::string_view text, float& value, ParseFailure& failure) {
    return ParseFloating(text, value, failure);
}
bool TryParseFloat(std::string_view text, float& value) {
    ParseFailure f;
    return ParseFloating(text, value, f);
}
bool TryParseDouble(std::string_view text, double& value, ParseFailure& failure) {
    return ParseFloating(text, value, failure);
}
bool TryParseDouble(std::string_view text, double& value) {
    ParseFailure f;
    return ParseFloating(text, value, f);
}

// A NUL inside the word is not trimmed and makes it fail; "1" and "0" do not count as bools.
bool TryParseBool(std::string_view text, bool& value) {
    // Boolean.TryParse also trims NUL characters.
    size_t a = 0;
    size_t b = text.size();
    while (a < b && (IsWhite(text[a]) || text[a] == '\0')) ++a;
    while (b > a && (IsWhite(text[b - 1]) || text[b - 1] == '\0')) --b;
    const std::string_view t = text.substr(a, b - a);
    if (EqualsIgnoreCase(t, "True")) {
        value = true;
        return true;
    }
    if (EqualsIgnoreCase(t, "False")) {
        value = false;
        return true;
    }
    return false;
}

}  // namespace base
