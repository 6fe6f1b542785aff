/*
 * Pays for time away by comparing the current time with a stamp that is kept both in memory and in
 * LocalSave. Init must load the stamp before OnPause does anything; a pause renews it, and a
 * return turns it into capped seconds for the factories and, if long enough, for the window. The
 * reward methods only calculate and change no state.
 */
#include "economy/offline/OfflineMgr.h"

#include <algorithm>
#include <string>

#include "base/Clock.h"
#include "base/Log.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "frame/TimeMgr.h"
#include "progression/boosts/BoostMgr.h"
#include "progression/managers/CEOMgr.h"

void OfflineMgr::SetOfflineDate(int64_t value) {
    m_offlineDate = value;
    LocalSave::SetString(OFFLINE_DATE_KEY, std::to_string(value));
}

void OfflineMgr::Init() {
    m_offlineDate = LocalSave::GetLong(OFFLINE_DATE_KEY, 0, SaveRange::Stamp());
    hasInit = true;
}

void OfflineMgr::OnPause(bool pause) {
    // Without this check an early event would overwrite the saved stamp before Init had read it.
    if (!hasInit) return;
    const int64_t now = TimeMgr::Instance().GetTimeStamp(true);
    if (pause) {
        SetOfflineDate(now);
        return;
    }
    // Counted before the stamp moves, since CountOffTime measures from the stamp.
    const int64_t offTime = CountOffTime();
    SetOfflineDate(now);
    Send::SendMsg(SendType::OfflineTimeGain, offTime);
    if (offTime >= showWindowTime && showWindow) showWindow(offTime);
}

int64_t OfflineMgr::CountOffTime() const {
    // A clock set back (now before the stamp) is no time away; neither is a difference
    // too large to count.
    int64_t elapsed = 0;
    if (m_offlineDate != 0 &&
        __builtin_sub_overflow(TimeMgr::Instance().GetTimeStamp(true), m_offlineDate, &elapsed))
        elapsed = 0;
    elapsed = std::max<int64_t>(elapsed, 0);
    // The skill's bonus is in minutes: 10 gives 600 + 300 = 900 seconds.
    const float capSeconds = CEOMgr::Instance().GetTypeAddition(CEOSkillType::AwayTime) * 60.0f +
                             static_cast<float>(maxOffTime);
    const int64_t cap = static_cast<int64_t>(capSeconds);
    return std::min(elapsed, cap);
}

float OfflineMgr::GetOffTimeRewardMul() const {
    return rewardMul * (1.0f + CEOMgr::Instance().GetTypeAddition(CEOSkillType::AwayProfit));
}

// Each entry holds a multiplier and the length of its stretch; time beyond the last stretch is
// paid at the plain rate. With entries (2, 100) and (3, 50), 200 seconds and an income of 10: 100
// s at 2 + 3 give 5000, 50 s at 3 give 1500, and the last 50 s give 500, 7000 in all.
double OfflineMgr::CountBoostReward(double secondIncome, int64_t offTime) const {
    const std::vector<std::pair<float, int64_t>> d = BoostMgr::Instance().GetUseTimeDic();
    if (d.empty()) return static_cast<double>(offTime) * secondIncome;
    int64_t left = offTime;
    double total = 0.0;
    for (size_t i = 0; i < d.size(); ++i) {
        const auto [m, s] = d[i];
        const int64_t rest = static_cast<int64_t>(std::max(0.0f, static_cast<float>(left - s)));
        float sum = 0.0f;  // every multiplier not yet walked past, this one included
        for (size_t j = i; j < d.size(); ++j) sum += d[j].first;
        if (rest < 1)
            return total + static_cast<double>(sum) * secondIncome * static_cast<double>(left);
        total = total + static_cast<double>(sum) * secondIncome * static_cast<double>(s);
        left = rest;
    }
    if (left >= 1) total = total + static_cast<double>(left) * secondIncome;
    return total;
}
