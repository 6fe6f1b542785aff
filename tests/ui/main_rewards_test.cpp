// The rewards of the main screen: the flying balloon's schedule and flight, its reward
// window, the offline window's three choices, the on-screen ad and the refusals that must
// change nothing.
#include <gtest/gtest.h>

#include "engine/services/Analytics.h"
#include "frame/DevShortcuts.h"
#include "progression/boosts/FlyRewardProxy.h"
#include "support/MsgRecorder.h"
#include "ui/MainScreenFixture.h"

namespace {

using engine::AdBundle;

// Fixture for the reward tests, inherited by the offline window's fixture as well. Each test
// starts with one earning floor, because the balloon refuses to fly and the offline window refuses
// to open while income is zero. Tests then drive the screen with presses, keys and simulated
// seconds, and judge the outcome by open windows, cash, recorded messages, sounds and analytics
// events. Waits after a press or an opening give the windows time to settle before they are read.
class RewardsTest : public MainScreenTest {
  protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        Unlock(1);  // the world earns
    }
    static FlyRewardProxy& Fly() { return *Main().flyReward; }
    static std::string Toast() { return TextAt("MsgTipWindow/imgBG/txtTitle"); }
};

// Runs the balloon's one-minute counter end to end on simulated time. The waits are placed a few
// seconds either side of each expected launch, so changing one of them shifts every later check in
// the test.
TEST_F(RewardsTest, FlyingRewardComesOncePerMinuteAndOnlyWithAnAdReady) {
    AdsReady(false);
    RunSeconds(125.0f);  // two chances pass without an ad
    EXPECT_FALSE(Fly().inFly);
    // The counter restarted at each skipped chance: an ad loading now waits for the next one.
    AdsReady(true);
    // The second skipped chance came at about 120 s, so the counter stood near 5 s when the ad
    // became ready. Fifty more seconds bring it to about 55, still short of a minute.
    RunSeconds(50.0f);
    EXPECT_FALSE(Fly().inFly);
    // Now about 63 s on the counter: the balloon took off roughly 3 s ago.
    RunSeconds(8.0f);
    EXPECT_TRUE(Fly().inFly);
    EXPECT_TRUE(Active("MainWindow/Root/FlyReward"));
    // While it flies the counter stands still; after it leaves, the next one is a minute away.
    RunSeconds(33.0f);
    // A flight takes about 32 s, 30 s plus the fly-away. With 3 s already flown, 33 more end it
    // and leave about 4 s on the restarted counter.
    EXPECT_FALSE(Fly().inFly);
    EXPECT_FALSE(Active("MainWindow/Root/FlyReward"));
    // About 4 + 55 = 59 s, just under the minute; the 6 s that follow carry it over. The margin
    // here is only about a second, so a longer or shorter flight would move this check.
    RunSeconds(55.0f);
    EXPECT_FALSE(Fly().inFly);
    RunSeconds(6.0f);
    EXPECT_TRUE(Fly().inFly);
}

// F hands out the flying reward (300 s of income, again and again): a developer's shortcut
// that a player's game never has.
TEST_F(RewardsTest, FKeyDoesNothingInAPlayersGame) {
    // An ad is ready, so a missing ad cannot be the reason the balloon stays away.
    AdsReady(true);
    KeyFrame("F");
    RunFrames(1);
    EXPECT_FALSE(Fly().inFly);
}

TEST_F(RewardsTest, FKeyOffersTheFlyingRewardAtOnceWithTheDevelopersShortcutsOn) {
    AdsReady(true);
    DevShortcuts::SetEnabled(true);
    KeyFrame("F");
    RunFrames(1);
    EXPECT_TRUE(Fly().inFly);
}

// Calls Show() directly, bypassing the minute counter, so the refusal being tested is the one
// inside Show() itself.
TEST_F(RewardsTest, NoFlyingRewardWithoutIncome) {
    Factories().secondIncome = 0.0;
    Fly().Show();
    EXPECT_FALSE(Fly().inFly);
    EXPECT_FALSE(Active("MainWindow/Root/FlyReward"));
}

