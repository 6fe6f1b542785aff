// The rewarded-ad gate and the interstitial gate, played against the simulated ad bundle.
#include <string>
#include <vector>

#include "engage/KelAdManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/AdBundle.h"
#include "engine/services/Analytics.h"
#include "frame/CloudSaveMgr.h"
#include "frame/LocalSave.h"
#include "support/GameTest.h"

using engine::AdBundle;
using Kel::KelAdManager;

namespace {

// Tests call the KelAdManager singleton through ads() and read the outcome from three counters:
// done for the reward callback, cancelled for the cancel callback, uploads for cloud saves that
// got through. SetUp leaves the simulated bundle with nothing loaded, so a test that wants an ad
// on screen has to call SetFill(true) first. An ad moves on only while frames run, which lets a
// test look at the state between the request and the end of the ad.
class AdGateTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        AdBundle::ClearPresets();
        ads().Init();
        // Nothing loaded unless a test says so, and the next ads complete.
        AdBundle::Get().SetFill(false);
        AdBundle::Get().SetOutcome(AdBundle::Outcome::Complete);
        CloudSaveMgr::Instance().upload = [this](std::function<void()>) { ++uploads; };
        // Ties cloud saving to the ad gate: this hook tells CloudSaveMgr that an ad is on screen,
        // which NoCloudUploadWhileAnAdPlays relies on.
        CloudSaveMgr::Instance().watchingAd = [] { return KelAdManager::Instance().inWatchAD(); };
    }
    static KelAdManager& ads() { return KelAdManager::Instance(); }
    // Shows a rewarded ad and lets it run to its end.
    void Watch(ADType type) {
        ads().ShowReward(
            type, [this] { ++done; }, [this] { ++cancelled; });
        // Half a second beyond the ad's length, so the end of the ad and its callback fall inside
        // the wait. With nothing loaded the same time simply passes.
        RunSeconds(AdBundle::Get().rewardedLength + 0.5f);
    }
    int done = 0;
    int cancelled = 0;
    int uploads = 0;
};

// Checks 12 ad types against 3 removal states. FlyCoin, for example, is expected to be removed
// under Plus but not under None or Inter, while Spin stays in all three.
TEST_F(AdGateTest, PlusRemovesEveryRewardedAdButSpinFreeUpgradeAndMgrCard) {
    const std::vector<std::pair<ADType, bool>> skippedUnderPlus = {
        {ADType::None, false},         {ADType::Spin, false},
        {ADType::FlyCoin, true},       {ADType::FlyAutoCollect, true},
        {ADType::FlyBoost, true},      {ADType::Offline, true},
        {ADType::SkipBuildTime, true}, {ADType::Prestige, true},
        {ADType::FloorCard, true},     {ADType::TipGift, true},
        {ADType::FreeUpgrade, false},  {ADType::MgrCardSelect, false},
    };
    for (RemoveADType removal : {RemoveADType::None, RemoveADType::Inter, RemoveADType::Plus}) {
        // Sets the field directly, because RemoveAds would also write the choice to the local
        // save.
        ads().removeADType = removal;
        for (const auto& [type, skipped] : skippedUnderPlus)
            EXPECT_EQ(ads().IsRemoveRewardAD(type), skipped && removal == RemoveADType::Plus)
                << base::EnumName(removal) << " " << base::EnumName(type);
    }
}

TEST_F(AdGateTest, SkippedAdGrantsAtOnceWithoutAdCountOrSave) {
    ads().RemoveAds(RemoveADType::Plus);
    // An ad is ready to play, so the zero requests below come from the skip and not from an empty
    // bundle.
    AdBundle::Get().SetFill(true);
    ads().ShowReward(
        ADType::Offline, [this] { ++done; }, nullptr);
    // No frame has run since ShowReward, so the reward callback must have been called inside it.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(base::Log::Contains("Skip RewardAD! IsRemoveAD_Plus"));
    EXPECT_EQ(AdBundle::Get().rewardedRequests, 0);
    EXPECT_FALSE(ads().inWatchAD());
    EXPECT_EQ(ads().RewardADCount(), 0);
    // Looks for the key itself: a stored 0 would pass a check of the value, yet would mean that a
    // save took place.
    EXPECT_FALSE(engine::Prefs::Get().HasKey("FloorRewardADCount"));
    EXPECT_EQ(uploads, 0);
}

