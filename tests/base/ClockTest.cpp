// The manual clock never holds a time the game's dates cannot: a NaN, an infinity or a time
// beyond either end (from --clock or a script's clock move) cannot reach a stored date.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Clock.h"

namespace {

TEST(ClockTest, AManualTimeStaysWithinTheDatesTheGameCanHold) {
    constexpr double start = 1767225600.0;
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        bool advance;  // Advance by the value, else SetManual to it
        double value;
        double expected;
    } cases[] = {
        {"a time", false, 1e9, 1e9},
        {"NaN", false, std::nan(""), start},
        {"a NaN move", true, std::nan(""), start},
        {"infinity", false, inf, base::Clock::kLatestUnixSeconds},
        {"minus infinity", false, -inf, 0.0},
        {"past the year 9999", false, 1e30, base::Clock::kLatestUnixSeconds},
        {"before 1970", false, -5.0, 0.0},
        {"a move past the end", true, 1e300, base::Clock::kLatestUnixSeconds},
        {"a move before 1970", true, -2 * start, 0.0},
        {"a move", true, 7200.0, start + 7200.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        base::Clock::SetManual(start);
        if (c.advance)
            base::Clock::Advance(c.value);
        else
            base::Clock::SetManual(c.value);
        EXPECT_DOUBLE_EQ(base::Clock::Now(), c.expected);
    }
    base::Clock::UseSystem();
}

}  // namespace
