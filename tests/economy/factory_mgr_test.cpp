// The factory and world manager: start-up, navigation, worlds, auto-collect and the speed
// boost, saving pending balances.
#include "economy/EconomyFixture.h"
#include "engine/prefs/Prefs.h"
#include "progression/research/UpgradeMgr.h"
#include "refdata/RefUpgrade.h"
#include "support/MsgRecorder.h"

// Checks the manager through its saved keys, its public totals and the messages it sends. Each
// test fills the reference tables, calls StartEconomy, then acts through direct calls or through
// messages such as OpenBoost, and reads the outcome back from the manager, the prefs and a
// recorder. Ten floors make a factory, so floor 11 is the ground floor of factory 2. Timed effects
// run on game steps, and SecondsUntil measures them by counting steps up to a limit set above the
// expected time, so an effect that never ends fails the check instead of hanging.
class FactoryMgrTest : public EconomyTest {
  protected:
    // Steps until pred holds; the game time that took.
    template <typename P>
    static float SecondsUntil(P pred, float limit) {
        // Time is the step count times the step length, not a running float sum, so a long wait
        // gathers no rounding error. A condition that already holds gives 0.
        int steps = 0;
        while (!pred() && steps * engine::Time::kFixedStep < limit) {
            Steps(1);
            ++steps;
        }
        return steps * engine::Time::kFixedStep;
    }
};

TEST_F(FactoryMgrTest, AFreshGameStartsInTheFirstWorldAndAnnouncesItBeforeBuilding) {
    AddWorld(101, 1, 5);
    AddWorld(102, 6, 10);
    AddFactories(1, 10);
    AddSpeeds(1.0f);
    // A value the manager cannot produce here: reading 0 afterwards proves that the listener ran
    // and that it ran before any factory existed.
    size_t factoriesAtWorldChange = 99;
    struct Probe {
        size_t* seen;
        void On(const MsgArgs& a) {
            EXPECT_EQ(MsgRecorder::Signature(a), "int");
            EXPECT_EQ(MsgArg<int>(a, 0), 101);
            *seen = FactoryMgr::Instance().factoryDic.size();
        }
    } probe{&factoriesAtWorldChange};
    // The listener has to be in place before StartEconomy, which sends the message. The probe
    // lives on this test's stack, so it is taken off the list before the test ends.
    Send::Listen<&Probe::On>(SendType::WorldChange, &probe);
    StartEconomy();
    EXPECT_EQ(factoriesAtWorldChange, 0u);
    FactoryMgr& m = FactoryMgr::Instance();
    EXPECT_EQ(m.CurWorldID(), 101);
    EXPECT_EQ(engine::Prefs::Get().GetInt("CurWorldID"), 101);
    EXPECT_EQ(m.CurFactoryID(), 1);
    // The factories of both worlds are built, not just the five of the current one.
    EXPECT_EQ(m.factoryDic.size(), 10u);
    EXPECT_TRUE(m.HasPortal());
    Send::Unlisten<&Probe::On>(SendType::WorldChange, &probe);
}

