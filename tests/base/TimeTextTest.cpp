/*
 * Prints durations and calendar dates as short text. TimeSpan holds its length in ticks, and its
 * parts and the hours text are derived from that. ShortDateText shifts a Unix time by an offset in
 * seconds before it picks the date; without an offset it follows the process's TZ setting, which
 * one test changes and puts back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "base/DateText.h"
#include "base/TimeSpan.h"

namespace {

TEST(TimeText, HoursMinutesSeconds) {
    // Hours count the whole span and do not wrap at 24: 2 * 86400 + 3661 seconds is 49 hours, 1
    // minute and 1 second.
    const std::vector<std::pair<double, const char*>> cases = {
        {3909, "1:05:09"},
        {59, "0:00:59"},
        {59.9, "0:00:59"},  // truncated, not rounded
        {0, "0:00:00"},
        {0.5, "0:00:00"},
        {600, "0:10:00"},
        {3600, "1:00:00"},
        {2 * 86400 + 3661, "49:01:01"},
        {360000, "100:00:00"},
        {-3909, "-1:05:09"},  // the sign shows in the hours only
        {-59, "0:00:59"},
    };
    for (const auto& [seconds, expected] : cases) {
        EXPECT_EQ(base::TimeSpan::FromSeconds(seconds).HoursMinutesSecondsText(), expected)
            << seconds;
    }
}

TEST(TimeText, SpanComponents) {
    // 90061.5 is 86400 + 3600 + 60 + 1.5, so each part is 1. At ten million ticks per second the
    // total is 900615000000.
    const base::TimeSpan t = base::TimeSpan::FromSeconds(90061.5);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 1);
    EXPECT_EQ(t.Minutes(), 1);
    EXPECT_EQ(t.Seconds(), 1);
    EXPECT_EQ(t.Ticks(), 900615000000);
    EXPECT_DOUBLE_EQ(t.TotalHours(), 90061.5 / 3600);
    const base::TimeSpan neg = base::TimeSpan::FromSeconds(-90061);
    // Each part carries the sign of the span, so the text form has to drop it from minutes and
    // seconds.
    EXPECT_EQ(neg.Days(), -1);
    EXPECT_EQ(neg.Minutes(), -1);
    EXPECT_EQ(base::TimeSpan::FromSeconds(std::nan("")).Ticks(), 0);
    EXPECT_EQ(base::TimeSpan::FromSeconds(1e300).Ticks(), std::numeric_limits<int64_t>::max());
}

TEST(TimeText, ShortDates) {
    struct Case {
        int64_t unix;
        int64_t offset;
        const char* expected;
    };
    // The offset can move the date: 1735689599 is the last second of 2024, and one more second
    // gives 1/1/2025. A time of -1 belongs to the day before 1970, so the division into days must
    // round down and not towards zero.
    const std::vector<Case> cases = {
        {0, 0, "1/1/1970"},
        {1709769600, 0, "3/7/2024"},
        {1709769600, -3600, "3/6/2024"},
        {1709769600 + 86399, 0, "3/7/2024"},
        {951782400, 0, "2/29/2000"},
        {1735689599, 0, "12/31/2024"},
        {1735689599, 1, "1/1/2025"},
        {1735689599, 14 * 3600, "1/1/2025"},
        {-1, 0, "12/31/1969"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::ShortDateText(c.unix, c.offset), c.expected) << c.unix << " " << c.offset;
    }
}

// The one-argument form reads the local zone; a fixed zone makes the expectation exact.
TEST(TimeText, ShortDateUsesLocalTime) {
    const char* old = std::getenv("TZ");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    // tzset makes the C library read TZ again; it is needed after the restore as well.
    tzset();
    EXPECT_EQ(base::ShortDateText(1709769600), "3/6/2024");  // 19:00 the evening before
    EXPECT_EQ(base::ShortDateText(1709769600 + 5 * 3600), "3/7/2024");
    // Later tests share this environment, and a variable that was not set must be removed, not
    // left empty.
    if (old) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
