// Boost items and their wall-clock timers: queueing, the total multiplier, the end of a
// timer while playing, and what offline earnings read back.
#include <utility>
#include <vector>

#include "engine/core/Loop.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "frame/TimeMgr.h"
#include "progression/boosts/BoostMgr.h"
#include "refdata/RefBoost.h"
#include "support/GameTest.h"

namespace {

// Checks boost timers by moving the test clock and comparing the manager's total, its messages and
// its saved stamps. SetUp supplies one table row per kind; each test calls Init itself, so it can
// write saved timers beforehand. AddBoost and AddTime start or extend timers, and Play carries
// them forward frame by frame. The total is the sum of the running multipliers, or 1 when none
// runs, and small listener structs such as this one count the messages sent on the way.
struct MulChanges {
    int count = 0;
    void On(const MsgArgs&) { ++count; }
};

class BoostsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        AddRow(1, BoostType::Boost_x2, 2.0f, 1800);
        AddRow(2, BoostType::Boost_x5, 5.0f, 600);
        AddRow(3, BoostType::Boost_x10, 10.0f, 100);
    }
    // Time is in seconds: using one item of row 1 moves its timer's end by 1800.
    static void AddRow(int index, BoostType type, float multiple, int time) {
        RefBoost r;
        r.Index = index;
        r.BoostType = type;
        r.Multiple = multiple;
        r.Time = time;
        RefBoost::cacheMap.Set(index, r);
    }
    static BoostMgr& mgr() { return BoostMgr::Instance(); }
    static int64_t Now() { return TimeMgr::Instance().GetTimeStamp(true); }
    // Frames as the game runs them: the boost timers advance once per frame.
    static void Play(float seconds) {
        const float dt = 1.0f / 60.0f;
        // Adding 0.5 before the cast rounds to the nearest frame, so a division landing just under
        // a whole number does not lose one: 2.5 seconds gives 150 frames.
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) {
            // The clock moves first, so the loop and the boost timers both see the new time in
            // this frame.
            base::Clock::Advance(dt);
            engine::Loop::Get().RunFrame(dt);
            mgr().m_Update();
        }
    }
};

TEST_F(BoostsTest, ItemsOfOneKindQueueEndToEnd) {
    mgr().Init();
    EXPECT_EQ(mgr().totalMul, 1.0f);
    const int64_t start = Now();
    mgr().AddBoost(1, true, false);
    Play(10.0f);
    mgr().AddBoost(1, true, false);
    const BoostTimer& x2 = *mgr().GetTimer(BoostType::Boost_x2);
    // The second item extends the existing end: start + 1800 + 1800. Restarting the timer after
    // the 10 played seconds would give start + 1810 instead.
    EXPECT_EQ(x2.TotalTime(), start + 3600);
    EXPECT_EQ(x2.LastTime(), start);
    // Two items of one kind lengthen the timer but do not stack the multiplier, so the total stays
    // 2 rather than 4.
    EXPECT_EQ(mgr().totalMul, 2.0f);
    EXPECT_EQ(mgr().GetInfo(1)->BoostBackpack(), 0);
    EXPECT_EQ(LocalSave::GetString("BoostTotalTime_Boost_x2", ""), std::to_string(start + 3600));
}

TEST_F(BoostsTest, KindsRunSideBySideAndTheirMultipliersAdd) {
    mgr().Init();
    MulChanges changes;
    Send::Listen<&MulChanges::On>(SendType::TotalBoostMulChange, &changes);
    mgr().AddBoost(1, true, false);
    mgr().AddBoost(2, true, false);
    // The sum 2 + 5, not the product 10.
    EXPECT_EQ(mgr().totalMul, 7.0f);
    EXPECT_EQ(changes.count, 2);
    // An item only put in the backpack changes nothing.
    mgr().AddBoost(3, false, false);
    EXPECT_EQ(mgr().totalMul, 7.0f);
    EXPECT_EQ(mgr().GetInfo(3)->BoostBackpack(), 1);
    EXPECT_EQ(LocalSave::GetInt("BoostBackpack_3", -1), 1);
}

TEST_F(BoostsTest, ATimerEndingWhilePlayingDropsTheTotalWithinASecond) {
    mgr().Init();
    mgr().AddTime(BoostType::Boost_x2, 3);
    ASSERT_EQ(mgr().totalMul, 2.0f);
    // Listening starts after AddTime, so the change it caused is not counted and the count begins
    // at zero.
    MulChanges changes;
    Send::Listen<&MulChanges::On>(SendType::TotalBoostMulChange, &changes);
    // Leaves half a second of the 3-second timer, so nothing may have changed yet.
    Play(2.5f);
    EXPECT_EQ(mgr().totalMul, 2.0f);
    EXPECT_EQ(changes.count, 0);
    Play(1.6f);  // 0.5 s past the end, plus the one-second throttle at most
    EXPECT_EQ(mgr().totalMul, 1.0f);
    EXPECT_EQ(changes.count, 1);
    EXPECT_FALSE(mgr().GetTimer(BoostType::Boost_x2)->inUse);
}