TEST_F(FactoryMgrTest, NavigationArrows) {
    StandardWorld(5);
    StartEconomy();
    FactoryMgr& m = FactoryMgr::Instance();
    struct Case {
        int cur;
        bool right;
        int expected;
    };
    Unlock(1);
    Unlock(21);
    // 0 means no arrow. Going right needs an open floor in the current factory: 1 and 3 have one,
    // 2 has none. Going left asks for nothing but a factory to go to, so 5 leads back to 4 though
    // neither is open.
    const Case cases[] = {{1, true, 2},  {2, true, 0},  {3, true, 4}, {5, true, 0},
                          {1, false, 0}, {2, false, 1}, {5, false, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(m.GetNextID(c.cur, c.right), c.expected) << c.cur << " " << c.right;
    // Opens the ground floor of factory 5, which leaves the end of the world as the only reason
    // for having no right arrow.
    Unlock(41);
    EXPECT_EQ(m.GetNextID(5, true), 0) << "the world ends at factory 5";
}

TEST_F(FactoryMgrTest, NextWorldMovesToItsFirstFactoryAndAnnouncesBoth) {
    AddWorld(101, 1, 5);
    AddWorld(102, 6, 10);
    AddFactories(1, 10);
    AddSpeeds(1.0f);
    StartEconomy();
    MsgRecorder rec({SendType::FactoryChange, SendType::WorldChange});
    FactoryMgr::Instance().NextWorld();
    // The factory change comes first and carries nothing; the world change follows with the new
    // world and its first factory. The announcement at start-up carries the world alone.
    ASSERT_EQ(rec.Types(), (std::vector<SendType>{SendType::FactoryChange, SendType::WorldChange}));
    EXPECT_TRUE(rec.log[0].args.empty());
    EXPECT_EQ(MsgRecorder::Signature(rec.log[1].args), "int,int");
    EXPECT_EQ(MsgArg<int>(rec.log[1].args, 0), 102);
    EXPECT_EQ(MsgArg<int>(rec.log[1].args, 1), 6);
    EXPECT_EQ(engine::Prefs::Get().GetInt("CurWorldID"), 102);
    EXPECT_EQ(engine::Prefs::Get().GetInt("CurFactoryID"), 6);
    EXPECT_FALSE(FactoryMgr::Instance().IsThisWorld(5));
    EXPECT_TRUE(FactoryMgr::Instance().IsThisWorld(6));
}

TEST_F(FactoryMgrTest, WorldLookupsAndPortal) {
    AddWorld(101, 1, 5);
    AddWorld(105, 6, 10);
    // Factories 11 and 12 lie beyond both world rows, which end at 10.
    AddFactories(1, 12);
    AddSpeeds(1.0f);
    StartEconomy();
    FactoryMgr& m = FactoryMgr::Instance();
    EXPECT_EQ(m.GetWorldID(1), 101);
    EXPECT_EQ(m.GetWorldID(5), 101);
    EXPECT_EQ(m.GetWorldID(6), 105);
    EXPECT_EQ(m.GetWorldID(12), 105) << "past the last row: the last world";
    LocalSave::SetInt("CurWorldID", 105);
    m.InitData();
    EXPECT_FALSE(m.HasPortal()) << "no portal from 105 on";
    // World 104 has no row. Its number is below 105, so it is the missing row that rules out the
    // portal here.
    LocalSave::SetInt("CurWorldID", 104);
    m.InitData();
    EXPECT_EQ(m.refWorld, nullptr);
    EXPECT_FALSE(m.HasPortal());
    EXPECT_TRUE(m.IsThisWorld(1) && m.IsThisWorld(12))
        << "without a world row every factory counts";
}

TEST_F(FactoryMgrTest, StarSteps) {
    struct Case {
        int lv, count, pre, next;
    };
    // The steps are levels 1, 5, 10, 15 and 25. The result counts those reached, pre is the last
    // of them and next the one to come: level 12 has passed 1, 5 and 10, giving 3, 10 and 15.
    // Before the first step pre is 0, and at the last one next stays at 25.
    const Case cases[] = {{0, 0, 0, 1},    {1, 1, 1, 5},    {4, 1, 1, 5},   {5, 2, 5, 10},
                          {12, 3, 10, 15}, {24, 4, 15, 25}, {25, 5, 25, 25}};
    for (const Case& c : cases) {
        // Neither -1 is a possible answer, so an output left unwritten would show.
        int pre = -1, next = -1;
        EXPECT_EQ(FactoryMgr::GetStepLv(c.lv, pre, next), c.count) << c.lv;
        EXPECT_EQ(pre, c.pre) << c.lv;
        EXPECT_EQ(next, c.next) << c.lv;
    }
}

TEST_F(FactoryMgrTest, AutoCollectEmptiesTheWorldEverySecondForItsDuration) {
    AddWorld(101, 1, 3);
    AddWorld(102, 4, 4);
    AddFactories(1, 4);
    AddSpeeds(1.0f);
    // Five minutes of auto-collect research that counts in every world.
    RefUpgrade row;
    row.Index = 7;
    row.WorldID = 0;
    row.UpgradeType = UpgradeType::Common;
    row.ProfitType = ProfitType::AutoCollectTime;
    row.Profit = 1.0f;
    row.Max = 10;
    RefUpgrade::cacheMap.Set(7, row);
    // Five levels at a profit of 1 minute each make the 300 seconds expected below. The level is
    // saved before Init, which loads it.
    engine::Prefs::Get().SetInt("7_UpgradeLv", 5);
    UpgradeMgr::Instance().Init();
    StartEconomy();
    FactoryMgr& m = FactoryMgr::Instance();
    EXPECT_FLOAT_EQ(m.extraAutoTime, 300.0f);
    // Factory 4 stands in world 102, so its 100 has to stay where it is.
    for (int f = 1; f <= 4; ++f) Factory(f).AddCoin(100);
    MsgRecorder rec({SendType::AutoCollectOpen, SendType::FactoryCoinChange});
    Send::SendMsg(SendType::OpenAutoCollect);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 300)
        << "the three factories of the world at once";
    EXPECT_DOUBLE_EQ(Factory(4).Coin(), 100);
    EXPECT_TRUE(MsgArg<bool>(rec.Last(SendType::AutoCollectOpen)->args, 0));
    Factory(2).AddCoin(50);
    StepSeconds(1.02f);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 350) << "and again every second";
    // 900 seconds less the 1.02 already run leave 898.98, and the fraction is dropped.
    EXPECT_EQ(m.GetTime(FlyRewardType::AutoCollect), 898);
    // The timer counts game time in float steps; it runs 600 s plus 300 s of research.
    const float ran = 1.02f + SecondsUntil([&] { return !m.autoCollect; }, 1000.0f);
    EXPECT_NEAR(ran, 900.0f, 1.0f);
    EXPECT_FALSE(MsgArg<bool>(rec.Last(SendType::AutoCollectOpen)->args, 0));
    // One message for opening and one for closing; the collections in between send none of this
    // type.
    EXPECT_EQ(rec.Count(SendType::AutoCollectOpen), 2u);
}

