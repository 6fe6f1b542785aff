/*
 * These tests drive the frame-level services through simulated frames or a hand-set clock: delays,
 * the object pool, time stamps, the loading timer and the start-up sequence. RunFrames advances
 * the engine loop, so the results depend on how many frames have passed and how long each one is.
 * The start-up and focus tests fill the hook lists of GameWiring before creating Launch, and each
 * hook writes its name into a list. Comparing that list checks the order in which Launch,
 * GameStateMgr and the loop's focus events run the hooks.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "frame/BattleMgr.h"
#include "frame/GameStateMgr.h"
#include "frame/GameWiring.h"
#include "frame/Launch.h"
#include "frame/LoadingTimer.h"
#include "frame/ObjectPool.h"
#include "frame/TimeDelayCtrl.h"
#include "frame/TimeMgr.h"
#include "support/GameTest.h"

using FrameServices = GameTest;

TEST_F(FrameServices, DelayAddedFromACallbackGetsAFreshSlotAndItsFullWait) {
    std::vector<std::string> fired;
    TimeDelayCtrl& d = TimeDelayCtrl::Instance();
    d.AddDelay(0.5f, [&] {
        fired.push_back("first");
        // Added while the first delay is still running its callback, so its slot is not free yet
        // and the list grows to two.
        d.AddDelay(0.5f, [&] { fired.push_back("second"); });
    });
    RunFrames(30);  // 0.5 s
    EXPECT_EQ(fired, (std::vector<std::string>{"first"}));
    EXPECT_EQ(d.delayList().size(), 2u) << "the running slot was still taken";
    // One frame short of the second delay's 0.5 s, which counts from the moment it was added. The
    // two frames after that carry it past the end.
    RunFrames(29);
    EXPECT_EQ(fired.size(), 1u);
    RunFrames(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second"}));
    // Both earlier delays have fired by now, so this one takes over a free slot and the list stays
    // at two.
    d.AddDelay(1.0f, [&] { fired.push_back("reused"); });
    EXPECT_EQ(d.delayList().size(), 2u) << "free slots are reused";
}

TEST_F(FrameServices, StoppedDelayNeverFires) {
    bool fired = false;
    TimeDelayProxy* p = TimeDelayCtrl::Instance().AddDelay(0.1f, [&] { fired = true; });
    TimeDelayCtrl::Instance().StopDelay(p);
    // 20 frames are about 0.33 s, well past the 0.1 s the delay would have needed.
    RunFrames(20);
    EXPECT_FALSE(fired);
}

TEST_F(FrameServices, PoolHandsBackTheRecycledObjectAndMakesNewOnesWhenEmpty) {
    int built = 0;
    // The pool looks a template up as "Prefab/", the folder and the name, so this path has to
    // match the GetGO("Product", "Candy1_3") calls below.
    engine::Assets::RegisterTemplate("Prefab/Product/Candy1_3", [&] {
        ++built;
        auto n = engine::Node::CreateDetached("Candy1_3");
        engine::Node::Create("mesh", n.get());
        return n;
    });
    ObjectPool& pool = ObjectPool::Instance();
    pool.Init();
    engine::Node* parent = engine::Node::Create("Floor");
    engine::Node* a = pool.GetGO("Product", "Candy1_3", parent, true);
    EXPECT_EQ(a->name(), "Candy1_3(Clone)");
    EXPECT_EQ(a->parent(), parent);
    // Recycling switches the object off and moves it under the pool's own node, where it waits for
    // the next request of the same name.
    pool.Recycle(a, true);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), pool.PoolTrans());
    engine::Node* b = pool.GetGO("Product", "Candy1_3", parent, false);
    EXPECT_EQ(b, a) << "the very same object comes back";
    EXPECT_TRUE(b->activeInHierarchy());
    // b is still in use, so nothing is parked under this name. Three requests have then led to two
    // builds, because one was served from the parked list.
    engine::Node* c = pool.GetGO("Product", "Candy1_3", parent, false);
    EXPECT_NE(c, a) << "an empty parked list makes a new copy";
    EXPECT_EQ(built, 2);
    pool.Recycle(engine::Node::Create("Plain"), true);
    EXPECT_EQ(pool.ParkedCount("Plain"), 1u) << "objects never named by the pool park under their own name";
}

TEST_F(FrameServices, MissingTemplateIsLoggedAndStillGivesAnObject) {
    // The caller still gets a node when the template is unknown, so it need not handle null; the
    // log line is what reports the missing path. A null parent is accepted as well.
    engine::Node* n = ObjectPool::Instance().GetGO("Floor", "Floor_Missing", nullptr, true);
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "Failed Load_Prefab from Prefab/Floor/Floor_Missing"));
}

// Exact halves go to the even neighbour: 100.5 gives 100, while 101.5 gives 102. The flag selects
// whole seconds; without it the result is in milliseconds, and 1.0005 s is 1000.5 ms, which gives
// 1000.
TEST_F(FrameServices, TimeStampRoundsHalfToEven) {
    base::Clock::SetManual(100.5);
    EXPECT_EQ(TimeMgr::Instance().GetTimeStamp(true), 100);
    base::Clock::SetManual(101.5);
    EXPECT_EQ(TimeMgr::Instance().GetTimeStamp(true), 102);
    base::Clock::SetManual(1.0005);
    EXPECT_EQ(TimeMgr::Instance().GetTimeStamp(false), 1000);
}

// The loading screen: 3 s without a configuration, 1 s at least with one, never before the
// managers are ready.
TEST_F(FrameServices, LoadingTimerRules) {
    struct Case {
        float configAt;  // < 0: never
        float readyAt;
        float expectEnd;
    };
    // In order: no configuration, so the 3 s limit ends it; configuration at 0.4 s, held back to
    // the 1 s minimum; configuration at 2 s, past the minimum, so it ends at once; and managers
    // ready only at 4 s, which outweighs both times.
    for (const Case c : {Case{-1, 0, 3.0f}, Case{0.4f, 0, 1.0f}, Case{2.0f, 0, 2.0f}, Case{0.4f, 4.0f, 4.0f}}) {
        LoadingTimer t;
        t.Open();
        const float dt = 0.02f;
        float now = 0, ended = -1;
        bool configured = false;
        // Gives up after 500 ticks, which is 10 s. A timer that never ends then leaves -1 and
        // fails the comparison instead of hanging.
        for (int i = 0; i < 500 && ended < 0; ++i) {
            now += dt;
            // Adding 0.02f again and again does not land exactly on 0.4 or 2.0, so the small slack
            // keeps the event on its intended tick. The flag makes sure the configuration is
            // reported once.
            if (c.configAt >= 0 && !configured && now >= c.configAt - 1e-4f) {
                t.OnRefreshJson();
                configured = true;
            }
            if (t.Tick(dt, now >= c.readyAt - 1e-4f)) ended = now;
        }
        // The end is seen only at a tick, so the tolerance is one 0.02 s tick and a little more.
        EXPECT_NEAR(ended, c.expectEnd, 0.021f) << "config at " << c.configAt << ", ready at " << c.readyAt;
        EXPECT_TRUE(t.outTime);
    }
}

TEST_F(FrameServices, StartUpRunsTheWiredOrderThenSwitchesState) {
    std::vector<std::string> order;
    GameWiring& w = GameWiring::Instance();
    w.loadBasicTables = [&] { order.push_back("InitBasic"); };
    // The routine gives up one frame in the middle. The manager hooks must wait for "tables end",
    // which shows that start-up waits for the whole routine and not just for its start.
    w.loadTables = [&]() -> engine::Routine {
        order.push_back("tables start");
        co_await engine::NextFrame{};
        order.push_back("tables end");
    };
    // m is captured by value because the loop variable is gone by the time the hooks run; order is
    // captured by reference so that they all write to the same list.
    for (const char* m : {"ObjectPool", "BattleMgr", "CurrencyMgr", "FactoryMgr"})
        w.initLogic.push_back({m, [&order, m] { order.push_back(m); }});
    w.openWindow = [&](const std::string& name) { order.push_back("open " + name); };
    w.startBattle.push_back({"CameraCtrl", [&] { order.push_back("CameraCtrl.Init"); }});
    w.perFixedStep.push_back({"FactoryMgr", [&] { order.push_back("tick"); }});

    Launch& launch = Launch::Create();
    RunFrames(2);
    EXPECT_FALSE(launch.init) << "the tables take their frames";
    RunFrames(1);
    EXPECT_TRUE(launch.init);
    // No "tick" appears here although its hook is already wired: the fixed-step hooks do not run
    // during start-up, only after the switch to Main below.
    EXPECT_EQ(order, (std::vector<std::string>{"InitBasic", "open LoadingWindow", "tables start", "tables end",
                                               "ObjectPool", "BattleMgr", "CurrencyMgr", "FactoryMgr"}));
    order.clear();
    GameStateMgr::Instance().SwitchState(GameState::Main);
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);
    EXPECT_EQ(order, (std::vector<std::string>{"open MainWindow", "open TopDataWindow", "CameraCtrl.Init"}));
    order.clear();
    RunFrames(50, 0.02f);  // one second of 0.02 s fixed steps
    EXPECT_GE(order.size(), 50u);
    EXPECT_LE(order.size(), 51u) << "only the fraction carried over from earlier frames adds a step";
    EXPECT_EQ(std::count(order.begin(), order.end(), "tick"), static_cast<long>(order.size()));
    // Main is already the current state, so the second switch is reported as an error.
    GameStateMgr::Instance().SwitchState(GameState::Main);
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "The Same State, Please Check Code"));
}

TEST_F(FrameServices, FocusLossSavesInOrderAndFocusGainOnlyResumesOfflineTime) {
    std::vector<std::string> order;
    GameWiring& w = GameWiring::Instance();
    w.onPause = [&](bool pause) { order.push_back(pause ? "pause" : "resume"); };
    // The hooks run in the order they are pushed, so CloudSave comes after the others have saved.
    // Gaining focus again runs none of them.
    for (const char* s : {"FactoryMgr.SaveData", "BoostMgr.QuitGame", "AchievementMgr.SaveData", "CloudSave"})
        w.saveData.push_back({s, [&order, s] { order.push_back(s); }});
    Launch::Create();
    RunFrames(1);
    engine::Loop::Get().Focus(false);
    engine::Loop::Get().Focus(true);
    EXPECT_EQ(order, (std::vector<std::string>{"pause", "FactoryMgr.SaveData", "BoostMgr.QuitGame",
                                               "AchievementMgr.SaveData", "CloudSave", "resume"}));
}
