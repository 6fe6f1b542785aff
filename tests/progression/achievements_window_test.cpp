// The achievement window: the current world's goals with their targets and rewards, the
// looks of a goal in each state, counts moving while it is open, the claim and its pop-up
// with the interstitial after OK, and a world without goals.
#include <string>

#include "ProgressionWindowFixture.h"
#include "progression/achievements/AchievementCompletePanel.h"
#include "refdata/RefAchievement.h"

namespace {

// Opens the real achievement window on a small game and reads its texts, fills and visible nodes
// by path. Goals are added in SetUp, StartManagers builds the managers from them, and only then is
// the window opened; products sent before or after that change the same goals the window draws.
// Presses go through the input path, so a claim is checked from the button to the goal, the save,
// the pop-up and the ad.
constexpr const char* kList = "AchievementWindow/Root/BG/Scroll/Content/";
constexpr const char* kPanel = "AchievementWindow/Root/CompletePanel";

class AchievementsWindowTest : public ProgressionWindowTest {
  protected:
    void SetUp() override {
        ProgressionWindowTest::SetUp();
        // These targets are 100 x 1.0 = 100 and 10 x 1.5 = 15; the third goal belongs to the next
        // world and must stay out of the list.
        AddGoal(101, 101, "Make {0} candies of any kind", "0", 100, 1.25f, 1.0f);
        AddGoal(102, 101, "Make {0} Cherry Lollipops", "1_1", 10, 0.25f, 1.5f);
        AddGoal(201, 102, "Make {0} candies of any kind", "0", 100, 1.25f, 1.5f);
    }
    // Profit comes before difficulty here. Both are floats, so swapping them compiles and changes
    // both the target and the reward.
    static void AddGoal(int index, int world, const char* desc, const char* product, int condition,
                        float profit, float difficulty) {
        RefAchievement a;
        a.Index = index;
        a.WorldID = world;
        a.AchievementType = AchievementType::Product;
        a.Desc = desc;
        a.ProductID = product;
        a.Condition = condition;
        a.Profit = profit;
        a.Difficulty = difficulty;
        RefAchievement::cacheMap.Set(index, a);
    }
    static void Produce(const std::string& product, int times) {
        for (int i = 0; i < times; ++i)
            Send::SendMsg(SendType::AddAchievement, AchievementType::Product, product, 1);
    }
    // Indexes world 101 whatever the current world is, without a bounds check: only 0 and 1 exist.
    static AchievementData& Goal(int n) {
        return *AchievementMgr::Instance().GetInfo(101)->dataList[n];
    }
    // Rows are named by their place in the shown list, counted from 0, not by the goal's Index:
    // goal 102 is item1.
    static std::string Row(int n, const std::string& child) {
        return std::string(kList) + "item" + std::to_string(n) + "/" + child;
    }
    static AchievementWindow& Win() { return *AchievementWindow::Instance(); }
};

TEST_F(AchievementsWindowTest, ListsThisWorldsGoalsWithTheirTargetsAndRewards) {
    StartManagers();
    Open("AchievementWindow");
    ASSERT_EQ(Win().dataList.size(), 2u);
    EXPECT_EQ(TextAt(Row(0, "txtDesc")), "Make 100 candies of any kind");
    EXPECT_EQ(TextAt(Row(0, "txtReward")), "Reward: income multiplier +1.25");
    EXPECT_EQ(TextAt(Row(0, "Progress/txtProgress")), "0/100");
    // Condition 10 at difficulty 1.5: a target of 15.
    EXPECT_EQ(TextAt(Row(1, "txtDesc")), "Make 15 Cherry Lollipops");
    EXPECT_EQ(TextAt(Row(1, "txtReward")), "Reward: income multiplier +0.25");
    EXPECT_EQ(TextAt(Row(1, "Progress/txtProgress")), "0/15");
    EXPECT_FALSE(Active(Row(2, "BG")));  // nothing of world 102
    EXPECT_FALSE(Active("AchievementWindow/Root/BG/txtEmpty"));
    EXPECT_FALSE(Active(kPanel));
}

TEST_F(AchievementsWindowTest, AGoalLooksAsItsStateAndCountSay) {
    struct Case {
        const char* name;
        AchievementState state;
        int count;
        // Whether the claim button shows, whether its grey cover is switched on, and whether the
        // completed stamp shows.
        bool claim, greyed, stamp;
    };
    const Case cases[] = {
        {"open, short of the target", AchievementState::Doing, 14, true, true, false},
        {"open, target reached", AchievementState::Doing, 15, true, false, false},
        {"claimed", AchievementState::Complete, 15, false, true, true},
        {"dropped by a later world", AchievementState::Skip, 15, false, true, false},
    };
    StartManagers();
    Open("AchievementWindow");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is set after the count, so the row ends in the state it names whatever the
        // count did.
        Goal(1).SetCurValue(c.count);
        Goal(1).SetState(c.state);
        // Redraws at once instead of waiting for the window's own refresh interval.
        Win().RefreshRows();
        EXPECT_EQ(TextAt(Row(1, "Progress/txtProgress")), std::to_string(c.count) + "/15");
        EXPECT_FLOAT_EQ(FillAt(Row(1, "Progress/imgFill")), c.count / 15.0f);
        EXPECT_EQ(Active(Row(1, "btnClaim")), c.claim);
        // Reads the cover's own switch. The cover sits under the claim button, which is hidden for
        // claimed and dropped goals, yet those rows still expect the cover to be on.
        EXPECT_EQ(Node(Row(1, "btnClaim/imgDisable"))->activeSelf(), c.greyed);
        EXPECT_EQ(Active(Row(1, "imgComplete")), c.stamp);
    }
}

