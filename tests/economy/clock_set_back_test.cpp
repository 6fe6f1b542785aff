// The wall clock set back ten years, while the game runs and while it is closed: no timer
// measured on the wall clock (a boost, a build timer, a farm cycle) has more time left than
// it was given, and each ends as soon as its own time is up.
#include <functional>
#include <string>

#include "economy/EconomyFixture.h"
#include "engine/core/Loop.h"
#include "farm/FarmMgr.h"
#include "frame/TimeMgr.h"
#include "progression/boosts/BoostMgr.h"
#include "refdata/RefBoost.h"
#include "refdata/RefFarm.h"

namespace {

constexpr double kTenYears = 10 * 365 * 86400.0;

class ClockSetBackTest : public EconomyTest {
  protected:
    // One factory whose floors take an hour to build, a one-hour x2 boost, a farm shed.
    void StartGame() {
        AddWorld(101, 1, 1);
        AddFactories(1, 1, 1, 60.0f);
        AddSpeeds(1.0f);
        RefBoost boost;
        boost.Index = 1;
        boost.BoostType = BoostType::Boost_x2;
        boost.Multiple = 2.0f;
        boost.Time = 3600;
        RefBoost::cacheMap.Set(1, boost);
        RefFarm shed;
        shed.Index = 1;
        shed.FarmID = 1;
        shed.GrindRate = 1.0f;
        shed.FarmType = FarmType::Area1;
        shed.MaxLv = 10;
        RefFarm::cacheMap.Set(1, shed);
        StartEconomy();
        BoostMgr::Instance().Init();
        FarmMgr::Instance().Init();
        CurrencyMgr::Instance().SetDiamond(100);
    }
    // The game running, one fixed step a frame: the economy's step and the boost count.
    static void Play(double seconds) {
        const float dt = engine::Time::kFixedStep;
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) {
            base::Clock::Advance(dt);
            engine::Loop::Get().RunFrame(dt);
            FactoryMgr::Instance().m_Update();
            BoostMgr::Instance().m_Update();
        }
        Shed().CheckProgress();  // the farm's panel looks once a second
    }
    static int64_t Now() { return TimeMgr::Instance().GetTimeStamp(true); }
    static FarmItemInfo& Shed() {
        return *FarmMgr::Instance().GetFramInfo(1)->GetAnimalInfo(FarmType::Area1);
    }
    static const BoostTimer& Boost() { return *BoostMgr::Instance().GetTimer(BoostType::Boost_x2); }
};

TEST_F(ClockSetBackTest, NoTimerOutlastsWhatItWasGiven) {
    struct Timer {
        const char* name;
        int64_t given;                   // seconds
        std::function<int64_t()> left;   // seconds its stamps still give it
        std::function<bool()> over;
    };
    const Timer timers[] = {
        {"the x2 boost", 3600, [] { return Boost().TotalTime() - Now(); },
         [] { return BoostMgr::Instance().totalMul == 1.0f; }},
        {"the build of floor 1", 3600, [] { return Floor(1).StartUnlockTime() + 3600 - Now(); },
         [] { return Floor(1).Lv() == 1; }},
        {"the farm cycle", 300, [] { return Shed().LastTime() + 300 - Now(); },
         [] { return Shed().CheckProgress() == 1.0f; }},
    };
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "set back while the game was closed" : "set back while it runs");
        SetUp();
        StartGame();
        BoostMgr::Instance().AddBoost(1, true, false);
        Floor(1).Upgrade(true, false, false);  // the build starts
        FactoryMgr::Instance().secondIncome = 10;
        Shed().Upgrade();  // the cycle starts
        Play(1200);
        Shed().Collect(Shed().CheckProgress());  // a new cycle, 20 minutes in
        Play(120);
        // 38 minutes of boost and build left, 3 of the farm cycle.
        if (closed) {
            BoostMgr::Instance().QuitGame();
            OfflineMgr::Instance().OnPause(true);
            base::Clock::Advance(-kTenYears);
            // The next start reads every timer afresh.
            BoostMgr::Instance().Init();
            FactoryMgr::Instance().ResetAll();
            FarmMgr::Instance().Init();
            OfflineMgr::Instance().Init();
            OfflineMgr::Instance().OnPause(false);
            EXPECT_DOUBLE_EQ(Factory(1).Coin(), 0) << "no time away";
        } else {
            base::Clock::Advance(-kTenYears);
        }
        Play(2);
        for (const Timer& t : timers) {
            SCOPED_TRACE(t.name);
            EXPECT_LE(t.left(), t.given);
            EXPECT_GT(t.left(), 0);
            EXPECT_FALSE(t.over());
        }
        // While it runs the watch keeps the very time each had left.
        if (!closed) {
            EXPECT_NEAR(static_cast<double>(timers[0].left()), 38 * 60 - 2, 2);
            EXPECT_NEAR(static_cast<double>(timers[1].left()), 38 * 60 - 2, 2);
            EXPECT_NEAR(static_cast<double>(timers[2].left()), 3 * 60 - 2, 2);
        }
        Play(3600);
        for (const Timer& t : timers) {
            SCOPED_TRACE(t.name);
            EXPECT_TRUE(t.over()) << "an hour later every timer is done";
        }
    }
}

}  // namespace
