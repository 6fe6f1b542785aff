// The farm model: prices, unlocking by world, the production cycle, collecting and the
// income growth of each purchase.
#include <string>

#include "base/Log.h"
#include "base/NetFormat.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "farm/FarmMgr.h"
#include "frame/LocalSave.h"
#include "frame/TimeMgr.h"
#include "refdata/RefFarm.h"
#include "support/GameTest.h"
#include "support/MsgRecorder.h"

namespace {

// Drives the farm model through a purchase, a production cycle and a restart, using a table of
// three areas in farm 1. SetUp fills the table and gives 1000 diamonds but leaves FarmMgr::Init to
// each test, because Init builds the buildings from the table rows and the values in LocalSave.
// Rows and saved values therefore have to be in place before it. The factories' income is set by
// hand and production time passes by moving the clock, so each payment can be worked out exactly.
class FarmTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        AddBuilding(1, 1, 2.5f, FarmType::Area1);
        AddBuilding(2, 1, 4.0f, FarmType::Area2);
        AddBuilding(3, 1, 6.0f, FarmType::Area3);
        CurrencyMgr::Instance().Init();
        CurrencyMgr::Instance().SetDiamond(1000);
    }
    static void AddBuilding(int index, int farm, float grindRate, FarmType type, int maxLv = 10) {
        RefFarm r;
        r.Index = index;
        r.FarmID = farm;
        r.GrindRate = grindRate;
        r.FarmType = type;
        r.MaxLv = maxLv;
        RefFarm::cacheMap.Set(index, r);
    }
    // Dereferences both lookups unchecked, so FarmMgr::Init must have run with a row for this area
    // in farm 1. Tests that call Init again fetch the building anew instead of keeping an earlier
    // reference.
    static FarmItemInfo& Building(FarmType t) {
        return *FarmMgr::Instance().GetFramInfo(1)->GetAnimalInfo(t);
    }
    static void SetIncome(double v) { FactoryMgr::Instance().secondIncome = v; }
    static int64_t Now() { return TimeMgr::Instance().GetTimeStamp(true); }
    static double Gold() { return CurrencyMgr::Instance().Gold(); }
};

TEST_F(FarmTest, PricesAndLimits) {
    FarmMgr::Instance().Init();
    FarmItemInfo& shed = Building(FarmType::Area1);
    EXPECT_EQ(shed.GetCost(), 5.0) << "the first purchase costs GrindRate x 2";
    SetIncome(1);
    shed.Upgrade();
    shed.Upgrade();
    EXPECT_EQ(shed.GetCost(), 7.0) << "level n to n + 1 costs GrindRate x 2 + n";
    // The two purchases cost 2.5 x 2 = 5 and then 5 + 1 = 6.
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 1000 - 5 - 6);
    // The save key starts with the farm's id; the second number is the row's Index, not its area,
    // as row 4 of farm 2 shows below.
    EXPECT_EQ(LocalSave::GetInt("1_FarmAnimal_1_Lv"), 2);

    // Exactly the price is enough; one diamond less is not.
    CurrencyMgr::Instance().SetDiamond(7);
    EXPECT_TRUE(shed.CanUpgrade());
    CurrencyMgr::Instance().SetDiamond(6);
    EXPECT_FALSE(shed.CanUpgrade());

    AddBuilding(4, 2, 1.0f, FarmType::Area1, 2);
    FarmMgr::Instance().Init();
    FarmItemInfo& small = *FarmMgr::Instance().GetFramInfo(2)->GetAnimalInfo(FarmType::Area1);
    EXPECT_FALSE(small.IsMax());
    // Init has already read the saves, so the new level counts only once ResetAll reads it again.
    // Level 2 equals this row's MaxLv.
    LocalSave::SetInt("2_FarmAnimal_4_Lv", 2);
    small.ResetAll();
    EXPECT_TRUE(small.IsMax());
}

