/*
 * Decides whether a rewarded ad is played or skipped, and keeps the removal, the ad counter and
 * the last floor in step with LocalSave. ShowReward either runs the done callback at once or parks
 * both callbacks in members and hands the request to the ad bundle, which later reports through
 * one of the two OnRV methods. Init has to run first, or the saved values are not yet known.
 */
#include "engage/KelAdManager.h"

#include "base/Log.h"
#include "base/NetFormat.h"
#include "base/StringFormat.h"
#include "base/Translations.h"
#include "engine/services/AdBundle.h"
#include "engine/services/Analytics.h"
#include "frame/CloudSaveMgr.h"
#include "frame/LocalSave.h"

namespace Kel {

void KelAdManager::Init() {
    removeADType = static_cast<RemoveADType>(
        LocalSave::GetInt(REMOVE_AD_KEY, 0, SaveRange::Named<RemoveADType>()));
    m_rewardADCount = LocalSave::GetInt(REWARD_AD_COUNT_KEY, 0, SaveRange::Count());
    m_adLastFloor = LocalSave::GetInt(AD_LAST_FLOOR_KEY, 1, SaveRange::Count());
}

void KelAdManager::SetIsRemoveAD(int value) {
    removeADType = static_cast<RemoveADType>(value);
    LocalSave::SetInt(REMOVE_AD_KEY, value);
}

void KelAdManager::SetRewardADCount(int value) {
    m_rewardADCount = value;
    LocalSave::SetInt(REWARD_AD_COUNT_KEY, value);
}

void KelAdManager::SetADLastFloor(int value) {
    m_adLastFloor = value;
    LocalSave::SetInt(AD_LAST_FLOOR_KEY, value);
}

void KelAdManager::RemoveAds(RemoveADType type) {
    SetIsRemoveAD(static_cast<int>(type));
    removeADType = type;
    base::Log::Info("Remove Inter AD Success!");
}

bool KelAdManager::IsRewardADReady() const {
    return engine::AdBundle::Get().IsRewardedReady();
}

// A range test on the enum values: FlyCoin (2) to TipGift (9) are covered, while Spin (1),
// FreeUpgrade (10) and MgrCardSelect (11) still play their ad. A new kind numbered inside the
// range would become free under Plus.
bool KelAdManager::IsRemoveRewardAD(ADType t) const {
    const int v = static_cast<int>(t);
    return v >= static_cast<int>(ADType::FlyCoin) && v <= static_cast<int>(ADType::TipGift) &&
           removeADType == RemoveADType::Plus;
}

void KelAdManager::ShowReward(ADType type, std::function<void()> done,
                              std::function<void()> cancel) {
    adType = type;
    if (IsRemoveRewardAD(type)) {
        base::Log::Info(base::Format("Skip RewardAD! IsRemoveAD_{0}", removeADType));
        // The skipped ad grants its reward before ShowReward returns, and it adds nothing to the
        // ad counter.
        if (done) done();
        return;
    }
    engine::AdBundle& bundle = engine::AdBundle::Get();
    if (!bundle.IsRewardedReady()) {
        if (showTip)
            showTip(base::MsgId("The video is not ready yet"));

        else
            base::Log::Info("AD not ready");
    }
    // Even with nothing loaded the request goes to the bundle, which records the attempt
    // and calls back neither way: nothing is granted.
    rewardDoneCallBack = std::move(done);
    rewardCancelCallBack = std::move(cancel);
    bundle.ShowRewarded(
        base::EnumName(type),
        [] {
            // The bundle may call back late, so the singleton is checked first instead of being
            // captured.
            if (KelAdManager::HasInstance()) KelAdManager::Instance().OnRVRewardUser();
        },
        [] {
            if (KelAdManager::HasInstance()) KelAdManager::Instance().OnRVFailedToShowEvent();
        });
}

void KelAdManager::OnRVRewardUser() {
    // Counted before the callback, so a floor unlocked by the reward itself already reports this
    // ad.
    SetRewardADCount(m_rewardADCount + 1);
    // Taken out of the member before it runs, so the callback can request another ad without its
    // new callback being wiped here.
    std::function<void()> done = std::move(rewardDoneCallBack);
    rewardDoneCallBack = nullptr;
    if (done) done();
    adType = ADType::None;
    engine::Analytics::Get().DesignEvent("Floor_RewardAD_Event:" +
                                         base::FormatNumber(m_adLastFloor, "0000"));
    // Comes after the done callback, so that the save can include what was just granted.
    CloudSaveMgr::Instance().SaveToCloud(false);
}

void KelAdManager::OnRVFailedToShowEvent() {
    std::function<void()> cancel = std::move(rewardCancelCallBack);
    rewardCancelCallBack = nullptr;
    if (cancel) cancel();
}

void KelAdManager::ShowInterAD(const std::string& /*placement*/, bool force) {
    if (removeADType == RemoveADType::None && force) {
        engine::AdBundle::Get().ShowInterstitial();
        return;
    }
    base::Log::Info(base::Format("Skip Inter! IsRemoveAD_{0}:InterTime_{1}", removeADType, false));
}

// Reaching floor 12 after 3 ads sends Floor_RewardAD_Count:0012:0003. The counter is cleared only
// after it has been sent, and counting starts again for the next floor.
void KelAdManager::SendRewardADCount(int floorID) {
    SetADLastFloor(floorID);
    engine::Analytics::Get().DesignEvent(
        "Floor_RewardAD_Count:" + base::FormatNumber(floorID, "0000") + ":" +
        base::FormatNumber(m_rewardADCount, "0000"));
    SetRewardADCount(0);
}

bool KelAdManager::inWatchAD() const {
    return engine::AdBundle::Get().isPlaying();
}

}  // namespace Kel
