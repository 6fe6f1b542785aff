/*
 * Checks numbers given as text against a range and words the refusal, with the bounds printed by
 * the same helper in each message.
 */
#include "base/NumberArg.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "base/NetParse.h"

namespace base {
namespace {

// Whole bounds as digits (a Unix time reads 253402300799, not 2.53402e+11).
std::string Text(double v) {
    char buf[40];
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

std::optional<double> NumberArg::Parse(std::string_view text) const {
    double v = 0;
    if (!TryParseDouble(text, v) || !std::isfinite(v)) return std::nullopt;
    if (v < min || v > max) return std::nullopt;
    // The value is judged, not its spelling: "1e3" passes as 1000, while 2.5 differs from its
    // floor and is refused. Both bounds themselves are allowed.
    if (whole && v != std::floor(v)) return std::nullopt;
    return v;
}

std::string NumberArg::Expected() const {
    return std::string(whole ? "a whole number" : "a number") + " from " + Text(min) + " to " +
           Text(max);
}

std::string NumberArg::Refusal(std::string_view found) const {
    return "expected " + Expected() + ", found " + std::string(found);
}

std::optional<uint64_t> NumberArg::ParseSeed(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    uint64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up: "12x" stops at the x and is refused, as is 2^64, which
    // overflows.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace base