TEST_F(FarmTest, BuildingsOpenWithTheWorlds) {
    struct Case {
        int world;
        bool open1, open2, open3;
    };
    for (const Case& c :
         {Case{101, true, true, false}, Case{102, true, true, true}, Case{0, true, false, false}}) {
        SCOPED_TRACE(c.world);
        FactoryMgr::Instance().SetCurWorldID(c.world);
        FarmMgr::Instance().Init();
        EXPECT_EQ(Building(FarmType::Area1).CanUnlock(), c.open1);
        EXPECT_EQ(Building(FarmType::Area2).CanUnlock(), c.open2);
        EXPECT_EQ(Building(FarmType::Area3).CanUnlock(), c.open3);
    }
    // The badge: an open building that can be paid for.
    FactoryMgr::Instance().SetCurWorldID(0);
    // World 0 opens only the first area, whose price is 5, so 4 diamonds fall one short.
    CurrencyMgr::Instance().SetDiamond(4);
    EXPECT_FALSE(FarmMgr::Instance().CanUnlockOrUpgrade());
    CurrencyMgr::Instance().SetDiamond(5);
    EXPECT_TRUE(FarmMgr::Instance().CanUnlockOrUpgrade());
}

TEST_F(FarmTest, TheFirstPurchaseTakesTheFactoryIncome) {
    FarmMgr::Instance().Init();
    FarmItemInfo& shed = Building(FarmType::Area1);
    // Three decimals on purpose: the building keeps the income rounded to two, both in memory and
    // in the save.
    SetIncome(123.456);
    MsgRecorder rec({SendType::FarmItemUpgrade});
    shed.Upgrade();
    EXPECT_EQ(shed.Lv(), 1);
    EXPECT_DOUBLE_EQ(shed.Income(), 123.46);
    EXPECT_EQ(LocalSave::GetString("1_FarmAnimal_1_Cash"), "123.46");
    EXPECT_EQ(shed.LastTime(), Now()) << "production starts";
    EXPECT_EQ(LocalSave::GetString("1_FarmAnimal_1_LastTime"), std::to_string(Now()));
    EXPECT_NEAR(shed.GetIncome(), 123.46 * 300 * 1.8, 0.01);
    ASSERT_EQ(rec.Count(SendType::FarmItemUpgrade), 1u);
    EXPECT_EQ(MsgRecorder::Signature(rec.log[0].args), "int,int");
    EXPECT_EQ(MsgArg<int>(rec.log[0].args, 1), 1);

    // The stored values come back on the next start.
    FarmMgr::Instance().Init();
    EXPECT_DOUBLE_EQ(Building(FarmType::Area1).Income(), 123.46);
    EXPECT_EQ(Building(FarmType::Area1).Lv(), 1);
}

