// Achievements: counting products of the current world, targets, claiming, dropping the
// open goals of earlier worlds.
#include <string>

#include "economy/factory/FactoryMgr.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "progression/achievements/AchievementMgr.h"
#include "refdata/RefAchievement.h"
#include "support/GameTest.h"

namespace {

// Drives achievement goals by sending product messages and reads back their counts, states and the
// world's profit. Rows go into the reference table before Init, which builds the goals from them;
// products then reach the goals through Send, and Complete claims a goal that has reached its
// target. Listeners such as this counter record how often the goals announce a change. The current
// world decides which goals count, so it is set before products are sent.
struct Counter {
    int count = 0;
    void On(const MsgArgs&) { ++count; }
};

class AchievementsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        AddRow(1, 101, "0", 100, 1.5f, 2.0f);   // any product, target 150
        AddRow(2, 101, "2_5", 10, 1.0f, 3.0f);  // type 2, product 5 only
        AddRow(3, 102, "0", 5, 1.0f, 4.0f);
        FactoryMgr::Instance().SetCurWorldID(101);
    }
    // The target is condition times difficulty, so 100 at 1.5 asks for 150. Rows added after Init
    // would come too late for the goals it builds.
    static void AddRow(int index, int world, const std::string& product, int condition,
                       float difficulty, float profit) {
        RefAchievement r;
        r.Index = index;
        r.WorldID = world;
        r.AchievementType = AchievementType::Product;
        r.ProductID = product;
        r.Condition = condition;
        r.Difficulty = difficulty;
        r.Profit = profit;
        RefAchievement::cacheMap.Set(index, r);
    }
    static AchievementMgr& mgr() { return AchievementMgr::Instance(); }
    // The second argument is the position in the world's list, from 0, not the row's Index: goal 2
    // is Goal(101, 1). A world without goals has a null info, so this must not be called for one.
    static AchievementData& Goal(int world, size_t i) {
        return *mgr().GetInfo(world)->dataList.at(i);
    }
    // Sends one message per product with an amount of 1, so a test can stop one short of a target
    // and then cross it with a single product.
    static void Produce(const std::string& product, int times = 1) {
        for (int i = 0; i < times; ++i)
            Send::SendMsg(SendType::AddAchievement, AchievementType::Product, product, 1);
    }
};

TEST_F(AchievementsTest, AnyProductGoalCountsEverythingAKeyedGoalOnlyItsProduct) {
    mgr().Init();
    Produce("2_5", 3);
    Produce("1_3", 2);
    Produce("5_2");
    // The "0" goal takes 3 + 2 + 1 = 6, the "2_5" goal only its own 3.
    EXPECT_EQ(Goal(101, 0).CurValue(), 6);
    EXPECT_EQ(Goal(101, 1).CurValue(), 3);
    EXPECT_EQ(Goal(102, 0).CurValue(), 0) << "another world's goals never count";
}

TEST_F(AchievementsTest, ReachingTheTargetAnnouncesOnceAndStopsCounting) {
    mgr().Init();
    Counter canComplete;
    Send::Listen<&Counter::On>(SendType::AchievementCanComplete, &canComplete);
    EXPECT_EQ(Goal(101, 0).GetCondition(), 150);
    Produce("1_1", 149);
    EXPECT_EQ(canComplete.count, 0);
    EXPECT_FALSE(Goal(101, 0).CanComplete());
    Produce("1_1");
    EXPECT_EQ(canComplete.count, 1);
    Produce("1_1", 20);
    EXPECT_EQ(canComplete.count, 1);
    // The 20 products made after the target add nothing; the count stays at 150 until the goal is
    // claimed.
    EXPECT_EQ(Goal(101, 0).CurValue(), 150);
    EXPECT_TRUE(Goal(101, 0).CanComplete());
    EXPECT_EQ(mgr().GetCanCompleteCount(), 1);
}

TEST_F(AchievementsTest, ClaimingGoalsRaisesTheWorldMultiplier) {
    mgr().Init();
    Counter profitChanges;
    Send::Listen<&Counter::On>(SendType::AchievementProfitChange, &profitChanges);
    Goal(101, 1).Complete();  // not reached: nothing
    EXPECT_EQ(Goal(101, 1).State(), AchievementState::Doing);
    EXPECT_EQ(profitChanges.count, 0);

    // One product serves both goals: the first reaches 150, the second stops at its target of 10.
    // Claiming them adds 2 + 3 = 5 to the world's profit.
    Produce("2_5", 150);
    Goal(101, 0).Complete();
    Goal(101, 1).Complete();
    EXPECT_FLOAT_EQ(mgr().GetProfit(101), 5.0f);
    EXPECT_EQ(profitChanges.count, 2);
    // The key ends in the row's Index and 3 is the stored form of Complete. SaveData has not been
    // called, so the claim itself wrote it.
    EXPECT_EQ(LocalSave::GetInt("AchievementState_1", -1), 3);
    EXPECT_EQ(mgr().GetCanCompleteCount(), 0);
    Goal(101, 0).Complete();  // claimed already
    EXPECT_EQ(profitChanges.count, 2);
}