TEST_F(AdGateTest, UnderPlusTheSpinAndUnderInterEveryRewardedAdStillPlays) {
    // The last pair also shows that RemoveAds replaces the removal instead of only raising it:
    // after two rounds of Plus, Inter has to take effect, or FlyCoin would be granted at once.
    for (auto [removal, type] : {std::pair{RemoveADType::Plus, ADType::Spin},
                                 std::pair{RemoveADType::Plus, ADType::FreeUpgrade},
                                 std::pair{RemoveADType::Inter, ADType::FlyCoin}}) {
        ads().RemoveAds(removal);
        AdBundle::Get().SetFill(true);
        // The rounds share one fixture and done keeps growing from 0 to 3, so each round compares
        // with its own starting value.
        const int before = done;
        ads().ShowReward(
            type, [this] { ++done; }, nullptr);
        EXPECT_EQ(done, before) << "granted before the ad played";
        EXPECT_TRUE(ads().inWatchAD());
        EXPECT_EQ(AdBundle::Get().placement(), base::EnumName(type));
        RunSeconds(AdBundle::Get().rewardedLength + 0.5f);
        EXPECT_EQ(done, before + 1);
        EXPECT_FALSE(ads().inWatchAD());
    }
}

TEST_F(AdGateTest, CompletedAdCountsReportsTheFloorAndUploads) {
    // Known starting values make the results traceable: floor 12 becomes "0012" in the event, and
    // one completed ad takes the counter from 3 to 4.
    ads().SetADLastFloor(12);
    ads().SetRewardADCount(3);
    AdBundle::Get().SetFill(true);
    Watch(ADType::FreeUpgrade);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(ads().adType, ADType::None);
    EXPECT_EQ(ads().RewardADCount(), 4);
    // The default of -1 tells a missing key apart from a stored number.
    EXPECT_EQ(LocalSave::GetInt("FloorRewardADCount", -1), 4);
    EXPECT_EQ(engine::Analytics::Get().lastEventName(), "Floor_RewardAD_Event:0012");
    // The ad has left the screen before the reward runs, so the upload is not held back.
    EXPECT_EQ(uploads, 1);

    // Reports the 4 ads counted so far under the floor passed in, 13, giving "0013:0004". Then the
    // counter starts again from 0 and 13 becomes the last floor, both in the local save.
    ads().SendRewardADCount(13);
    EXPECT_EQ(engine::Analytics::Get().lastEventName(), "Floor_RewardAD_Count:0013:0004");
    EXPECT_EQ(ads().RewardADCount(), 0);
    EXPECT_EQ(LocalSave::GetInt("FloorRewardADCount", -1), 0);
    EXPECT_EQ(LocalSave::GetInt("ADLastFloor", -1), 13);
}

