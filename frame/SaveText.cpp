/*
 * Converts stored values to and from text through the base library's formatter and parsers. A
 * failed parse gives nullopt rather than zero, so callers can tell a stored 0 from text that is
 * not a number.
 */
#include "frame/SaveText.h"

#include "base/NetFormat.h"
#include "base/NetParse.h"

namespace SaveText {
std::string Float(float v) { return base::ToText(v); }

std::optional<int> ParseInt(std::string_view t) {
    int32_t v = 0;
    if (!base::TryParseInt(t, v)) return std::nullopt;
    return v;
}

std::optional<float> ParseFloat(std::string_view t) {
    float v = 0;
    if (!base::TryParseFloat(t, v)) return std::nullopt;
    return v;
}

std::optional<double> ParseDouble(std::string_view t) {
    double v = 0;
    if (!base::TryParseDouble(t, v)) return std::nullopt;
    return v;
}

std::optional<bool> ParseBool(std::string_view t) {
    bool v = false;
    if (!base::TryParseBool(t, v)) return std::nullopt;
    return v;
}
}  // namespace SaveText