// Follows one flight by its phases at 2.1, 9.1, 13.1, 30.1 and 32.2 s after Show(). The waits add
// up, so each check depends on those before it.
TEST_F(RewardsTest, FlightHopsBetweenTheThreeSpotsAndLeavesAfterThirtySeconds) {
    Fly().Show();
    ASSERT_EQ(Fly().phase(), FlyRewardProxy::Phase::FlyIn);
    RunSeconds(2.1f);
    ASSERT_EQ(Fly().phase(), FlyRewardProxy::Phase::Rest);
    const int first = Fly().curPosIndex();
    RunSeconds(7.0f);  // 9.1 s: the first hop is under way
    EXPECT_EQ(Fly().phase(), FlyRewardProxy::Phase::Move);
    // The index changes when a hop starts, so during Move it already names the destination and not
    // the spot just left.
    EXPECT_NE(Fly().curPosIndex(), first);
    RunSeconds(4.0f);
    EXPECT_EQ(Fly().phase(), FlyRewardProxy::Phase::Rest);
    const glm::vec2 at = Main().flyReward->node()->rect()->anchoredPosition();
    // Compares the resting place with the spot the index names, allowing 15 units of slack.
    EXPECT_NEAR(glm::distance(at, FlyRewardProxy::kPositions[Fly().curPosIndex()]), 0.0f, 15.0f);
    RunSeconds(17.0f);  // 30.1 s
    EXPECT_EQ(Fly().phase(), FlyRewardProxy::Phase::FlyAway);
    // inFly stays true through the fly-away and drops only with Hidden, so code that reads the
    // flag still sees a flight while the balloon is leaving.
    EXPECT_TRUE(Fly().inFly);
    RunSeconds(2.1f);
    EXPECT_EQ(Fly().phase(), FlyRewardProxy::Phase::Hidden);
    EXPECT_FALSE(Fly().inFly);
}

TEST_F(RewardsTest, WhatTheBalloonOffersDependsOnTheRunningEffects) {
    EXPECT_EQ(FlyRewardProxy::Candidates(),
              (std::vector<FlyRewardType>{FlyRewardType::Coin, FlyRewardType::Boost,
                                          FlyRewardType::AutoCollect}));
    // These messages start the two timed effects. An effect that is already running is not offered
    // again, which leaves cash as the one candidate.
    Send::SendMsg(SendType::OpenBoost);
    Send::SendMsg(SendType::OpenAutoCollect);
    EXPECT_EQ(FlyRewardProxy::Candidates(), std::vector<FlyRewardType>{FlyRewardType::Coin});
    // With a single candidate the pick is certain, so the type and the amount can be checked
    // exactly. An income of 2 per second would give 2 * 300 = 600.
    Fly().Show();
    EXPECT_EQ(Fly().curRewardType, FlyRewardType::Coin);
    EXPECT_DOUBLE_EQ(Fly().reward, Factories().secondIncome * 300.0);
}

TEST_F(RewardsTest, TappingTheBalloonOpensItsRewardWindow) {
    // Both effects are started first so that the balloon must carry cash; otherwise the title,
    // amount and event checked below could belong to another kind.
    Send::SendMsg(SendType::OpenBoost);
    Send::SendMsg(SendType::OpenAutoCollect);
    Fly().Show();
    RunSeconds(2.5f);
    Press("MainWindow/Root/FlyReward");
    RunSeconds(0.5f);
    EXPECT_FALSE(Fly().inFly);
    EXPECT_FALSE(Active("MainWindow/Root/FlyReward"));
    ASSERT_TRUE(IsOpen("FlyRewardWindow"));
    EXPECT_EQ(TextAt("FlyRewardWindow/Root/BG/Title/Text"), "Free Cash");
    EXPECT_EQ(TextAt("FlyRewardWindow/Root/BG/txtCount"), Money(Factories().secondIncome * 300.0));
    // The event is logged when the window shows its ad button, before the button is pressed.
    EXPECT_EQ(engine::Analytics::Get().lastEventName(), "ad_FlyCoin_BtnDisplay");
}

