#pragma once
// The wall clock (Unix time). Nothing in the game reads the system clock except through
// here, so tests and the script driver can run on a manual clock.
#include <cstdint>

namespace base {

class Clock {
public:
    // The last second of the year 9999: the latest time the game's dates can hold. Every
    // time the clock gives lies between 0 and this, so stored times and their differences
    // always fit in 64 bits.
    static constexpr double kLatestUnixSeconds = 253402300799.0;

    // Seconds since 1970-01-01 00:00:00 UTC, with fractions.
    static double Now();
    // Manual mode: the clock stands still until moved. A time before 1970 or after
    // kLatestUnixSeconds is held at that end; NaN leaves the clock where it is.
    static void SetManual(double unixSeconds);
    static void Advance(double seconds);
    static void UseSystem();
    static bool IsManual();
    // Local time offset from UTC in seconds at the given instant (for short dates).
    static int64_t LocalOffsetSeconds(int64_t unixSeconds);
};

}  // namespace base
