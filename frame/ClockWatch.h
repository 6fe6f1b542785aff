#pragma once
// Notices the wall clock being set back, for a timer that measures wall-clock time between
// stored stamps (build timers, boosts, farm cycles). A stamp can only lie ahead of the
// clock when the clock was set back after it was written; while the game runs, the watch
// also remembers the latest moment it saw, so that a clock set back to a time after the
// stamps is noticed too. The timer then moves its stamps back by as much: it keeps the
// time it had left, never has more than it was given, and never waits for the clock to
// catch up.
//
//     if (const int64_t back = watch_.SetBack(m_startUnlockTime, key))
//         SetStartUnlockTime(m_startUnlockTime - back);
#include <cstdint>
#include <string_view>

class ClockWatch {
  public:
    // Seconds the clock is behind the later of `stamp` and the last look (0 when it is
    // not); logged under `what`.
    int64_t SetBack(int64_t stamp, std::string_view what);

  private:
    int64_t seen_ = 0;
};
