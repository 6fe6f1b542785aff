#include "economy/offline/OfflineMgr.h"

#include <algorithm>
#include <string>

#include "base/Clock.h"
#include "base/Log.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "frame/TimeMgr.h"
#include "frame/Util.h"
#include "progression/boosts/BoostMgr.h"
#include "progression/managers/CEOMgr.h"

void OfflineMgr::SetOfflineDate(int64_t value) {
    m_offlineDate = value;
    LocalSave::SetString(OFFLINE_DATE_KEY, std::to_string(value));
}

void OfflineMgr::Init() {
    const std::string text = LocalSave::GetString(OFFLINE_DATE_KEY, "0", false);
    if (!Util::TryLongParse(text, m_offlineDate)) m_offlineDate = 0;
    // A date no clock of the game can give (an earlier build stored INT64_MIN for a clock
    // of NaN) would overflow the time away: there is no time away to pay for.
    if (m_offlineDate < 0 || static_cast<double>(m_offlineDate) > base::Clock::kLatestUnixSeconds) {
        base::Log::Warning("OfflineDate " + text + " is not a time; no offline time is counted");
        m_offlineDate = 0;
    }
    hasInit = true;
}

void OfflineMgr::OnPause(bool pause) {
    if (!hasInit) return;
    const int64_t now = TimeMgr::Instance().GetTimeStamp(true);
    if (pause) {
        SetOfflineDate(now);
        return;
    }
    const int64_t offTime = CountOffTime();
    SetOfflineDate(now);
    Send::SendMsg(SendType::OfflineTimeGain, offTime);
    if (offTime >= showWindowTime && showWindow) showWindow(offTime);
}

int64_t OfflineMgr::CountOffTime() const {
    const int64_t elapsed =
        m_offlineDate == 0 ? 0 : TimeMgr::Instance().GetTimeStamp(true) - m_offlineDate;
    const float capSeconds = CEOMgr::Instance().GetTypeAddition(CEOSkillType::AwayTime) * 60.0f +
                             static_cast<float>(maxOffTime);
    const int64_t cap = static_cast<int64_t>(capSeconds);
    return std::min(elapsed, cap);
}

float OfflineMgr::GetOffTimeRewardMul() const {
    return rewardMul * (1.0f + CEOMgr::Instance().GetTypeAddition(CEOSkillType::AwayProfit));
}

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
