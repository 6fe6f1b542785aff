#include "frame/SaveText.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Provisional forms until the shared number conventions land; see base/.
namespace SaveText {
std::string Float(float v) {
    char buf[32];
    snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}
std::optional<int> ParseInt(std::string_view t) {
    std::string s(t);
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end) return std::nullopt;
    return static_cast<int>(v);
}
std::optional<float> ParseFloat(std::string_view t) {
    std::string s(t);
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (s.empty() || *end) return std::nullopt;
    return v;
}
std::optional<bool> ParseBool(std::string_view t) {
    std::string s(t);
    for (auto& c : s) c = static_cast<char>(tolower(c));
    if (s == "true") return true;
    if (s == "false") return false;
    return std::nullopt;
}
}  // namespace SaveText
