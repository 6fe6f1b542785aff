// Build timers (the building permit, running, finished), their skips, and prestige.
#include "economy/EconomyFixture.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Analytics.h"
#include "frame/TimeMgr.h"
#include "support/MsgRecorder.h"

using BuildTimerTest = EconomyTest;

namespace {
// Takes a floor from its permit to its opening, and later through prestige, on a clock the tests
// move themselves. The first Upgrade of a floor with a build time only stores a start stamp, in
// the floor and in the prefs; progress and skip price are worked out from that stamp and the
// clock. base::Clock::Advance moves the wall clock alone, while StepSeconds also runs the
// once-a-second check that acts on a finished timer. Tables and saved values go in before
// StartEconomy, which reads them.
int64_t Now() {
    return TimeMgr::Instance().GetTimeStamp(true);
}
}  // namespace

TEST_F(BuildTimerTest, AGroundFloorBuildsOnWallClockTimeAndOpensItselfForFree) {
    AddWorld(101, 1, 2);
    AddFactories(1, 1);
    AddFactories(2, 2, 1, 30.0f);
    AddSpeeds(1.0f);
    StartEconomy();
    FloorInfo& ground = Floor(11);
    CurrencyMgr::Instance().SetGold(1e13);
    ground.Upgrade(false, false, false);  // the permit
    EXPECT_EQ(ground.Lv(), 0);
    EXPECT_EQ(ground.StartUnlockTime(), Now());
    // The stamp is saved as decimal text under the factory and floor IDs, which lets a build go on
    // while the game is closed.
    EXPECT_EQ(engine::Prefs::Get().GetString("2_Floor_11_StartUnlockTime"), std::to_string(Now()));
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 1e13 - 4e12);
    // The price is 5 diamonds per whole minute left plus 5: 30 x 5 + 5 = 155. Half a minute later
    // 29.5 minutes are left, cut to 29, so 29 x 5 + 5 = 150.
    EXPECT_DOUBLE_EQ(ground.GetSkipCost(), 155) << "30 whole minutes left";
    base::Clock::Advance(30.0);
    EXPECT_DOUBLE_EQ(ground.GetSkipCost(), 150) << "during the first minute";
    // With the 30 seconds above this makes exactly 30 minutes; the steps that follow only have to
    // reach the next one-second check.
    base::Clock::Advance(29.5 * 60.0);  // the game was closed
    StepSeconds(1.1f);
    EXPECT_EQ(ground.Lv(), 1) << "finished timers of ground floors complete within a second";
    EXPECT_EQ(ground.StartUnlockTime(), 0);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 1e13 - 4e12) << "without a second charge";
}

TEST_F(BuildTimerTest, AnUpperFloorWaitsForTheOrdinaryUnlockAndIsChargedAgain) {
    AddWorld(101, 1, 1);
    AddFactories(1, 1, 1, 2.0f);
    AddSpeeds(1.0f);
    StartEconomy();
    Unlock(1);
    FloorInfo& f = Floor(2);
    // Enough for both charges of 4000: the permit leaves 6000 and the opening leaves 2000.
    CurrencyMgr::Instance().SetGold(10000);
    f.Upgrade(false, false, false);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 6000);
    MsgRecorder rec({SendType::FloorUpgrade});
    // One second short of the two-minute timer, so no message may have come yet. Three more
    // seconds reach 122, which leaves room for at least two checks.
    StepSeconds(119.0f);
    EXPECT_EQ(rec.Count(SendType::FloorUpgrade), 0u);
    StepSeconds(3.0f);
    EXPECT_EQ(f.Lv(), 0);
    EXPECT_GE(rec.Count(SendType::FloorUpgrade), 2u) << "repeated once a second";
    EXPECT_FALSE(MsgArg<bool>(rec.log.back().args, 2));
    f.Upgrade(false, false, false);
    EXPECT_EQ(f.Lv(), 1);
    EXPECT_EQ(f.StartUnlockTime(), 0);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), 2000);
}

TEST_F(BuildTimerTest, AClockSetBackPaysNothingAndTheTimerKeepsItsTimeLeft) {
    AddWorld(101, 1, 1);
    AddFactories(1, 1, 1, 10.0f);
    AddSpeeds(1.0f);
    StartEconomy();
    FloorInfo& f = Floor(1);
    f.Upgrade(false, false, false);
    base::Clock::Advance(-3600.0);
    EXPECT_FLOAT_EQ(f.GetUnlockTimeProgress(), 0.0f);
    // Ten minutes left cost 10 x 5 + 5 = 55. Counting the hour set back as time left would give 70
    // x 5 + 5 = 355.
    EXPECT_DOUBLE_EQ(f.GetSkipCost(), 55);
    // The running timer notices within a second and moves its start back with the clock,
    // so the ten minutes do not become an hour and ten.
    StepSeconds(5.0f);
    EXPECT_EQ(f.Lv(), 0);
    base::Clock::Advance(5 * 60.0);
    // The 5 stepped seconds and the 300 advanced make 305 of 600, about 0.508. The tolerance of
    // 0.002 is 1.2 seconds, room for the moment before the check notices the jump.
    EXPECT_NEAR(f.GetUnlockTimeProgress(), 0.5f + 5.0f / 600.0f, 2e-3);
}

TEST_F(BuildTimerTest, DamagedStartTimesCountAsNotStarted) {
    AddWorld(101, 1, 1);
    AddFactories(1, 1, 1, 10.0f);
    AddSpeeds(1.0f);
    // Written before StartEconomy so that loading meets it. Text that is no number gives 0, the
    // value of a floor without a timer, and the text itself goes to the log.
    engine::Prefs::Get().SetString("1_Floor_1_StartUnlockTime", "yesterday");
    StartEconomy();
    EXPECT_EQ(Floor(1).StartUnlockTime(), 0);
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error,
                                    "yesterday Error:Input string was not in a correct format."));
}