TEST_F(FarmTest, IncomeGrowthRule) {
    struct Case {
        const char* name;
        double base;    // income base before the upgrade
        double income;  // factories' income per second
        double expected;
    };
    // Below 1.5 times the factories' income the base grows by half (149 to 223.5); from 1.5 times
    // on it grows by a tenth (150 to 165). A base far behind takes the factories' income instead:
    // 100 against 300 gives 300, not 150.
    const Case cases[] = {
        {"equal to the factories", 100, 100, 150},
        {"just below 1.5 times", 149, 100, 223.5},
        {"1.5 times", 150, 100, 165},
        {"twice the factories", 200, 100, 220},
        {"ten times", 1000, 100, 1100},
        {"overtaken by the factories", 100, 300, 300},
        {"factories earn nothing", 80, 0, 88},
        {"no base and no income", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A saved level of 1 makes the upgrade below a repeat purchase, so the growth rule applies
        // to the stored base. Each round costs 6 diamonds, 48 for all eight, well within the 1000
        // from SetUp.
        LocalSave::SetInt("1_FarmAnimal_1_Lv", 1);
        LocalSave::SetString("1_FarmAnimal_1_Cash", base::FormatNumber(c.base, "0.00"));
        LocalSave::SetString("1_FarmAnimal_1_LastTime",
                             std::to_string(Now()));  // nothing to collect
        FarmMgr::Instance().Init();
        SetIncome(c.income);
        Building(FarmType::Area1).Upgrade();
        EXPECT_NEAR(Building(FarmType::Area1).Income(), c.expected, 0.005);
    }
}

TEST_F(FarmTest, AStoredIncomeNoPurchaseCouldGivePaysNothingAndTheCashStaysSound) {
    struct Case {
        const char* stored;
        double income;  // what the building earns per second afterwards
    };
    // Words for non-finite numbers, a negative and a value too large for a double all read as 0.
    // The last row is the control that must still pay.
    const Case cases[] = {{"NaN", 0},   {"Infinity", 0}, {"-Infinity", 0},
                          {"-40", 0},   {"1e999", 0},    {"12.50", 12.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Drops the previous round's warnings, so the check below sees only this round's.
        base::Log::Clear();
        LocalSave::SetInt("1_FarmAnimal_1_Lv", 1);
        LocalSave::SetString("1_FarmAnimal_1_Cash", c.stored);
        LocalSave::SetString("1_FarmAnimal_1_LastTime", std::to_string(Now() - 300));  // full
        CurrencyMgr::Instance().SetGold(1000);
        FarmMgr::Instance().Init();
        FarmItemInfo& shed = Building(FarmType::Area1);
        EXPECT_DOUBLE_EQ(shed.Income(), c.income);
        EXPECT_EQ(base::Log::Contains("1_FarmAnimal_1_Cash"), c.income == 0);
        shed.Collect(shed.CheckProgress());
        // The control row pays 12.5 x 300 x 1.8 = 6750 on top of the 1000; the others add nothing.
        const double expected = 1000 + c.income * 300 * 1.8;
        EXPECT_DOUBLE_EQ(Gold(), expected);
        // The next start reads the balance back as it was left.
        CurrencyMgr::Instance().InitData();
        EXPECT_DOUBLE_EQ(Gold(), expected);
    }
}

TEST_F(FarmTest, CollectingPaysTheFilledShareOfACycle) {
    FarmMgr::Instance().Init();
    FarmItemInfo& shed = Building(FarmType::Area1);
    EXPECT_EQ(shed.CheckProgress(), 0.0f) << "never started";
    SetIncome(10);
    shed.Upgrade();
    const double full = shed.GetIncome();
    EXPECT_NEAR(full, 5400, 0.01);

    // 60 of the cycle's 300 seconds fill a fifth of it, worth 1080 of the 5400.
    RunSeconds(60);
    EXPECT_NEAR(shed.CheckProgress(), 0.2f, 1e-3);
    shed.Collect(shed.CheckProgress());
    EXPECT_NEAR(Gold(), full * 0.2, 0.51) << "20 % of a full cycle";
    EXPECT_EQ(shed.CheckProgress(), 0.0f) << "a new cycle starts";

    base::Clock::Advance(3600);  // an hour away: one full cycle at most
    EXPECT_EQ(shed.CheckProgress(), 1.0f);
    // The balance still holds the first payment, so only the difference is compared.
    const double before = Gold();
    shed.Collect(shed.CheckProgress());
    EXPECT_NEAR(Gold() - before, full, 0.51);
}

TEST_F(FarmTest, UpgradingMidCycleCollectsFirstAtTheOldPrice) {
    FarmMgr::Instance().Init();
    FarmItemInfo& shed = Building(FarmType::Area1);
    SetIncome(10);
    shed.Upgrade();
    // Read after the first purchase, so the later difference is the second price alone.
    const double diamonds = CurrencyMgr::Instance().Diamond();
    base::Clock::Advance(150);  // half a cycle
    shed.Upgrade();
    // Collecting has to come before the income grows: half a cycle at 10 pays 2700, while at the
    // new 15 it would pay 4050.
    EXPECT_NEAR(Gold(), 10 * 300 * 1.8 * 0.5, 0.51) << "paid at the old income";
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), diamonds - 6) << "the price of level 1";
    EXPECT_DOUBLE_EQ(shed.Income(), 15);
    // The cycle restarts with the upgrade, so the half just paid is not counted again.
    EXPECT_EQ(shed.LastTime(), Now());
}

TEST_F(FarmTest, TheTableBuildsOneBuildingPerArea) {
    // Row 9 claims the area that row 2 already holds in the same farm.
    AddBuilding(9, 1, 1.0f, FarmType::Area2);
    LocalSave::SetString("1_FarmAnimal_1_Cash", "lots");
    FarmMgr::Instance().Init();
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Warning, "Repeat type"));
    EXPECT_EQ(Building(FarmType::Area2).refFarm->Index, 2) << "the first row of an area wins";
    EXPECT_EQ(Building(FarmType::Area1).Income(), 0) << "damaged text reads as 0";
    // A farm without rows in the table gives null, not an empty farm.
    EXPECT_EQ(FarmMgr::Instance().GetFramInfo(5), nullptr);
}

}  // namespace