TEST_F(FactoryMgrTest, OpeningTheBoostAgainRestartsItsFullDuration) {
    StandardWorld(1);
    StartEconomy();
    FactoryMgr& m = FactoryMgr::Instance();
    MsgRecorder rec({SendType::SpeedBoostOpen});
    Send::SendMsg(SendType::OpenBoost);
    StepSeconds(250.0f);
    Send::SendMsg(SendType::OpenBoost);
    // The second opening neither adds to the 50 seconds left, which would give 350, nor is
    // ignored.
    EXPECT_EQ(m.GetTime(FlyRewardType::Boost), 300);
    EXPECT_NEAR(SecondsUntil([&] { return !m.boostOpen; }, 400.0f), 300.0f, 0.5f)
        << "a full 300 s again";
    // Two openings and one end: the run that was replaced sends no end of its own.
    ASSERT_EQ(rec.log.size(), 3u);
    EXPECT_EQ(MsgRecorder::Signature(rec.log[2].args), "bool");
    EXPECT_FALSE(MsgArg<bool>(rec.log[2].args, 0));
    EXPECT_EQ(m.GetTime(FlyRewardType::Coin), 0);
}

TEST_F(FactoryMgrTest, PendingBalancesRoundWhenSavedAndCollected) {
    StandardWorld(2);
    StartEconomy();
    // Both amounts lie exactly halfway and go to the even neighbour: 12.5 becomes 12 and 13.5
    // becomes 14. Saving rounds the balance in memory too, not just the text.
    Factory(1).AddCoin(12.5);
    Factory(2).AddCoin(13.5);
    FactoryMgr::Instance().SaveData();
    EXPECT_DOUBLE_EQ(Factory(1).Coin(), 12);
    EXPECT_EQ(engine::Prefs::Get().GetString("Factory1_Coin"), "12");
    EXPECT_EQ(engine::Prefs::Get().GetString("Factory2_Coin"), "14");
    MsgRecorder rec({SendType::GoldChange});
    Factory(1).SetCoin(0);
    Factory(1).CollectCoin();
    ASSERT_EQ(rec.log.size(), 1u) << "collecting nothing still announces a change of 0";
    EXPECT_DOUBLE_EQ(MsgArg<double>(rec.log[0].args, 0), 0.0);
    EXPECT_EQ(engine::Prefs::Get().GetString("Factory1_Coin"), "0");
    engine::Prefs::Get().SetString("Factory2_Coin", "garbage");
    // A second object for the same factory reads the saved text afresh; a balance that cannot be
    // read counts as 0.
    FactoryInfo fresh(2);
    EXPECT_DOUBLE_EQ(fresh.Coin(), 0);
}

