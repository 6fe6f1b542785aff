/*
 * Shortens an amount in two stages: Shorten divides by one thousand until it drops below ten to
 * the power unitCount, and GetUnit turns the number of divisions into a suffix. The formatters
 * keep no state, so the result depends only on the arguments and the units table.
 */
#include "frame/AcNumMgr.h"

#include <cmath>

#include "base/NetFormat.h"
#include "refdata/RefUnits.h"

namespace {
double Threshold(int unitCount) {
    double t = 1.0;
    for (int i = 0; i < unitCount; ++i) t *= 10.0;
    return t;
}

// Divides by one thousand while num stays at or above the threshold; counts the steps.
// Infinity stays as it is (no suffix can shorten it).
int Shorten(double& num, double threshold) {
    int k = 0;
    if (!std::isfinite(num)) return 0;
    // With a threshold of 1000, 1234567 becomes 1234.567 and then 1.234567, so k is 2.
    while (num >= threshold) {
        num /= 1000.0;
        ++k;
    }
    return k;
}
}  // namespace

std::string AcNumMgr::ACNum(double num, bool getFloat, int unitCount) const {
    const double threshold = Threshold(unitCount);
    std::string text;
    // NaN fails this comparison and is formatted without a suffix, as amounts below the threshold
    // are.
    if (num >= threshold) {
        const int k = Shorten(num, threshold);
        base::AppendNumber(text, num, "##.##");
        text += GetUnit(k);
        return text;
    }
    base::AppendNumber(text, num, getFloat ? "#0.0" : "#0");
    return text;
}

std::string AcNumMgr::ACNumToRound(double num, int unitCount) const {
    const double threshold = Threshold(unitCount);
    const int k = Shorten(num, threshold);
    std::string text;
    base::AppendNumber(text, num, "0");
    text += GetUnit(k);
    return text;
}

std::string AcNumMgr::GetUnit(int Units) const {
    if (Units < 1 || Units >= static_cast<int>(RefUnits::cacheMap.size())) return {};
    const RefUnits* row = RefUnits::cacheMap.Find(Units - 1);
    return row ? row->Part : std::string();
}
