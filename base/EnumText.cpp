/*
 * Text helpers behind the enum parsing templates. Letter case and white space are judged by ASCII
 * alone, so the locale has no effect.
 */
#include "base/EnumText.h"

#include "base/NetParse.h"

namespace base::detail {

namespace {
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::string_view TrimWhite(std::string_view text) {
    size_t a = 0;
    size_t b = text.size();
    while (a < b && IsWhite(text[a])) ++a;
    while (b > a && IsWhite(text[b - 1])) --b;
    return text.substr(a, b - a);
}

bool ParseEnumNumber(std::string_view text, int64_t& value, bool& isNumber) {
    const std::string_view t = TrimWhite(text);
    // The first character decides. "-x" sets isNumber and returns false, and TryParseEnum then
    // fails without trying the names.
    isNumber = !t.empty() && ((t[0] >= '0' && t[0] <= '9') || t[0] == '-' || t[0] == '+');
    if (!isNumber) return false;
    return TryParseInt64(t, value);
}

}  // namespace base::detail
