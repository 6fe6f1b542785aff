/*
 * Measures a clock setback against the later of a timer's stamp and the last look: stamp 100, last
 * look 160, now 130 gives 30.
 */
#include "frame/ClockWatch.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "frame/TimeMgr.h"

int64_t ClockWatch::SetBack(int64_t stamp, std::string_view what) {
    const int64_t now = TimeMgr::Instance().GetTimeStamp(true);
    const int64_t latest = std::max(stamp, seen_);
    // Follows the clock down too, so the next look starts from here.
    seen_ = now;
    if (latest <= now || now < 0) return 0;  // a clock before 1970 is no clock to follow
    const int64_t back = latest - now;
    base::Log::Warning(std::string(what) + ": the clock was set back " + std::to_string(back) +
                       " s; the timer moves back with it");
    return back;
}