TEST_F(AdGateTest, NothingLoadedToastsAndGrantsNothing) {
    std::vector<std::string> tips;
    // The hook refers to the local tips vector, so it must be cleared before the test returns.
    ads().showTip = [&](const std::string& t) { tips.push_back(t); };
    Watch(ADType::Spin);
    EXPECT_EQ(tips, std::vector<std::string>{"The video is not ready yet"});
    // The bundle was asked once and showed nothing, so a refused request counts as a request but
    // not as an ad.
    EXPECT_EQ(AdBundle::Get().rewardedRequests, 1);
    EXPECT_EQ(AdBundle::Get().rewardedShown, 0);
    // Waits well past an ad's usual run to rule out a late reward or cancel.
    RunSeconds(10.0f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(ads().RewardADCount(), 0);

    // Without the toast window the message goes to the log.
    ads().showTip = nullptr;
    Watch(ADType::Spin);
    EXPECT_TRUE(base::Log::Contains("AD not ready"));
    EXPECT_EQ(done, 0);
}

// A failed ad calls the cancel callback once, while an abandoned one calls neither callback. In
// both cases the counter and the cloud save stay untouched.
TEST_F(AdGateTest, FailedAdRunsCancelAbandonedAdRunsNothing) {
    struct Case {
        AdBundle::Outcome outcome;
        int done, cancelled;
    };
    for (const Case c :
         {Case{AdBundle::Outcome::Fail, 0, 1}, Case{AdBundle::Outcome::Abandon, 0, 0}}) {
        // Both cases use the same fixture, so the first one's cancel must not carry over into the
        // second.
        done = cancelled = 0;
        AdBundle::Get().SetFill(true);
        AdBundle::Get().SetOutcome(c.outcome);
        Watch(ADType::FlyBoost);
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(cancelled, c.cancelled);
        EXPECT_EQ(ads().RewardADCount(), 0);
        EXPECT_EQ(uploads, 0);
    }
}

TEST_F(AdGateTest, NoCloudUploadWhileAnAdPlays) {
    AdBundle::Get().SetFill(true);
    ads().ShowReward(ADType::Spin, nullptr, nullptr);
    // Without an ad on screen the zero uploads below would say nothing about the gate. No frames
    // run after this, so the ad is still playing when the save is requested.
    ASSERT_TRUE(ads().inWatchAD());
    CloudSaveMgr::Instance().SaveToCloud(true);
    EXPECT_EQ(uploads, 0);
}

// An interstitial needs both conditions: no removal bought and force set. The other three rows
// each break one of them and expect the reason in the log.
TEST_F(AdGateTest, InterstitialOnlyWithoutRemovalAndWithForce) {
    struct Case {
        RemoveADType removal;
        bool force;
        bool shown;
        const char* log;
    };
    const Case cases[] = {
        {RemoveADType::None, true, true, nullptr},
        {RemoveADType::None, false, false, "Skip Inter! IsRemoveAD_None:InterTime_False"},
        {RemoveADType::Inter, true, false, "Skip Inter! IsRemoveAD_Inter:InterTime_False"},
        {RemoveADType::Plus, true, false, "Skip Inter! IsRemoveAD_Plus:InterTime_False"},
    };
    for (const Case& c : cases) {
        // The first case leaves its interstitial on screen, and the next expects a count of 0 and
        // inWatchAD() false, so each round starts from a reset bundle. The fill is set after the
        // reset.
        AdBundle::Reset();
        AdBundle::Get().SetFill(true);
        // Log::Contains must find this round's line, not one left by an earlier round.
        base::Log::Clear();
        ads().removeADType = c.removal;
        ads().ShowInterAD("Achievement", c.force);
        EXPECT_EQ(AdBundle::Get().interstitialsShown, c.shown ? 1 : 0) << base::EnumName(c.removal);
        EXPECT_EQ(ads().inWatchAD(), c.shown);
        if (c.log) {
            EXPECT_TRUE(base::Log::Contains(c.log)) << c.log;
        }
    }
}

TEST_F(AdGateTest, InitReadsTheStoredRemovalCounterAndFloor) {
    LocalSave::SetInt("REMOVE_AD_KEY", 2);
    LocalSave::SetInt("FloorRewardADCount", 5);
    // SetUp has already run Init, so the values stored above are read only by this second call.
    // The stored 2 comes back as Plus, and the floor, which the test does not store, reads 1.
    ads().Init();
    EXPECT_EQ(ads().removeADType, RemoveADType::Plus);
    EXPECT_EQ(ads().IsRemoveAD(), 2);
    EXPECT_EQ(ads().RewardADCount(), 5);
    EXPECT_EQ(ads().ADLastFloor(), 1);

    // Going from Plus to Inter overwrites the stored 2 with 1.
    ads().RemoveAds(RemoveADType::Inter);
    EXPECT_EQ(LocalSave::GetInt("REMOVE_AD_KEY", -1), 1);
    EXPECT_TRUE(base::Log::Contains("Remove Inter AD Success!"));
}

}  // namespace