TEST_F(AchievementsWindowTest, CountsMoveWhileTheWindowIsOpen) {
    StartManagers();
    Open("AchievementWindow");
    Produce("1_1", 15);
    Produce("2_5", 3);
    // The window redraws its counts at an interval, so the test waits slightly longer than one. By
    // then the first goal has 15 + 3 = 18 and the second its 15.
    RunSeconds(AchievementWindow::kRefreshInterval + 0.05f);
    EXPECT_EQ(TextAt(Row(0, "Progress/txtProgress")), "18/100");
    EXPECT_EQ(TextAt(Row(1, "Progress/txtProgress")), "15/15");
    EXPECT_FALSE(Active(Row(1, "btnClaim/imgDisable")));
}

TEST_F(AchievementsWindowTest, AClaimCompletesTheGoalAndOKAsksForAnInterstitial) {
    StartManagers();
    Produce("1_1", 15);
    Open("AchievementWindow");

    // Short of the target: the press changes nothing.
    Press(Row(0, "btnClaim"));
    EXPECT_EQ(Goal(0).State(), AchievementState::Doing);
    EXPECT_FALSE(Active(kPanel));

    // Taken after the refused press and compared after the claim, so exactly one pulse must come
    // from the claim.
    const size_t pulses = engine::Haptics::pulseCount();
    Press(Row(1, "btnClaim"));
    EXPECT_EQ(Goal(1).State(), AchievementState::Complete);
    // The default of 1 differs from the expected 3, so a missing key would fail the check.
    EXPECT_EQ(LocalSave::GetInt("AchievementState_102", 1), 3);
    EXPECT_FLOAT_EQ(AchievementMgr::Instance().GetProfit(101), 0.25f);
    EXPECT_EQ(engine::Haptics::pulseCount(), pulses + 1);
    EXPECT_TRUE(Active(kPanel));
    EXPECT_EQ(TextAt(std::string(kPanel) + "/BG/txtReward"), "Reward: income multiplier +0.25");
    // The list under the pop-up shows the claim at once.
    EXPECT_FALSE(Active(Row(1, "btnClaim")));
    EXPECT_TRUE(Active(Row(1, "imgComplete")));

    const int interstitials = engine::AdBundle::Get().interstitialsShown;
    // Lets the pop-up settle before its button is pressed.
    RunSeconds(0.4f);  // the pop-up's little bounce
    Press(std::string(kPanel) + "/BG/btnOK");
    EXPECT_FALSE(Active(kPanel));
    // Neither claim press played this sound: the first click heard is the OK button's, the second
    // the close button's further down.
    EXPECT_EQ(Played("click"), 1);
    EXPECT_EQ(engine::AdBundle::Get().interstitialsShown, interstitials + 1);
    // OK closes only the pop-up; the window under it stays until its own close button is pressed.
    EXPECT_TRUE(IsOpen("AchievementWindow"));

    Press("AchievementWindow/Root/BG/btnClose");
    RunSeconds(0.5f);
    EXPECT_FALSE(IsOpen("AchievementWindow"));
    EXPECT_EQ(Played("click"), 2);
}

TEST_F(AchievementsWindowTest, AWorldWithoutGoalsSaysSo) {
    // StartManagers takes the current world from this key, so it has to be set first. World 103
    // exists in the fixture but has no goals.
    LocalSave::SetInt(FactoryMgr::CUR_WORLD_ID_KEY, 103);
    StartManagers();
    Open("AchievementWindow");
    EXPECT_TRUE(Win().dataList.empty());
    EXPECT_TRUE(Active("AchievementWindow/Root/BG/txtEmpty"));
    EXPECT_FALSE(Active(Row(0, "BG")));
}

}  // namespace
