/*
 * Keeps one boost multiplier running against the wall clock. The end is stored as a time stamp, so
 * closing the game does not stop it. AddTime extends the end, m_Update calls CountTime at
 * intervals while inUse is set, and QuitGame stamps the moment from which GetChange measures the
 * time left.
 */
#include "progression/boosts/BoostTimer.h"

#include "base/EnumText.h"
#include "engine/core/Time.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "frame/TimeMgr.h"
#include "progression/boosts/BoostMgr.h"
#include "refdata/RefBoost.h"

namespace {
int64_t Now() {
    return TimeMgr::Instance().GetTimeStamp(true);
}

int64_t ReadStamp(const std::string& key) {
    return LocalSave::GetLong(key, 0, SaveRange::Stamp());
}
}  // namespace

BoostTimer::BoostTimer(BoostType _type) : type(_type) {
    for (const RefBoost& row : RefBoost::cacheMap)
        if (row.BoostType == type) {
            multiple = row.Multiple;
            iconStr = row.IconStr;
        }
}

void BoostTimer::SetTotalTime(int64_t value) {
    m_totalTime = value;
    LocalSave::SetString("BoostTotalTime_" + base::EnumName(type), std::to_string(value));
}

void BoostTimer::SetLastTime(int64_t value) {
    m_lastTime = value;
    LocalSave::SetString("BoostLastTime_" + base::EnumName(type), std::to_string(value));
}

void BoostTimer::InitData() {
    m_totalTime = ReadStamp("BoostTotalTime_" + base::EnumName(type));
    m_lastTime = ReadStamp("BoostLastTime_" + base::EnumName(type));
    FollowClock();
}

void BoostTimer::FollowClock() {
    if (m_totalTime == 0) return;  // never started
    const int64_t back = clock_.SetBack(m_lastTime, "BoostLastTime_" + base::EnumName(type));
    if (back == 0) return;
    // Both stamps move together, so their difference stays: 1000 and 900 with the clock 300 back
    // become 700 and 600, still 100 apart.
    SetTotalTime(m_totalTime - back);
    SetLastTime(m_lastTime - back);
}

void BoostTimer::AddTime(int64_t addTime) {
    // Runs before the clock is compared with the end; otherwise a clock set back would lengthen
    // the time left.
    FollowClock();
    const int64_t now = Now();
    if (m_totalTime <= now) {
        // Run out (or never started): the new stretch starts now.
        SetTotalTime(now);
        SetLastTime(now);
    }
    // At time 1000, adding 600 to an end of 1300 gives 1900, while an end of 800 is first raised
    // to 1000 and gives 1600.
    SetTotalTime(m_totalTime + addTime);
    inUse = true;
    BoostMgr::Instance().GetTotalMul();
}

void BoostTimer::CountTime() {
    FollowClock();
    const int64_t now = Now();
    if (m_totalTime > now) {
        inUse = true;
    } else if (inUse) {
        // Clearing inUse stops m_Update, so the multiplier is summed again once per run-out.
        inUse = false;
        BoostMgr::Instance().GetTotalMul();
    }
    OffestTime = m_totalTime - now;
    Send::SendMsg(SendType::BoostTime, type, OffestTime, multiple);
}

void BoostTimer::m_Update() {
    if (!inUse) return;
    // Frame time only paces the counts; the time left comes from the stamps, so slow frames cause
    // no drift.
    curTime += engine::Time::deltaTime();
    if (curTime >= refreshTime) {
        curTime = 0.0f;
        CountTime();
    }
}

void BoostTimer::QuitGame() {
    FollowClock();
    SetLastTime(Now());
}

int64_t BoostTimer::GetChange() const {
    if (m_lastTime == 0) return 0;
    // Measured from the stamp, not from now: an end of 1900 stamped at 1500 gives 400.
    const int64_t left = m_totalTime - m_lastTime;
    return left > 0 ? left : 0;
}