TEST_F(AchievementsTest, EnteringTheNextWorldDropsEveryOpenGoalOfEarlierWorlds) {
    AddRow(4, 101, "0", 1, 1.0f, 1.0f);
    mgr().Init();
    Produce("2_5", 10);       // goal 2 reached, not claimed
    Goal(101, 2).Complete();  // goal 4 claimed
    FactoryMgr::Instance().SetCurWorldID(102);
    // The goals are dropped in answer to this message, so the current world is already 102 when it
    // goes out.
    Send::SendMsg(SendType::WorldChange, 102, 4);
    EXPECT_EQ(Goal(101, 0).State(), AchievementState::Skip);
    EXPECT_EQ(Goal(101, 1).State(), AchievementState::Skip);
    EXPECT_EQ(Goal(101, 2).State(), AchievementState::Complete);
    EXPECT_EQ(Goal(102, 0).State(), AchievementState::Doing);
    EXPECT_FLOAT_EQ(mgr().GetProfit(101), 1.0f) << "claimed goals keep their multiplier";

    // Skipped goals never count or complete again, even back in their world.
    FactoryMgr::Instance().SetCurWorldID(101);
    Produce("1_1", 5);
    // Still the 10 counted before the world changed; the five new products are not added.
    EXPECT_EQ(Goal(101, 0).CurValue(), 10);
    Goal(101, 1).Complete();
    EXPECT_EQ(Goal(101, 1).State(), AchievementState::Skip);
}

TEST_F(AchievementsTest, AWorldWithoutGoals) {
    mgr().Init();
    FactoryMgr::Instance().SetCurWorldID(103);
    Produce("1_1", 3);
    EXPECT_TRUE(mgr().GetDataList().empty());
    EXPECT_EQ(mgr().GetCanCompleteCount(), 0);
    EXPECT_EQ(mgr().GetProfit(103), 0.0f);
    // The manager keeps no info for a world without rows, so callers must be ready for null here,
    // while the profit and the list simply read as 0 and empty.
    EXPECT_EQ(mgr().GetInfo(103), nullptr);
}

TEST_F(AchievementsTest, StatesPersistAtOnceCountsOnSave) {
    mgr().Init();
    Produce("2_5", 10);
    Goal(101, 1).Complete();
    Produce("1_1", 7);
    // Counts live in memory until SaveData, so making products does not write to the save each
    // time.
    EXPECT_FALSE(LocalSave::HasKey("AchievementCurValue_1"));
    mgr().SaveData();
    // 10 of "2_5" and 7 of "1_1" all count for the goal that takes any product: 17.
    EXPECT_EQ(LocalSave::GetInt("AchievementCurValue_1", -1), 17);

    // A fresh start reads both back, and the claimed goal's profit is counted again.
    engine::Lifetime::TearDownAll();
    AddRow(1, 101, "0", 100, 1.5f, 2.0f);
    AddRow(2, 101, "2_5", 10, 1.0f, 3.0f);
    FactoryMgr::Instance().SetCurWorldID(101);
    mgr().Init();
    EXPECT_EQ(Goal(101, 0).CurValue(), 17);
    EXPECT_EQ(Goal(101, 1).State(), AchievementState::Complete);
    EXPECT_FLOAT_EQ(mgr().GetProfit(101), 3.0f);
}

// A goal that stopped counting (target reached, dropped) counts again once its count or
// state is set back: the goals that still count are gathered again after every change.
TEST_F(AchievementsTest, AGoalSetBackCountsTheNextProduct) {
    // Each row stops the goal in its own way and then undoes it. The lambdas capture nothing,
    // which lets them be stored as plain function pointers.
    const struct {
        const char* name;
        void (*stop)(AchievementData&);
        void (*setBack)(AchievementData&);
        int expected;
    } cases[] = {
        {"count set back below the target", [](AchievementData&) { Produce("2_5", 10); },
         [](AchievementData& g) { g.SetCurValue(4); }, 5},
        {"dropped, then open again", [](AchievementData& g) { g.SetState(AchievementState::Skip); },
         [](AchievementData& g) { g.SetState(AchievementState::Doing); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs fresh goals and a fresh save. The pair stays balanced, as the test
        // framework has already run SetUp once and runs TearDown after the last row.
        TearDown();
        SetUp();
        mgr().Init();
        AchievementData& goal = Goal(101, 1);
        c.stop(goal);
        const int stopped = goal.CurValue();
        Produce("2_5");
        EXPECT_EQ(goal.CurValue(), stopped) << "not counting";
        c.setBack(goal);
        Produce("2_5");
        // One product after the set-back: 4 + 1 = 5 in the first row, 0 + 1 = 1 in the second.
        EXPECT_EQ(goal.CurValue(), c.expected);
    }
}

// A listener of a reached goal that makes another product while the first is being counted:
// the second counts for every goal, as if it had come after.
TEST_F(AchievementsTest, AProductCountedFromInsideAnAnnouncementCountsForEveryGoal) {
    mgr().Init();
    struct Echo {
        bool done = false;
        void On(const MsgArgs&) {
            // Echoes only the first announcement, so the listener adds exactly one product.
            if (done) return;
            done = true;
            Produce("2_5");
        }
    } echo;
    Send::Listen<&Echo::On>(SendType::AchievementCanComplete, &echo);
    Produce("2_5", 10);  // the tenth reaches goal 2's target
    EXPECT_TRUE(echo.done);
    // Ten products and the echoed one make 11. Goal 2 had reached its target when the echo came,
    // so it stays at 10.
    EXPECT_EQ(Goal(101, 0).CurValue(), 11);
    EXPECT_EQ(Goal(101, 1).CurValue(), 10);
    // An ordinary product afterwards shows that the nested count left the goals in working order.
    Produce("2_5");
    EXPECT_EQ(Goal(101, 0).CurValue(), 12);
    EXPECT_EQ(Goal(101, 1).CurValue(), 10);
}

}  // namespace
