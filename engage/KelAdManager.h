#pragma once
// The game's side of all advertising: remembers the purchased ad removal, skips the
// rewarded ads the larger removal covers, counts rewarded ads per floor for analytics and
// gates interstitials. The ads themselves are played by the ad bundle (engine/services).
#include <functional>
#include <string>

#include "engage/ADType.h"
#include "frame/Singleton.h"

namespace Kel {

class KelAdManager : public Singleton<KelAdManager> {
  public:
    static constexpr const char* REMOVE_AD_KEY = "REMOVE_AD_KEY";
    static constexpr const char* REWARD_AD_COUNT_KEY = "FloorRewardADCount";
    static constexpr const char* AD_LAST_FLOOR_KEY = "ADLastFloor";

    RemoveADType removeADType = RemoveADType::None;
    // The rewarded ad in progress (None otherwise).
    ADType adType = ADType::None;
    // The callbacks of the pending rewarded ad; each may be empty.
    std::function<void()> rewardDoneCallBack;
    std::function<void()> rewardCancelCallBack;
    // The short on-screen message ("AD not ready"); the toast window plugs in here. Without
    // it the text goes to the log.
    std::function<void(const std::string&)> showTip;

    // Runs when KelManager starts: loads the removal, the counter and the last floor.
    void Init();

    // Property setters store their key at once.
    int IsRemoveAD() const { return static_cast<int>(removeADType); }
    void SetIsRemoveAD(int value);
    int RewardADCount() const { return m_rewardADCount; }
    void SetRewardADCount(int value);
    int ADLastFloor() const { return m_adLastFloor; }
    void SetADLastFloor(int value);

    // After a no-ads purchase.
    void RemoveAds(RemoveADType type);

    bool IsRewardADReady() const;
    // The flying rewards, offline x2, build-time skip, prestige, card repick and gift tip are
    // free under Plus.
    bool IsRemoveRewardAD(ADType t) const;
    // The rewarded-ad gate: `done` runs only when the reward was earned, `cancel` only when
    // the ad failed to show.
    void ShowReward(ADType type, std::function<void()> done, std::function<void()> cancel);
    // Requests an interstitial only without any removal and with force.
    void ShowInterAD(const std::string& placement, bool force);
    // A floor was unlocked for the first time: reports the ads watched since the last one.
    void SendRewardADCount(int floorID);
    // An ad is playing (the cloud save waits meanwhile).
    bool inWatchAD() const;

    // The bundle's callbacks.
    void OnRVRewardUser();
    void OnRVFailedToShowEvent();

  private:
    int m_rewardADCount = 0;
    int m_adLastFloor = 1;
};

}  // namespace Kel
