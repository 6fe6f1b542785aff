#include "frame/TimeMgr.h"

#include <cmath>

#include "base/Clock.h"

int64_t TimeMgr::GetTimeStamp(bool bflag) const {
    const double now = base::Clock::Now();
    const double v = bflag ? now : now * 1000.0;
    return static_cast<int64_t>(std::nearbyint(v));  // default rounding mode: half to even
}