// Checks clicks through the event system's hit test at real screen points, in three phases of the
// flight, and then with a slow press on the moving label.
TEST_F(RewardsTest, TheBalloonAndItsLabelAreOneTargetWhereverItFlies) {
    engine::Node* reward = Node("MainWindow/Root/FlyReward");
    engine::Canvas* canvas = engine::Canvas::Of(reward);
    ASSERT_NE(canvas, nullptr);
    // Points all over a node's rect, its edges and corners pulled in by a pixel.
    auto pointsOf = [&](const std::string& path) {
        const engine::Rect r = canvas->CanvasRectOf(*Node(path));
        std::vector<glm::vec2> points;
        // Five steps each way give 25 points. For a rect at x = 10 with width 100, fx = 0 gives 11
        // and fx = 1 gives 109, so no point lies on the border, where a hit could go either way.
        for (float fx : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
            for (float fy : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
                points.push_back(canvas->CanvasToScreen(
                    {r.x + 1 + fx * (r.width - 2), r.y + 1 + fy * (r.height - 2)}));
        return points;
    };
    Fly().Show();
    struct Moment {
        const char* what;
        // The waits add up to 1, 3 and 10 s after Show(), each well inside the phase named beside
        // it.
        float after;  // seconds since the last moment
        FlyRewardProxy::Phase phase;
    } moments[] = {{"flying in", 1.0f, FlyRewardProxy::Phase::FlyIn},
                   {"resting", 2.0f, FlyRewardProxy::Phase::Rest},
                   {"moving to the next spot", 7.0f, FlyRewardProxy::Phase::Move}};
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        RunSeconds(m.after);
        ASSERT_EQ(Fly().phase(), m.phase);
        // The balloon has moved since the last layout, so the rects are brought up to date before
        // points are taken from them.
        canvas->UpdateLayout();
        // The balloon of whichever kind it carries, and its label.
        std::vector<std::string> parts{"MainWindow/Root/FlyReward/Tap"};
        for (const char* model : {"Bonus_1", "Bonus_2", "Bonus_3"})
            if (Active(std::string("MainWindow/Root/FlyReward/") + model))
                parts.push_back(std::string("MainWindow/Root/FlyReward/") + model);
        // The label plus exactly one visible model. Without this check a balloon showing no model,
        // or several, could still pass the loop below.
        ASSERT_EQ(parts.size(), 2u);
        for (const std::string& part : parts) {
            // The hit may land on a child node, but the click has to resolve to the parent that
            // handles the tap.
            for (const glm::vec2 p : pointsOf(part))
                EXPECT_EQ(engine::EventSystem::Get().ClickTargetAt(p), reward) << part << " at " << p.x << ", " << p.y;
        }
        // Not the whole screen either: well beside the label is the scene.
        const engine::Rect label = canvas->CanvasRectOf(*Node("MainWindow/Root/FlyReward/Tap"));
        EXPECT_NE(engine::EventSystem::Get().ClickTargetAt(
                      canvas->CanvasToScreen({label.x - 150, label.y + label.height / 2})),
                  reward);
    }
    // A slow click on the label as the balloon drifts on its way: pressed, held a sixth of
    // a second while it moves, released where it was pressed.
    canvas->UpdateLayout();
    // Read again after the layout update, since the rect from the loop is out of scope and the
    // press has to land on the label's present position.
    const engine::Rect label = canvas->CanvasRectOf(*Node("MainWindow/Root/FlyReward/Tap"));
    // Only 4 units inside the label's edge, so even a small drift matters to the release.
    const glm::vec2 at = canvas->CanvasToScreen({label.x + label.width / 2, label.y + 4});
    PointerFrame(true, at);
    RunFrames(10);
    // Confirms that the balloon was still travelling during the hold; at rest the test would prove
    // nothing about drift.
    ASSERT_EQ(Fly().phase(), FlyRewardProxy::Phase::Move);
    PointerFrame(false, at);
    EXPECT_TRUE(IsOpen("FlyRewardWindow"));
}

// Walks the three kinds through the same path: open, check the look, press, watch the ad, check
// the grant. They share one world, so effects granted in one pass carry into the next.
TEST_F(RewardsTest, EachRewardKindShowsItsLookAndGrantsItsEffectAfterTheAd) {
    struct Case {
        FlyRewardType type;
        const char* title;
        const char* desc;
        const char* icon;
        const char* button;
        const char* event;
    };
    // Cash comes first on purpose: once auto-collect has been granted, factory coin also flows
    // into cash and the exact sum checked for the Coin case would no longer hold.
    const Case cases[] = {
        {FlyRewardType::Coin, "Free Cash", "", "coin_34", "btnCollect", "ad_FlyCoin_BtnDisplay"},
        {FlyRewardType::AutoCollect, "Auto Collect", "Every factory collects by itself for 10 minutes!",
         "Bonus_5B", "btnAutoCollect", "ad_FlyAutoCollect_BtnDisplay"},
        {FlyRewardType::Boost, "Boost", "Your production runs faster for 5 minutes!", "energy", "btnBoost",
         "ad_FlyBoost_BtnDisplay"},
    };
    AdsReady(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A new recorder for each kind, so its counts start from zero and the other kinds'
        // messages do not add to them.
        MsgRecorder rec({SendType::OpenBoost, SendType::OpenAutoCollect});
        const double gold = Gold();
        FlyRewardWindow::OpenWindow(c.type, 5000.0);
        RunSeconds(0.5f);
        EXPECT_EQ(engine::Analytics::Get().lastEventName(), c.event);
        EXPECT_EQ(TextAt("FlyRewardWindow/Root/BG/Title/Text"), c.title);
        // An empty description means the text node must be hidden, not merely blank.
        EXPECT_EQ(Active("FlyRewardWindow/Root/BG/txtDesc"), *c.desc != '\0');
        if (*c.desc) {
            EXPECT_EQ(TextAt("FlyRewardWindow/Root/BG/txtDesc"), c.desc);
        }
        EXPECT_EQ(
            Node("FlyRewardWindow/Root/BG/imgIcon")->GetComponent<engine::UIImage>()->sprite->name,
            c.icon);
        for (const char* b : {"btnCollect", "btnBoost", "btnAutoCollect"})
            EXPECT_EQ(Active(std::string("FlyRewardWindow/Root/BG/") + b),
                      std::string(b) == c.button)
                << b;

        Press(std::string("FlyRewardWindow/Root/BG/") + c.button);
        EXPECT_TRUE(IsOpen("AdOverlayWindow"));
        EXPECT_TRUE(Kel::KelAdManager::Instance().inWatchAD());
        WatchToEnd();
        EXPECT_FALSE(IsOpen("AdOverlayWindow"));
        EXPECT_FALSE(IsOpen("FlyRewardWindow"));
        // (Auto-collect, once granted, keeps moving the factory's coin into cash.)
        if (c.type == FlyRewardType::Coin) {
            EXPECT_EQ(Gold(), gold + 5000.0);
        }
        // Both messages are counted for each kind, so a grant of the wrong effect fails as surely
        // as a missing one.
        EXPECT_EQ(rec.Count(SendType::OpenBoost), c.type == FlyRewardType::Boost ? 1u : 0u);
        EXPECT_EQ(rec.Count(SendType::OpenAutoCollect),
                  c.type == FlyRewardType::AutoCollect ? 1u : 0u);
        // The ad just watched is used up; without this wait the next kind's button would find none
        // loaded.
        RunSeconds(AdBundle::Get().loadDelay + 0.5f);  // the next ad loads
    }
    // One sound per granted reward, three in all.
    EXPECT_EQ(Played("up"), 3);
}

TEST_F(RewardsTest, AnAdClosedEarlyGrantsNothingAndLeavesTheWindowAsItWas) {
    AdsReady(true);
    FlyRewardWindow::OpenWindow(FlyRewardType::Coin, 5000.0);
    RunSeconds(0.5f);
    const double gold = Gold();
    Press("FlyRewardWindow/Root/BG/btnCollect");
    ASSERT_TRUE(IsOpen("AdOverlayWindow"));
    RunSeconds(2.0f);
    // Between two and three seconds are left at this point, and the countdown rounds up.
    EXPECT_EQ(TextAt("AdOverlayWindow/Root/Card/txtCountdown"), "Reward in 3");
    EXPECT_EQ(TextAt("AdOverlayWindow/Root/Card/txtPlacement"), "Free cash");
    Press("AdOverlayWindow/Root/btnClose");
    // Waits longer than a whole ad, so a completion that still fired after the close would show up
    // in the checks below.
    RunSeconds(AdBundle::Get().rewardedLength + 1.0f);
    EXPECT_FALSE(IsOpen("AdOverlayWindow"));
    EXPECT_FALSE(Kel::KelAdManager::Instance().inWatchAD());
    EXPECT_EQ(Gold(), gold);
    // The offer survives an abandoned ad: window and button are still there for another try.
    EXPECT_TRUE(IsOpen("FlyRewardWindow"));
    EXPECT_TRUE(Active("FlyRewardWindow/Root/BG/btnCollect"));
    EXPECT_EQ(AdBundle::Get().rewardedCompleted, 0);
}

TEST_F(RewardsTest, NoAdLoadedShowsTheToastAndGrantsNothing) {
    AdsReady(false);
    FlyRewardWindow::OpenWindow(FlyRewardType::Boost, 0.0);
    RunSeconds(0.5f);
    MsgRecorder rec({SendType::OpenBoost});
    Press("FlyRewardWindow/Root/BG/btnBoost");
    EXPECT_TRUE(IsOpen("MsgTipWindow"));
    EXPECT_EQ(Toast(), "The video is not ready yet");
    EXPECT_FALSE(IsOpen("AdOverlayWindow"));
    // Long enough for a late grant to arrive, so the zero count below covers more than the moment
    // of the press.
    RunSeconds(6.0f);
    EXPECT_EQ(rec.Count(SendType::OpenBoost), 0u);
    EXPECT_TRUE(IsOpen("FlyRewardWindow"));
}

TEST_F(RewardsTest, ClosingTheRewardWindowGrantsNothing) {
    FlyRewardWindow::OpenWindow(FlyRewardType::Coin, 5000.0);
    RunSeconds(0.5f);
    Press("FlyRewardWindow/Root/BG/btnClose");
    RunSeconds(0.5f);
    EXPECT_FALSE(IsOpen("FlyRewardWindow"));
    EXPECT_EQ(Gold(), 0.0);
    EXPECT_EQ(Played("click"), 1);
}

// The arguments are the seconds left, whether the reward has been earned, and whether the ad
// carries a reward at all.
TEST_F(RewardsTest, CountdownTexts) {
    EXPECT_EQ(AdOverlayWindow::CountdownText(5.0f, false, true), "Reward in 5");
    // Seconds are rounded up, so 4.2 reads 5 and 0.01 reads 1; the text does not reach 0 while
    // time remains.
    EXPECT_EQ(AdOverlayWindow::CountdownText(4.2f, false, true), "Reward in 5");
    EXPECT_EQ(AdOverlayWindow::CountdownText(0.01f, false, false), "Closing in 1");
    EXPECT_EQ(AdOverlayWindow::CountdownText(0.0f, true, true), "Reward earned! Tap X to collect");
}

// --- offline window --------------------------------------------------------------------

class OfflineWindowTest : public RewardsTest {
  protected:
    void Open(int64_t seconds) {
        OfflineWindow::OpenWindow(seconds);
        RunSeconds(0.5f);
    }
    // The plain, unmultiplied reward: an income of 2 over 300 s gives 600. It reads the income at
    // the time of the call, so a test that changes the income must call it with that in mind.
    double Reward(int64_t seconds) const {
        return Factories().secondIncome * static_cast<double>(seconds);
    }
};

TEST_F(OfflineWindowTest, ShowsTheRewardAndThePriceAndLogsTheAdButton) {
    Open(300);
    ASSERT_TRUE(IsOpen("OfflineWindow"));
    EXPECT_EQ(TextAt("OfflineWindow/Root/BG/missionsBg/txtCount"), Money(Reward(300)));
    EXPECT_EQ(TextAt("OfflineWindow/Root/BG/btnDiamond/txtCount"), "50");
    EXPECT_EQ(engine::Analytics::Get().lastEventName(), "ad_Offline_BtnDisplay");
}

TEST_F(OfflineWindowTest, NothingOpensWithoutIncome) {
    Factories().secondIncome = 0.0;
    Open(300);
    EXPECT_FALSE(IsOpen("OfflineWindow"));
}

// Each choice multiplies the plain reward, which is included in the factor: with a plain reward of
// 600 they pay 600, 1200 and 1800. The diamond cases cover a balance of exactly the price, 50 down
// to 0, and one above it, 80 down to 30.
TEST_F(OfflineWindowTest, TheThreeChoicesPayOnceTwiceAndThrice) {
    struct Case {
        const char* button;
        int mul;
        double diamondsBefore, diamondsAfter;
    };
    const Case cases[] = {{"btnClose", 1, 0, 0},
                          {"btnAD", 2, 0, 0},
                          {"btnDiamond", 3, 50, 0},
                          {"btnDiamond", 3, 80, 30}};
    AdsReady(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " +
                     std::to_string(static_cast<int>(c.diamondsBefore)));
        CurrencyMgr::Instance().SetDiamond(c.diamondsBefore);
        // Cash carries over from case to case, so each payment is measured against the balance
        // just before it.
        const double gold = Gold();
        MsgRecorder rec({SendType::ShowFlyCoin});
        Open(300);
        Press(std::string("OfflineWindow/Root/BG/") + c.button);
        // Only the ad choice has a factor of 2, so mul doubles as the test for whether there is an
        // ad to sit through.
        if (c.mul == 2) WatchToEnd();
        RunSeconds(0.5f);
        EXPECT_FALSE(IsOpen("OfflineWindow"));
        EXPECT_DOUBLE_EQ(Gold(), gold + c.mul * Reward(300));
        EXPECT_EQ(Diamonds(), c.diamondsAfter);
        // A single message per payout, also for the larger factors; a second one would play the
        // coin animation twice.
        ASSERT_EQ(rec.Count(SendType::ShowFlyCoin), 1u);
        const MsgArgs& fly = rec.Last(SendType::ShowFlyCoin)->args;
        EXPECT_EQ(MsgArg<CurrencyType>(fly, 0), CurrencyType::Cash);
        EXPECT_EQ(MsgArg<int>(fly, 2), 20);
        RunSeconds(AdBundle::Get().loadDelay + 0.5f);
    }
}

