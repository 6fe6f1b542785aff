#pragma once
// Unix time stamps for everything the game stores (offline date, boost ends, build timers,
// farm cycles).
#include <cstdint>

#include "frame/Singleton.h"

class TimeMgr : public Singleton<TimeMgr> {
public:
    // UTC seconds (bflag true) or milliseconds (false) since 1970, rounded half to even.
    int64_t GetTimeStamp(bool bflag) const;
};
