/*
 * Shifts a Unix time to local seconds, floors it to whole days and turns the day count into
 * month/day/year text with integer arithmetic alone.
 */
#include "base/DateText.h"

#include "base/Clock.h"

namespace base {
namespace {

// Proleptic Gregorian date of a day count since 1970-01-01 (days may be negative).
void CivilFromDays(int64_t days, int64_t& year, int& month, int& day) {
    // Counts from March 1 of year 0, so a leap day falls at the end of a year. Day 0 becomes
    // 719468: era 4, yoe 369, doy 306, mp 10, which gives 1/1/1970.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;                                    // [0, 146096]
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // [0, 365]
    const int64_t mp = (5 * doy + 2) / 153;                                     // [0, 11]
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace

std::string ShortDateText(int64_t unixSeconds, int64_t offsetSeconds) {
    const int64_t local = unixSeconds + offsetSeconds;
    // Plain division would round towards zero; this rounds down, so local second -1 is day -1,
    // 12/31/1969.
    const int64_t days = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
    int64_t year = 0;
    int month = 0;
    int day = 0;
    CivilFromDays(days, year, month, day);
    std::string y = std::to_string(year);
    if (y.size() < 4) y.insert(0, 4 - y.size(), '0');
    return std::to_string(month) + "/" + std::to_string(day) + "/" + y;
}

std::string ShortDateText(int64_t unixSeconds) {
    return ShortDateText(unixSeconds, Clock::LocalOffsetSeconds(unixSeconds));
}

}  // namespace base
