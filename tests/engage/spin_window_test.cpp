// The spin window: the wheel's segments from the table, a spin paid for by a completed ad
// that stops on the drawn prize and pays it, and the buttons doing nothing while it turns.
#include <glm/glm.hpp>

#include <cmath>
#include <string>

#include "engage/EngageWindowFixture.h"
#include "engage/spin/SpinMgr.h"
#include "engine/services/Analytics.h"
#include "refdata/RefSpin.h"

namespace {

// Plays the spin window through its buttons and the frame clock, then checks the wheel's angle,
// the balances, the sounds and the messages sent. Each test fills the prize table with AddRows
// before it opens the window, because the labels and the draw come from those rows. One row alone
// has a weight above zero, so the draw is certain and the angle and payment are known beforehand.
// A spin has two stages that are stepped separately: WatchToEnd finishes the ad and sets the wheel
// turning, then kSpinTime seconds bring it to rest and pay.
constexpr const char* kWheel = "SpinWindow/Root/BG/spinBg";

class SpinWindowTest : public EngageWindowTest {
  protected:
    void SetUp() override {
        EngageWindowTest::SetUp();
        Unlock(1);
        // Coin rows hold seconds of income, so a rate of 10 turns the value 60 into 600 coins and
        // 1800 into 18K. Diamond rows are paid as they stand.
        Factories().secondIncome = 10.0;
    }
    // Six rows on the eight-segment wheel: the last two segments stay empty.
    static void AddRows(int weight3, int weight4) {
        const struct {
            RewardType type;
            int value;
            int weight;
        } rows[] = {{RewardType::Coin, 60, 0},        {RewardType::Diamond, 5, 0},
                    {RewardType::Coin, 600, weight3}, {RewardType::Diamond, 50, weight4},
                    {RewardType::Coin, 1800, 0},      {RewardType::Diamond, 20, 0}};
        // The table is shared by the whole program, so the rows of an earlier case go first; Init
        // then follows the new rows.
        RefSpin::cacheMap.Clear();
        for (int i = 0; i < 6; ++i) {
            RefSpin r;
            r.Index = i + 1;
            r.RewardType = rows[i].type;
            r.Value = rows[i].value;
            r.Probability = rows[i].weight;
            RefSpin::cacheMap.Set(i + 1, r);
        }
        SpinMgr::Instance().Init();
    }
    static float WheelAngle() { return Node(kWheel)->localEulerAngles().z; }
    // The difference of two angles folded into (-180, 180].
    static float AngleBetween(float a, float b) {
        // fmod keeps the sign of a - b and leaves it within one turn, so a single correction is
        // enough. A reading of -179.99 against 180 gives -359.99, then 0.01.
        float d = std::fmod(a - b, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        if (d <= -180.0f) d += 360.0f;
        return d;
    }
};

TEST_F(SpinWindowTest, SegmentsShowTheRowsAroundTheWheel) {
    AddRows(1, 0);
    Open("SpinWindow");
    struct Seg {
        const char* text;
        const char* icon;
    };
    const Seg segs[] = {{"600", "coin_02"},   {"5", "diamond_11"}, {"6K", "coin_02"},
                        {"50", "diamond_11"}, {"18K", "coin_02"},  {"20", "diamond_11"}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const std::string seg = std::string(kWheel) + "/Item" + std::to_string(i + 1);
        EXPECT_TRUE(Active(seg));
        EXPECT_EQ(TextAt(seg + "/Text"), segs[i].text);
        EXPECT_EQ(SpriteAt(seg + "/Image"), segs[i].icon);
        EXPECT_NEAR(AngleBetween(Node(seg)->localEulerAngles().z, -60.0f * i), 0.0f, 0.01f);
    }
    EXPECT_FALSE(Active(std::string(kWheel) + "/Item7"));
    EXPECT_FALSE(Active(std::string(kWheel) + "/Item8"));
    EXPECT_EQ(engine::Analytics::Get().lastEventName(), "ad_Spin_Reward_BtnDisplay");
}

TEST_F(SpinWindowTest, ACompletedAdSpinsTheWheelOntoThePrizeAndPaysIt) {
    struct Case {
        const char* name;
        int weight3, weight4;  // only one row can be drawn
        // Row 3 sits at -60 * 2 = -120 degrees, so the wheel rests at 120 to cancel that offset;
        // row 4 at -180 needs 180.
        float stopAngle;       // the drawn segment's angle, reversed
        double goldGain, diamondGain;
        CurrencyType flies;
        int count;
    };
    const Case cases[] = {
        {"cash", 1, 0, 120.0f, 6000, 0, CurrencyType::Cash, 20},
        {"diamonds", 0, 1, 180.0f, 0, 50, CurrencyType::Diamond, 50},
    };
    AdsReady(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddRows(c.weight3, c.weight4);
        Open("SpinWindow");
        const double gold = Gold(), diamonds = Diamonds();
        const int costs = Played("cost");
        // Created anew for each case and after the window has opened, so the count of one below
        // covers this spin's message and no earlier one.
        MsgRecorder rec({SendType::ShowFlyCoin});
        Press("SpinWindow/Root/BG/btnHire");
        EXPECT_EQ(engine::AdBundle::Get().placement(), "Spin");
        WatchToEnd();
        ASSERT_TRUE(SpinWindow::Instance()->IsSpinning());
        EXPECT_DOUBLE_EQ(Gold(), gold);  // nothing is paid while the wheel turns

        // Both buttons do nothing until it stops.
        const int requests = engine::AdBundle::Get().rewardedRequests;
        Press("SpinWindow/Root/BG/btnHire");
        Press("SpinWindow/Root/BG/btnClose");
        KeyFrame("Escape");
        EXPECT_EQ(engine::AdBundle::Get().rewardedRequests, requests);
        EXPECT_TRUE(IsOpen("SpinWindow"));

        // The full time is run again from here, after the frames the ignored presses took, so the
        // wheel has surely stopped.
        RunSeconds(SpinWindow::kSpinTime);
        EXPECT_FALSE(SpinWindow::Instance()->IsSpinning());
        EXPECT_NEAR(AngleBetween(WheelAngle(), c.stopAngle), 0.0f, 0.05f);
        EXPECT_DOUBLE_EQ(Gold() - gold, c.goldGain);
        EXPECT_DOUBLE_EQ(Diamonds() - diamonds, c.diamondGain);
        EXPECT_EQ(Played("cost"), costs + 1);
        ASSERT_EQ(rec.Count(SendType::ShowFlyCoin), 1u);
        const MsgArgs& args = rec.Last(SendType::ShowFlyCoin)->args;
        EXPECT_EQ(MsgArg<CurrencyType>(args, 0), c.flies);
        EXPECT_EQ(MsgArg<glm::vec3>(args, 1), SpinWindow::Instance()->node()->position());
        EXPECT_EQ(MsgArg<int>(args, 2), c.count);

        // The same button that was ignored during the spin now closes the window, which the next
        // case needs in order to open it afresh.
        Press("SpinWindow/Root/BG/btnClose");
        RunSeconds(0.4f);
        EXPECT_FALSE(IsOpen("SpinWindow"));
    }
}

TEST_F(SpinWindowTest, NoSpinWithoutACompletedAd) {
    AddRows(1, 0);
    Open("SpinWindow");
    const double gold = Gold();
    // Nothing loaded: the gate says so and nothing turns.
    AdsReady(false);
    Press("SpinWindow/Root/BG/btnHire");
    EXPECT_EQ(ToastText(), "The video is not ready yet");
    EXPECT_FALSE(SpinWindow::Instance()->IsSpinning());
    // An ad closed before its end pays nothing either.
    AdsReady(true);
    engine::AdBundle::Get().SetOutcome(engine::AdBundle::Outcome::Abandon);
    Press("SpinWindow/Root/BG/btnHire");
    WatchToEnd();
    RunSeconds(SpinWindow::kSpinTime + 0.5f);
    EXPECT_FALSE(SpinWindow::Instance()->IsSpinning());
    // IsSpinning would be false after this long even if a spin had run. The angle tells the two
    // apart: row 3 is the one that can be drawn, and it would have left the wheel at 120.
    EXPECT_NEAR(WheelAngle(), 0.0f, 0.01f);
    EXPECT_DOUBLE_EQ(Gold(), gold);
}

}  // namespace
