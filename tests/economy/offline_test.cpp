// Offline earnings: the capped time away, the boosted walk, the factories' silent share
// and the offer of the offline window.
#include "economy/EconomyFixture.h"
#include "engine/prefs/Prefs.h"
#include "frame/TimeMgr.h"
#include "progression/boosts/BoostMgr.h"
#include "refdata/RefBoost.h"
#include "support/MsgRecorder.h"

// Plays absences by calling OnPause(true), moving the clock and calling OnPause(false), then
// checks the factories' coins, the stored OfflineDate and the times handed to the offline window.
// The stamp ties a pause to the return that pays for it. It is read at start-up, so tests with a
// stamp of their own write it before StartWithIncome. The boost tests skip the pause and ask
// CountBoostReward directly what an income brings over a given time.
class OfflineTest : public EconomyTest {
  protected:
    void StartWithIncome() {
        StandardWorld(2);
        StartEconomy();
        Unlock(1);   // 10 per second
        Unlock(11);  // 1e11 per second, in the same world
        // A recorder takes the window's place: an opening adds one entry with the seconds it was
        // given.
        offline().showWindow = [this](int64_t t) { windowTimes.push_back(t); };
    }
    static OfflineMgr& offline() { return OfflineMgr::Instance(); }
    static void AddBoostRow(int index, BoostType type, float multiple) {
        RefBoost r;
        r.Index = index;
        r.BoostType = type;
        r.Multiple = multiple;
        r.Time = 600;
        RefBoost::cacheMap.Set(index, r);
    }
    // A timer that had `left` seconds to run when the game lost focus.
    static void StoreTimer(const char* name, int64_t left) {
        const int64_t now = TimeMgr::Instance().GetTimeStamp(true);
        // Both values are points in time, not durations, and the second minus the first is what
        // was left. With left = 100 they are now - 10 and now + 90, and the full 100 s are still
        // paid.
        engine::Prefs::Get().SetString(std::string("BoostLastTime_") + name,
                                       std::to_string(now - 10));
        engine::Prefs::Get().SetString(std::string("BoostTotalTime_") + name,
                                       std::to_string(now - 10 + left));
    }
    std::vector<int64_t> windowTimes;
};

TEST_F(OfflineTest, BoostStretchesArePaidAtTheSumOfTheBoostsStillRunning) {
    AddBoostRow(1, BoostType::Boost_x2, 2.0f);
    AddBoostRow(2, BoostType::Boost_x4, 4.0f);
    // This boost has a row but no stored timer, so it must add nothing to the sums.
    AddBoostRow(3, BoostType::Boost_x10, 10.0f);
    StoreTimer("Boost_x2", 100);
    StoreTimer("Boost_x4", 300);
    BoostMgr::Instance().Init();
    struct Case {
        int64_t offTime;
        double total;
    };
    // x2 for 100 s and x4 for 300 s: 6 x 100, then 4 x 300, then 1 for the rest.
    const Case cases[] = {{1000, 2400},         {50, 300},   {100, 600},
                          {250, 600 + 4 * 150}, {400, 1800}, {0, 0}};
    // 1000 s split into 100 at 6, 300 at 4 and 600 at 1: 600 + 1200 + 600 = 2400. The x4 stretch
    // counts its 300 s from the end of the first stretch, so 400 s give 600 + 1200 = 1800.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(offline().CountBoostReward(1.0, c.offTime), c.total) << c.offTime;
    // Income scales the whole walk: 3 x 2400.
    EXPECT_DOUBLE_EQ(offline().CountBoostReward(3.0, 1000), 7200);
}

TEST_F(OfflineTest, WithoutBoostsTheTimeIsPaidAtIncome) {
    EXPECT_DOUBLE_EQ(offline().CountBoostReward(2.5, 300), 750);
}

TEST_F(OfflineTest, FirstLaunchPaysNothingAndStampsNow) {
    StartWithIncome();
    // Recording starts after start-up, so the single entry must come from the return itself.
    MsgRecorder rec({SendType::OfflineTimeGain});
    offline().OnPause(false);
    ASSERT_EQ(rec.log.size(), 1u);
    EXPECT_EQ(MsgRecorder::Signature(rec.log[0].args), "long");
    // The message goes out even when there is nothing to pay, carrying 0 seconds.
    EXPECT_EQ(MsgArg<int64_t>(rec.log[0].args, 0), 0);
    EXPECT_TRUE(windowTimes.empty());
    EXPECT_DOUBLE_EQ(Factory(1).Coin(), 0);
    EXPECT_EQ(engine::Prefs::Get().GetString("OfflineDate"),
              std::to_string(TimeMgr::Instance().GetTimeStamp(true)));
}

TEST_F(OfflineTest, TimeAwayIsCappedAndPaidOnce) {
    StartWithIncome();
    offline().OnPause(true);
    // Two hours are 7200 s, but the cap without skills is 300 s, so factory 1 gets 0.1 x 300 x 10
    // = 300.
    base::Clock::Advance(2 * 3600.0);
    offline().OnPause(false);
    // The share is the float 0.1 of the design.
    EXPECT_NEAR(Factory(1).Coin(), 0.1 * 300 * 10, 1e-4);
    // The float 0.1 is about 1.5e-9 too large. Over 300 x 1e11 that makes some 45,000 coins, hence
    // the wide tolerance.
    EXPECT_NEAR(Factory(2).Coin(), 0.1 * 300 * 1e11, 1e5);
    EXPECT_EQ(windowTimes, std::vector<int64_t>{300});
    // A second return with no pause in between: the first one must have used up the absence.
    offline().OnPause(false);
    EXPECT_NEAR(Factory(1).Coin(), 300.0, 1e-4) << "the same absence is not paid twice";
    EXPECT_EQ(windowTimes.size(), 1u);
}

