/*
 * Builds the ranges that stored numbers are read through and applies them. The factories only fill
 * in the limits, the exact flag and the known test; Apply makes every decision from those.
 */
#include "frame/SaveRange.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Clock.h"

namespace {
constexpr double kMaxStamp = base::Clock::kLatestUnixSeconds;  // the latest time the clock gives
constexpr double kMaxDouble = std::numeric_limits<double>::max();
}  // namespace

SaveRange SaveRange::Between(double lo, double hi) {
    return SaveRange{lo, hi};
}

SaveRange SaveRange::Amount() {
    // With these limits only a number that is not finite can fail.
    return SaveRange{-kMaxDouble, kMaxDouble};
}

SaveRange SaveRange::Count() {
    return SaveRange{0.0, kMaxDouble};
}

SaveRange SaveRange::Stamp() {
    return SaveRange{0.0, kMaxStamp, true};
}

SaveRange SaveRange::OneOf(int64_t lo, int64_t hi, bool (*known)(int64_t)) {
    return SaveRange{static_cast<double>(lo), static_cast<double>(hi), true, known};
}

SaveRange SaveRange::Id(bool (*known)(int64_t)) {
    return OneOf(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                 known);
}

double SaveRange::Apply(double value, double fallback, Verdict& verdict) const {
    verdict = Verdict::Kept;
    // Tested first, so a default outside the range is kept: -1 passes Between(0, 25) when the
    // default is -1.
    if (value == fallback) return value;
    if (!std::isfinite(value)) {
        verdict = Verdict::Default;
        return fallback;
    }
    const bool inRange = value >= lo && value <= hi;
    // The range test comes first, so known sees only values within the limits.
    if (inRange && (!known || known(static_cast<int64_t>(value)))) return value;
    // An in-range value gets here only when known refused it.
    if (exact || inRange) {
        verdict = Verdict::Default;
        return fallback;
    }
    verdict = Verdict::Nearest;
    return std::clamp(value, lo, hi);
}