TEST_F(BuildTimerTest, SkipPricesAndSkips) {
    AddWorld(101, 1, 1);
    AddFactories(1, 1, 1, 30.0f);
    AddSpeeds(1.0f);
    StartEconomy();
    FloorInfo& ground = Floor(1);
    ground.Upgrade(false, false, false);
    base::Clock::Advance(19.5 * 60);
    EXPECT_DOUBLE_EQ(ground.GetSkipCost(), 55) << "10.5 minutes left";
    base::Clock::Advance(9.6 * 60);
    // No whole minute is left, so only the fixed 5 remains of the price.
    EXPECT_DOUBLE_EQ(ground.GetSkipCost(), 5) << "0.9 minutes left";
    EXPECT_FALSE(ground.CanSkipUnlockTime());
    // Exactly the price is enough, and the skip then takes the balance to 0.
    CurrencyMgr::Instance().SetDiamond(5);
    ASSERT_TRUE(ground.CanSkipUnlockTime());
    ground.SkipUnlockTime(false);
    EXPECT_EQ(ground.Lv(), 1);
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 0);

    // An ad skip of an upper floor only finishes the timer.
    FloorInfo& fourth = Floor(4);
    fourth.Upgrade(true, false, false);
    MsgRecorder rec({SendType::FloorUpgrade});
    fourth.SkipUnlockTime(true);
    EXPECT_EQ(fourth.Lv(), 0);
    // The skip moves the stamp back by the whole build time, 30 minutes or 1800 seconds, and
    // leaves the level alone. Progress then reads 1 and the one-second check treats the timer as
    // run out.
    EXPECT_EQ(fourth.StartUnlockTime(), Now() - 1800);
    EXPECT_FLOAT_EQ(fourth.GetUnlockTimeProgress(), 1.0f);
    // This first message comes from the skip itself, as no step has run since.
    ASSERT_EQ(rec.Count(SendType::FloorUpgrade), 1u);
    EXPECT_EQ(MsgRecorder::Signature(rec.log[0].args), "int,int,bool");
    StepSeconds(1.1f);
    EXPECT_EQ(rec.Count(SendType::FloorUpgrade), 2u) << "then once a second by the checks";
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 0) << "an ad skip is free";

    FloorInfo& fifth = Floor(5);
    fifth.SkipUnlockTime(false);
    EXPECT_EQ(fifth.StartUnlockTime(), 0) << "no timer, nothing to skip";
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Diamond(), 0);
}

TEST_F(BuildTimerTest, PrestigeCapsFollowTheLimitFlag) {
    StandardWorld(3);
    StartEconomy();
    struct Case {
        int floorID;
        bool limit;
        int prestige;
        bool max;
    };
    // With the limit on, the cap is the floor's position in its factory: 1 for floor 21, 3 for
    // floor 23, 10 for floor 30. With it off, floor 23 may pass 3 and the cap is 10 even for floor
    // 21.
    const Case cases[] = {{21, true, 0, false},  {21, true, 1, true},   {23, true, 2, false},
                          {23, true, 3, true},   {30, true, 9, false},  {30, true, 10, true},
                          {23, false, 3, false}, {23, false, 9, false}, {21, false, 10, true}};
    for (const Case& c : cases) {
        Flags().prestige_limit = c.limit;
        Floor(c.floorID).SetPrestigeLv(c.prestige);
        EXPECT_EQ(Floor(c.floorID).IsPrestigeMax(), c.max)
            << "floor " << c.floorID << " prestige " << c.prestige << " limit " << c.limit;
    }
}

TEST_F(BuildTimerTest, PrestigeReturnsTheFloorToLevelOneAtDoubleIncome) {
    StandardWorld(2);
    StartEconomy();
    // Floor 13 belongs to factory 2, so that factory is saved as the current one and InitData
    // reads it back before the floor is fetched.
    LocalSave::SetInt("CurFactoryID", 2);
    FactoryMgr::Instance().InitData();
    FloorInfo& f = Floor(13);
    f.SetLv(25);
    f.RefreshData();
    MsgRecorder rec({SendType::FloorUpgrade, SendType::FloorPrestigeUpgrade});
    f.PrestigeUpgrade();
    EXPECT_EQ(f.Lv(), 1);
    EXPECT_EQ(f.PrestigeLv(), 1);
    EXPECT_EQ(engine::Prefs::Get().GetInt("2_Floor_13_Prestige"), 1);
    EXPECT_EQ(engine::Prefs::Get().GetInt("2_Floor_13"), 1);
    EXPECT_DOUBLE_EQ(f.gain, 10e12 * 2);
    EXPECT_DOUBLE_EQ(f.GetUpgradeCost(), 4e13 * 2);
    // The comparison fixes the order as well as the number: the new level is announced before the
    // prestige.
    ASSERT_EQ(rec.Types(),
              (std::vector<SendType>{SendType::FloorUpgrade, SendType::FloorPrestigeUpgrade}));
    EXPECT_EQ(MsgRecorder::Signature(rec.log[1].args), "int,int");
    EXPECT_EQ(MsgArg<int>(rec.log[1].args, 1), 13);
    // The event name pads the floor to four digits and the prestige to three.
    EXPECT_EQ(engine::Analytics::Get().lastEventName(), "PrestigeUp:0013_001");
    // The flag raises the first prestige's factor from 2 to 6. The gain is a stored value, so
    // RefreshData has to work it out again.
    Flags().new_prestige_enable = true;
    f.RefreshData();
    EXPECT_DOUBLE_EQ(f.gain, 10e12 * 6);
}