// Keeps the values of the latest message and the number received. The initial type and multiple
// differ from what the test expects, so a message that never came cannot pass.
struct BoostTimeArgs {
    BoostType type = BoostType::Boost_x1000;
    int64_t left = 0;
    float multiple = 0;
    int count = 0;
    void On(const MsgArgs& a) {
        type = MsgArg<BoostType>(a, 0);
        left = MsgArg<int64_t>(a, 1);
        multiple = MsgArg<float>(a, 2);
        ++count;
    }
};

TEST_F(BoostsTest, RunningTimersReportTheSecondsLeftOnceASecond) {
    mgr().Init();
    mgr().AddBoost(3, true, false);
    BoostTimeArgs args;
    Send::Listen<&BoostTimeArgs::On>(SendType::BoostTime, &args);
    Play(5.0f);
    // Either count is accepted, because the once-a-second reports need not line up with the start
    // and end of the 5 seconds.
    EXPECT_GE(args.count, 4);
    EXPECT_LE(args.count, 5);
    EXPECT_EQ(args.type, BoostType::Boost_x10);
    EXPECT_EQ(args.multiple, 10.0f);
    // 100 seconds minus 5 played is 95; the last report may be up to a second old, hence the
    // tolerance.
    EXPECT_NEAR(static_cast<double>(args.left), 95.0, 1.0);
}

TEST_F(BoostsTest, UseTimeDicListsWhatEachTimerHadLeftSmallestFirst) {
    mgr().Init();
    mgr().AddBoost(1, false, false);  // held, never used: its timer never starts
    mgr().AddTime(BoostType::Boost_x2, 300);
    mgr().AddTime(BoostType::Boost_x10, 100);
    mgr().QuitGame();
    using Dic = std::vector<std::pair<float, int64_t>>;
    // Sorted by seconds left, not by multiplier or order of adding: x10 with 100 comes before x2
    // with 300. The unused x5 has no entry.
    EXPECT_EQ(mgr().GetUseTimeDic(), (Dic{{10.0f, 100}, {2.0f, 300}}));
    EXPECT_EQ(mgr().GetTimer(BoostType::Boost_x10)->GetChange(), 100);
    EXPECT_EQ(mgr().GetTimer(BoostType::Boost_x5)->GetChange(), 0);
}

TEST_F(BoostsTest, TimersSurviveARestartAndUnstampedOnesAreAbsent) {
    const int64_t now = Now();
    LocalSave::SetString("BoostTotalTime_Boost_x5", std::to_string(now + 500));  // no LastTime
    LocalSave::SetString("BoostTotalTime_Boost_x10", std::to_string(now + 50));
    LocalSave::SetString("BoostLastTime_Boost_x10", std::to_string(now - 100));
    LocalSave::SetString("BoostTotalTime_Boost_x2",
                         std::to_string(now - 10));  // ran out while closed
    LocalSave::SetString("BoostLastTime_Boost_x2", std::to_string(now - 400));
    mgr().Init();
    // 5 + 10; the x2 timer ended 10 seconds ago and adds nothing.
    EXPECT_EQ(mgr().totalMul, 15.0f);
    EXPECT_TRUE(mgr().GetTimer(BoostType::Boost_x5)->inUse);
    EXPECT_FALSE(mgr().GetTimer(BoostType::Boost_x2)->inUse);
    using Dic = std::vector<std::pair<float, int64_t>>;
    // Each entry is the end minus the last stamp: 50 + 100 = 150 for x10, and 400 - 10 = 390 for
    // x2, which is listed although it has run out. The x5 timer runs but has no last stamp, so it
    // is left out.
    EXPECT_EQ(mgr().GetUseTimeDic(), (Dic{{10.0f, 150}, {2.0f, 390}}));
}

TEST_F(BoostsTest, UsingMoreItemsThanHeldChangesNothing) {
    mgr().Init();
    mgr().GetInfo(2)->Use(1);
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "Not much boost_2"));
    // A refused use must leave the timer's end at 0, not merely log the error.
    EXPECT_EQ(mgr().GetTimer(BoostType::Boost_x5)->TotalTime(), 0);
    EXPECT_EQ(mgr().GetInfo(2)->BoostBackpack(), 0);
    EXPECT_EQ(mgr().totalMul, 1.0f);
}

}  // namespace