TEST_F(FactoryMgrTest, LastFloorOfAFactory) {
    StandardWorld(1);
    StartEconomy();
    FactoryInfo& f = Factory(1);
    // With true the call gives the highest open floor, with false the first one still locked. Each
    // gives null when there is no such floor: true before the first unlock, false once all ten are
    // open.
    EXPECT_EQ(f.GetLastFloor(true), nullptr);
    EXPECT_EQ(f.GetLastFloor(false)->FloorID(), 1);
    for (int id = 1; id <= 4; ++id) Unlock(id);
    EXPECT_EQ(f.GetLastFloor(false)->FloorID(), 5);
    EXPECT_EQ(f.GetLastFloor(true)->FloorID(), 4);
    for (int id = 5; id <= 10; ++id) Unlock(id);
    EXPECT_EQ(f.GetLastFloor(false), nullptr);
    EXPECT_EQ(f.GetLastFloor(true)->FloorID(), 10);
    EXPECT_TRUE(f.IsFinished());
}

// The income totals: a level-up recomputes its factory and the sum; the speed boost
// changes no total by itself and reaches every factory's total at the next recomputation.
TEST_F(FactoryMgrTest, IncomeTotalsFollowLevelUpsAndTakeTheBoostAtTheNextRecomputation) {
    StandardWorld(2);
    StartEconomy();
    Unlock(1);
    Unlock(11);
    FactoryMgr& m = FactoryMgr::Instance();
    // Floor 1 earns 10 and floor 11 earns 1e11 a second. A double holds this sum exactly, so the
    // small share still shows in the total.
    EXPECT_DOUBLE_EQ(m.secondIncome, 10 + 1e11);
    Floor(1).Upgrade(true, false, false);  // 17 a product
    EXPECT_DOUBLE_EQ(Factory(1).secondIncome, 17);
    EXPECT_DOUBLE_EQ(m.secondIncome, 17 + 1e11);

    Send::SendMsg(SendType::OpenBoost);
    EXPECT_DOUBLE_EQ(m.secondIncome, 17 + 1e11) << "the boost alone recomputes nothing";
    Floor(1).Upgrade(true, false, false);  // 24 a product
    // Level 3 earns 24, doubled by the boost to 48. The same pass takes factory 2 from 1e11 to
    // 2e11 although none of its floors changed.
    EXPECT_DOUBLE_EQ(Factory(1).secondIncome, 48);
    EXPECT_DOUBLE_EQ(Factory(2).secondIncome, 2e11) << "the other factory takes the boost too";
    EXPECT_DOUBLE_EQ(m.secondIncome, 48 + 2e11);

    // boostTime counts up towards 300, so one more step passes the end without 300 seconds of
    // stepping.
    m.boostTime = 299.99f;  // the boost ends with the next step
    Steps(1);
    ASSERT_FALSE(m.boostOpen);
    // Levelling a floor of factory 2 also takes the ended boost out of factory 1, from 48 back to
    // 24.
    Floor(11).Upgrade(true, false, false);
    EXPECT_DOUBLE_EQ(Factory(1).secondIncome, 24);
    EXPECT_DOUBLE_EQ(Factory(2).secondIncome, 1.7e11);
    EXPECT_DOUBLE_EQ(m.secondIncome, 24 + 1.7e11);
}