TEST_F(OfflineTest, TheWindowOpensFromAMinuteAway) {
    StartWithIncome();
    struct Case {
        double away;
        bool window;
    };
    for (const Case& c : {Case{59, false}, Case{60, true}, Case{-600, false}}) {
        windowTimes.clear();
        // Coins pile up over the cases, so the pay of one case is a difference.
        const double before = Factory(1).Coin();
        offline().OnPause(true);
        base::Clock::Advance(c.away);
        offline().OnPause(false);
        EXPECT_EQ(!windowTimes.empty(), c.window) << c.away;
        // The one-minute limit is for the window only: 59 s away still bring 59 coins.
        if (c.away > 0) {
            EXPECT_NEAR(Factory(1).Coin() - before, 0.1 * c.away * 10, 1e-4) << c.away;
        } else {
            EXPECT_DOUBLE_EQ(Factory(1).Coin(), before) << "a clock set back pays nothing";
        }
    }
}

TEST_F(OfflineTest, StampsNoClockGivesAndAClockSetBackCountNoTimeAway) {
    struct Case {
        const char* name;
        const char* stored;  // "OfflineDate" at start-up; nullptr: the last pause, now
        double clockMove;    // seconds the clock moves before play resumes
    };
    const Case cases[] = {
        {"a stamp beyond any clock", "9223372036854775807", 600},
        {"a stamp before 1970", "-9223372036854775808", 600},
        {"the clock set back ten years", nullptr, -315360000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts every row from a fresh world, since the stamp is read only when the economy
        // starts.
        SetUp();
        windowTimes.clear();
        engine::Prefs::Get().SetString(
            "OfflineDate",
            c.stored ? c.stored : std::to_string(TimeMgr::Instance().GetTimeStamp(true)));
        StartWithIncome();
        base::Clock::Advance(c.clockMove);
        // Subtracting the smallest int64 from the present time would not fit in an int64, and a
        // stamp ahead of the clock would give a negative time. Both must end as 0.
        EXPECT_EQ(offline().CountOffTime(), 0) << "never negative, never an overflow";
        offline().OnPause(false);
        EXPECT_DOUBLE_EQ(Factory(1).Coin(), 0);
        EXPECT_TRUE(windowTimes.empty());
        // The return replaces the unusable stamp with the present time, so the next absence is
        // counted from a valid start.
        EXPECT_EQ(offline().OfflineDate(), TimeMgr::Instance().GetTimeStamp(true));
    }
}

TEST_F(OfflineTest, ManagerSkillsRaiseTheCapAndTheShare) {
    StartWithIncome();
    // The skill counts in minutes on top of the basic cap: 300 + 55 x 60 = 3600 s, well below the
    // five hours away.
    SetCeo(CEOSkillType::AwayTime, 55.0f);
    // A value of 1 adds the basic share once more, from 0.1 to 0.2.
    SetCeo(CEOSkillType::AwayProfit, 1.0f);
    offline().OnPause(true);
    base::Clock::Advance(5 * 3600.0);
    // Asking for the time does not use it up: the return below still pays for the full 3600 s.
    EXPECT_EQ(offline().CountOffTime(), 3600);
    EXPECT_FLOAT_EQ(offline().GetOffTimeRewardMul(), 0.2f);
    offline().OnPause(false);
    EXPECT_NEAR(Factory(1).Coin(), 3600 * 10 * 0.2, 1e-2);
}

TEST_F(OfflineTest, ADamagedStampCountsAsNeverPaused) {
    engine::Prefs::Get().SetString("OfflineDate", "12:30");
    StartWithIncome();
    EXPECT_EQ(offline().OfflineDate(), 0);
    // Text that is no number is logged as an error with the stored text, while a number out of
    // range gives a warning in the next test.
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "12:30 Error:"));
    offline().OnPause(false);
    EXPECT_DOUBLE_EQ(Factory(1).Coin(), 0);
}

// An earlier build stored INT64_MIN for a clock of NaN: the time away would overflow.
TEST_F(OfflineTest, AStampNoClockCanGiveCountsAsNeverPaused) {
    for (const char* stored : {"-9223372036854775808", "-5", "9223372036854775807"}) {
        SCOPED_TRACE(stored);
        EconomyTest::SetUp();
        engine::Prefs::Get().SetString("OfflineDate", stored);
        StartWithIncome();
        EXPECT_EQ(offline().OfflineDate(), 0);
        EXPECT_EQ(offline().CountOffTime(), 0);
        // The message names the stored value, so a warning from an earlier round cannot satisfy a
        // later one.
        EXPECT_TRUE(base::Log::Contains(base::LogLevel::Warning,
                                        std::string("OfflineDate holds ") + stored + ", using 0"));
        offline().OnPause(false);
        EXPECT_DOUBLE_EQ(Factory(1).Coin(), 0);
    }
}

TEST_F(OfflineTest, NothingHappensBeforeStartUp) {
    MsgRecorder rec({SendType::OfflineTimeGain});
    // The economy has not been started here, so the pause must not leave a stamp, and the return
    // must not send even a gain of 0.
    offline().OnPause(true);
    offline().OnPause(false);
    EXPECT_TRUE(rec.log.empty());
    EXPECT_FALSE(engine::Prefs::Get().HasKey("OfflineDate"));
}
