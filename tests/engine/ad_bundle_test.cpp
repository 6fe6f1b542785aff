// The simulated ad bundle: loading, the countdown, outcomes, the overlay's close control.
#include "engine/services/AdBundle.h"
#include "support/GameTest.h"

namespace {

using engine::AdBundle;

class AdBundleTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // Presets survive a reset of the bundle, so one left behind by an earlier test would
        // otherwise decide fill and outcome here.
        AdBundle::ClearPresets();
    }
    AdBundle& bundle() { return AdBundle::Get(); }
    int rewards = 0;
    int failures = 0;
    // Asks for a rewarded ad and counts which callback comes back. An abandoned ad or a request
    // without fill calls neither, so both counters then stay at 0.
    void Show() {
        bundle().ShowRewarded(
            "Spin", [this] { ++rewards; }, [this] { ++failures; });
    }
};

TEST_F(AdBundleTest, LoadsAfterStartAndAgainAfterEachAd) {
    EXPECT_FALSE(bundle().IsRewardedReady());
    // Stops half a second short of the load delay; the next second carries the clock half a second
    // past it. The countdown below is bracketed the same way.
    RunSeconds(bundle().loadDelay - 0.5f);
    EXPECT_FALSE(bundle().IsRewardedReady());
    RunSeconds(1.0f);
    ASSERT_TRUE(bundle().IsRewardedReady());

    Show();
    EXPECT_TRUE(bundle().isPlaying());
    EXPECT_FALSE(bundle().IsRewardedReady());
    RunSeconds(bundle().rewardedLength - 0.5f);
    EXPECT_EQ(rewards, 0) << "rewarded before the countdown ran out";
    RunSeconds(1.0f);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(bundle().isPlaying());
    EXPECT_FALSE(bundle().IsRewardedReady());
    RunSeconds(bundle().loadDelay + 0.5f);
    EXPECT_TRUE(bundle().IsRewardedReady());
}

TEST_F(AdBundleTest, WithNoFillARequestIsCountedAndNothingPlays) {
    bundle().SetFill(false);
    RunSeconds(10.0f);
    EXPECT_FALSE(bundle().IsRewardedReady());
    Show();
    EXPECT_FALSE(bundle().isPlaying());
    RunSeconds(10.0f);
    EXPECT_EQ(bundle().rewardedRequests, 1);
    EXPECT_EQ(bundle().rewardedShown, 0);
    // Both counters only go up, so a sum of 0 proves that neither callback ran.
    EXPECT_EQ(rewards + failures, 0);
}

TEST_F(AdBundleTest, OutcomesCallBackAfterTheAdHasLeftTheScreen) {
    struct Case {
        AdBundle::Outcome outcome;
        int rewards, failures;
    };
    for (const Case c :
         {Case{AdBundle::Outcome::Complete, 1, 0}, Case{AdBundle::Outcome::Fail, 0, 1},
          Case{AdBundle::Outcome::Abandon, 0, 0}}) {
        // Each case starts from a new bundle and zeroed counters, so no outcome or count carries
        // over from the case before.
        AdBundle::Reset();
        rewards = failures = 0;
        bundle().SetFill(true);
        bundle().SetOutcome(c.outcome);
        // Starts as true so that the check below passes only if a callback ran and saw the ad
        // already gone. Abandon runs no callback, which is why the check is skipped for it.
        bool playingInCallback = true;
        bundle().ShowRewarded(
            "Spin", [&] { ++rewards, playingInCallback = bundle().isPlaying(); },
            [&] { ++failures, playingInCallback = bundle().isPlaying(); });
        RunSeconds(bundle().rewardedLength + 0.5f);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(failures, c.failures);
        if (c.rewards + c.failures > 0) {
            EXPECT_FALSE(playingInCallback);
        }
    }
}

TEST_F(AdBundleTest, OverlayClosingEarlyAbandonsClosingAfterTheCountdownRewards) {
    bundle().autoClose = false;
    bundle().SetFill(true);
    Show();
    RunSeconds(1.0f);
    EXPECT_GT(bundle().remaining(), 0.0f);
    bundle().Close();
    EXPECT_FALSE(bundle().isPlaying());
    EXPECT_EQ(rewards, 0);

    // Setting fill makes an ad ready at once, so the second Show needs no wait for the load delay.
    bundle().SetFill(true);
    Show();
    RunSeconds(bundle().rewardedLength + 2.0f);
    EXPECT_TRUE(bundle().finished());
    EXPECT_TRUE(bundle().isPlaying()) << "the overlay waits for its close control";
    EXPECT_EQ(rewards, 0);
    bundle().Close();
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdBundleTest, ListenersHearStartAndEnd) {
    bundle().SetFill(true);
    std::vector<bool> playing;
    const int id = bundle().AddListener([&] { playing.push_back(bundle().isPlaying()); });
    Show();
    RunSeconds(bundle().rewardedLength + 0.5f);
    // One call at the start and one at the end; each listener call already sees the new playing
    // state.
    EXPECT_EQ(playing, (std::vector<bool>{true, false}));
    bundle().RemoveListener(id);
    bundle().SetFill(true);
    EXPECT_EQ(playing.size(), 2u);
}

TEST_F(AdBundleTest, InterstitialsArePacedAndPlayOneAtATime) {
    bundle().ShowInterstitial();
    EXPECT_TRUE(bundle().isPlaying());
    EXPECT_EQ(bundle().kind(), AdBundle::Kind::Interstitial);
    // Ignored because an ad is on screen. The count of 1 checked further down covers this call as
    // well as the one made within the gap.
    bundle().ShowInterstitial();
    RunSeconds(bundle().interstitialLength + 0.5f);
    EXPECT_FALSE(bundle().isPlaying());
    bundle().ShowInterstitial();
    EXPECT_EQ(bundle().interstitialsShown, 1) << "within the gap";
    RunSeconds(bundle().interstitialGap);
    bundle().ShowInterstitial();
    EXPECT_EQ(bundle().interstitialsShown, 2);
}

TEST_F(AdBundleTest, PresetsOutliveAReset) {
    AdBundle::PresetFill(false);
    AdBundle::PresetOutcome(AdBundle::Outcome::Fail);
    AdBundle::Reset();
    RunSeconds(10.0f);
    EXPECT_FALSE(bundle().IsRewardedReady());
    EXPECT_EQ(bundle().outcome(), AdBundle::Outcome::Fail);
    AdBundle::ClearPresets();
}

TEST_F(AdBundleTest, ResetDoesNotLeaveADoubleSpeedClock) {
    // Makes sure there is an instance for Reset to replace.
    bundle();
    AdBundle::Reset();
    bundle().SetFill(true);
    Show();
    // If the old instance still ticked the countdown too, 0.75 of the length would count as 1.5
    // and the ad would be over.
    RunSeconds(bundle().rewardedLength * 0.75f);
    EXPECT_TRUE(bundle().isPlaying());
}

}  // namespace