// Takes one open window through three refusals in a row: too few diamonds, no ad loaded, and an ad
// closed early. Because it stays open, each check also shows that the refusal before it left the
// window usable.
TEST_F(OfflineWindowTest, RefusalsChangeNothing) {
    // One short of the price of 50, the closest balance that must still be refused.
    CurrencyMgr::Instance().SetDiamond(49);
    Open(300);
    Press("OfflineWindow/Root/BG/btnDiamond");
    EXPECT_TRUE(IsOpen("MsgTipWindow"));
    EXPECT_EQ(Toast(), "Not enough diamonds");
    EXPECT_TRUE(IsOpen("OfflineWindow"));
    EXPECT_EQ(Diamonds(), 49);
    EXPECT_EQ(Gold(), 0.0);

    RunSeconds(3.0f);  // the toast goes
    AdsReady(false);
    Press("OfflineWindow/Root/BG/btnAD");
    EXPECT_EQ(Toast(), "The video is not ready yet");
    RunSeconds(6.0f);
    EXPECT_TRUE(IsOpen("OfflineWindow"));
    EXPECT_EQ(Gold(), 0.0);

    // An ad abandoned half-way: still nothing, the window waits for a choice.
    AdsReady(true);
    Press("OfflineWindow/Root/BG/btnAD");
    RunSeconds(1.0f);
    Press("AdOverlayWindow/Root/btnClose");
    RunSeconds(6.0f);
    EXPECT_TRUE(IsOpen("OfflineWindow"));
    EXPECT_EQ(Gold(), 0.0);
}

