// Gain, unlock and level prices of floors by hand-computed cases, under both price curves,
// with manager skills and prestige.
#include <cmath>

#include "economy/EconomyFixture.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/floor/FloorInfo.h"

namespace {
// Holds the floor money formulas to literal expected numbers, so a changed constant or factor
// shows up here. The tests follow one path: put table rows in place, start the economy, set
// levels, flags, skills or prestige, then read gain and prices from the floor. Rows go in before
// StartEconomy, and a level given by SetLv is followed by RefreshData or a broadcast before gain
// is read. GainCase serves the first test; the later tables declare their own case structs.
struct GainCase {
    int floorID;
    int lv;
    double gain;
};
}  // namespace

using FloorPricesTest = EconomyTest;

TEST_F(FloorPricesTest, GainPerProduct) {
    StandardWorld(2);
    StartEconomy();
    // At level 1 floor n gains 10^n, each further level adds 0.7 of that, and level 0 gains
    // nothing. Floor 1 at level 25 gives 10 + 24 x 7 = 178; floor 13 at level 4 gives 1e13 x 3.1 =
    // 31e12.
    const GainCase cases[] = {
        {1, 0, 0}, {1, 1, 10}, {1, 2, 17}, {1, 25, 178}, {2, 1, 100}, {11, 1, 1e11}, {13, 4, 31e12},
    };
    for (const GainCase& c : cases) {
        FloorInfo& f = Floor(c.floorID);
        f.SetLv(c.lv);
        f.RefreshData();
        EXPECT_DOUBLE_EQ(f.gain, c.gain) << "floor " << c.floorID << " level " << c.lv;
    }
}

TEST_F(FloorPricesTest, UnlockAndLevelPricesUnderBothCurves) {
    struct Case {
        bool newBalance;
        int floorID;
        int lv;
        double unlock;
        double levelUp;
    };
    // Floor 1 and every world's first ground floor are free; floor n costs 2 x 10^(n+1) x
    // (grind of floor n-1, tripled under new_balance, + 1); level k costs 10^n x 4 x grind x k.
    const Case cases[] = {
        {false, 1, 1, 0, 40},
        {false, 1, 2, 0, 80},
        {true, 1, 1, 0, 120},
        {true, 1, 2, 0, 240},
        {false, 2, 1, 4000, 400},
        {true, 2, 1, 8000, 1200},
        {false, 11, 3, 2e12 * 3, 4e11 * 3 * 3},
        {true, 11, 3, 2e12 * 7, 4e11 * 3 * 9},
        {false, 12, 1, 2e13 * 4, 4e12 * 2},
        {true, 12, 1, 2e13 * 10, 4e12 * 6},
    };
    // One world spans both factories, so floor 11 has a price; as the first ground floor of its
    // own world it would be free.
    AddWorld(101, 1, 2);
    AddFactories(1, 1, 1);
    AddFactories(2, 2, 2);
    // Unequal grinds show which row each price reads. Floor 11 unlocks at 2e12 x (2 + 1), or 2e12
    // x (2 x 3 + 1) under new_balance, while its level price uses its own grind of 3.
    RefFloor ten = *RefFloor::cacheMap.Find(10);
    ten.GrindRate = 2;
    RefFloor::cacheMap.Set(10, ten);  // floor 11's unlock reads the grind of floor 10
    RefFloor eleven = *RefFloor::cacheMap.Find(11);
    eleven.GrindRate = 3;
    RefFloor::cacheMap.Set(11, eleven);
    AddSpeeds(1.0f);
    StartEconomy();
    for (const Case& c : cases) {
        Flags().new_balance = c.newBalance;
        FloorInfo& f = Floor(c.floorID);
        f.SetLv(c.lv);
        f.RefreshData();
        EXPECT_DOUBLE_EQ(f.GetUnlockCost(), c.unlock)
            << "floor " << c.floorID << " new_balance " << c.newBalance;
        EXPECT_DOUBLE_EQ(f.GetUpgradeCost(), c.levelUp)
            << "floor " << c.floorID << " level " << c.lv;
    }
}

TEST_F(FloorPricesTest, GroundFloorOfAWorldsFirstFactoryIsFreeOnlyInThatWorld) {
    AddWorld(101, 1, 1);
    AddWorld(102, 2, 2);
    AddFactories(1, 2);
    AddSpeeds(1.0f);
    StartEconomy();
    EXPECT_DOUBLE_EQ(Floor(11).GetUnlockCost(), 2e12 * 2)
        << "in world 101 factory 2 is not a start factory";
    // The stored world takes effect through InitData. Floor 11 then turns free, while floor 12 in
    // the same factory keeps its price.
    LocalSave::SetInt("CurWorldID", 102);
    FactoryMgr::Instance().InitData();
    EXPECT_DOUBLE_EQ(Floor(11).GetUnlockCost(), 0.0);
    EXPECT_DOUBLE_EQ(Floor(12).GetUnlockCost(), 2e13 * 2);
}