// Escape counts as the plain choice, like the close button, so leaving by key does not lose the
// reward.
TEST_F(OfflineWindowTest, EscapeCollectsThePlainReward) {
    Open(120);
    KeyFrame("Escape");
    RunSeconds(0.5f);
    EXPECT_FALSE(IsOpen("OfflineWindow"));
    EXPECT_DOUBLE_EQ(Gold(), Reward(120));
}

TEST_F(OfflineWindowTest, TheAdIconHidesOnceNoAdsPlusIsOwned) {
    Open(300);
    EXPECT_TRUE(Active("OfflineWindow/Root/BG/btnAD/layout/icon"));
    Kel::KelAdManager::Instance().RemoveAds(RemoveADType::Plus);
    // The icon is refreshed in answer to this message, so it has to follow RemoveAds(), when the
    // new ownership can already be read.
    Send::SendMsg(SendType::RemoveAd);
    RunFrames(1);
    EXPECT_FALSE(Active("OfflineWindow/Root/BG/btnAD/layout/icon"));
    // And the doubled reward comes without an ad.
    Press("OfflineWindow/Root/BG/btnAD");
    RunSeconds(0.5f);
    EXPECT_FALSE(IsOpen("OfflineWindow"));
    EXPECT_DOUBLE_EQ(Gold(), 2 * Reward(300));
    // Counts requests and not completions, so an ad that was started and then skipped would fail
    // here too.
    EXPECT_EQ(AdBundle::Get().rewardedRequests, 0);
}

// --- rating prompt -------------------------------------------------------------------------

TEST_F(RewardsTest, RatePromptYesStartsTheStoreFlowAndBothAnswersClose) {
    Mgr().OpenWindow("RateWindow");
    RunSeconds(0.5f);
    Press("RateWindow/Root/BG/btnYes");
    RunSeconds(0.5f);
    EXPECT_FALSE(IsOpen("RateWindow"));
    // The log line stands in for the store flow, which leaves nothing on the screen to check.
    EXPECT_TRUE(base::Log::Contains("RateUtils.ShowRate"));

    // Without this the line logged by the Yes answer would still be there and the check after No
    // would fail.
    base::Log::Clear();
    Mgr().OpenWindow("RateWindow");
    RunSeconds(0.5f);
    Press("RateWindow/Root/BG/btnNo");
    RunSeconds(0.5f);
    EXPECT_FALSE(IsOpen("RateWindow"));
    EXPECT_FALSE(base::Log::Contains("RateUtils.ShowRate"));
}

}  // namespace