TEST_F(FloorPricesTest, ManagerSkillsScaleGainPricesAndBuildTimes) {
    StandardWorld(1);
    AddFloor(1, 1, 1, 30.0f);
    AddFloor(4, 1, 1, 30.0f);
    AddFloor(7, 1, 1, 30.0f);
    StartEconomy();
    for (int id : {1, 4, 7}) Floor(id).SetLv(2);
    SetCeo(CEOSkillType::Profits, 0.5f);
    SetCeo(CEOSkillType::UpgradePrice1, -0.2f);
    SetCeo(CEOSkillType::UpgradePrice2, -3.0f);
    SetCeo(CEOSkillType::FactorTime, -0.2f);
    // RefreshData is not called in this test, so the message itself has to bring the levels and
    // skills into the gain.
    Send::SendMsg(SendType::CEOUpgrade);
    EXPECT_DOUBLE_EQ(Floor(1).gain, 17 * 1.5);
    // The manager factor is formed in float.
    const double priceFactor = static_cast<double>(1.0f + -0.2f);
    // Widened to double, 0.8f is about 1.2e-8 away from 0.8, more than EXPECT_DOUBLE_EQ tolerates,
    // so the expected price must use the float sum as well.
    EXPECT_DOUBLE_EQ(Floor(1).GetUpgradeCost(), 80 * priceFactor)
        << "positions 1-5 take UpgradePrice1";
    EXPECT_DOUBLE_EQ(Floor(4).GetUpgradeCost(), 1e4 * 4 * 2 * priceFactor);
    // The factor would be 1 - 3 = -2; without the clamp a level would pay the player.
    EXPECT_DOUBLE_EQ(Floor(7).GetUpgradeCost(), 0.0)
        << "positions 6-10 take UpgradePrice2, clamped at 0";
    EXPECT_FLOAT_EQ(Floor(1).unlockTime, 24.0f) << "FactorTime shortens the ground floor";
    EXPECT_FLOAT_EQ(Floor(4).unlockTime, 30.0f) << "and no other floor";
}

TEST_F(FloorPricesTest, PrestigeDoublesGainAndLevelPricesButNotUnlockPrices) {
    StandardWorld(2);
    StartEconomy();
    struct Case {
        int prestige;
        bool newPrestige;
        double gainFactor;
    };
    // The base factor is 2^prestige. With new_prestige_enable it gains a further 3 at prestige 1
    // and 3, 1.5 at 5 and nothing at 8 and 10, so prestige 5 gives 32 x 1.5 = 48. Level prices
    // stay at 2^prestige under either flag.
    const Case cases[] = {{0, false, 1}, {1, false, 2}, {1, true, 6},   {3, false, 8},
                          {3, true, 24}, {5, true, 48}, {8, true, 256}, {10, true, 1024}};
    FloorInfo& f = Floor(13);
    for (const Case& c : cases) {
        Flags().new_prestige_enable = c.newPrestige;
        f.SetPrestigeLv(c.prestige);
        f.SetLv(2);
        f.RefreshData();
        EXPECT_DOUBLE_EQ(f.gain, 17e12 * c.gainFactor) << "prestige " << c.prestige;
        EXPECT_DOUBLE_EQ(f.GetUpgradeCost(), 4e13 * 2 * std::pow(2.0, c.prestige));
        EXPECT_DOUBLE_EQ(f.GetUnlockCost(), 2e14 * 2);
    }
}

TEST_F(FloorPricesTest, AffordabilityTests) {
    StandardWorld(1);
    StartEconomy();
    FloorInfo& f = Floor(2);
    // Floor 2 unlocks at 2 x 10^3 x (1 + 1) = 4000, so the exact amount is enough.
    CurrencyMgr::Instance().SetGold(3999);
    EXPECT_FALSE(f.CanUnlock());
    CurrencyMgr::Instance().SetGold(4000);
    EXPECT_TRUE(f.CanUnlock());
    EXPECT_FALSE(f.CanUpgrade()) << "a locked floor cannot level";
    f.SetLv(25);
    f.RefreshData();
    CurrencyMgr::Instance().SetGold(1e9);
    // A caller that must respect the cap has to ask IsMax too, because with enough gold CanUpgrade
    // stays true at level 25.
    EXPECT_TRUE(f.CanUpgrade()) << "the cap is not part of CanUpgrade";
    EXPECT_TRUE(f.IsMax());
    EXPECT_FALSE(f.CanUnlock());
}
