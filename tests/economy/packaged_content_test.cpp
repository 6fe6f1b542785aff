// The packaged tables keep every economy formula finite: gain, prices, income and skip
// prices over every floor, level and prestige level, under both price curves, with no
// bonus and with every bonus of the tables at its top.
#include <cmath>

#include "economy/EconomyFixture.h"
#include "engine/prefs/Prefs.h"
#include "frame/AcNumMgr.h"
#include "progression/achievements/AchievementMgr.h"
#include "progression/managers/CEOMgr.h"
#include "progression/research/UpgradeMgr.h"
#include "refdata/RefAchievement.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"
#include "refdata/RefDataMgr.h"
#include "refdata/RefMap.h"
#include "refdata/RefUnits.h"
#include "refdata/RefUpgrade.h"

// Sweeps the real tables instead of hand-made rows and looks for amounts that are infinite, not a
// number or negative. SweepAndCheck loads the tables, optionally stores every bonus at its top and
// initialises the managers that read them, and only then starts the economy. SweepAllFloors passes
// each amount to Check, which gathers the largest value and the number of bad ones in an Extremes.
// The same sweep runs once without bonuses and once with them.
class PackagedContentTest : public EconomyTest {
  protected:
    void LoadTables() {
        RefDataMgr& d = RefDataMgr::Instance();
        d.LoadGeneric(RefUnits::cacheMap);
        d.LoadGeneric(RefWorld::cacheMap);
        d.LoadGeneric(RefMap::cacheMap);
        d.LoadGeneric(RefFloor::cacheMap);
        d.LoadGeneric(RefProduceSpeed::cacheMap);
        d.LoadGeneric(RefCEO::cacheMap);
        d.LoadGeneric(RefCEOSkill::cacheMap);
        d.LoadGeneric(RefUpgrade::cacheMap);
        d.LoadGeneric(RefAchievement::cacheMap);
    }
    // Every manager at level 5, every research at its top, every achievement claimed, in
    // the last world.
    static void StoreEverythingMaxed() {
        engine::Prefs& p = engine::Prefs::Get();
        // Goes through the loaded table, so LoadTables has to run first; with empty tables nothing
        // would be maxed.
        for (const RefCEO& c : RefCEO::cacheMap) p.SetInt("CEOLv_" + std::to_string(c.Index), 5);
        p.SetInt("HireCEOCount", static_cast<int>(RefCEO::cacheMap.size()));
        for (const RefUpgrade& u : RefUpgrade::cacheMap)
            p.SetInt(std::to_string(u.Index) + "_UpgradeLv", u.Max);
        for (const RefAchievement& a : RefAchievement::cacheMap)
            p.SetInt("AchievementState_" + std::to_string(a.Index), 3);
        // Takes the last row in table order; the size check in SweepAndCheck guarantees that there
        // is one.
        p.SetInt("CurWorldID", RefWorld::cacheMap.At(RefWorld::cacheMap.size() - 1).Index);
    }

    // A bad value is counted but never enters largest, so that field stays finite.
    struct Extremes {
        double largest = 0;
        int bad = 0;
    };
    static void Check(double v, const char* what, const FloorInfo& f, int lv, Extremes& e) {
        // Infinity and NaN both fail isfinite. Zero passes, as free floors and locked levels need
        // it.
        if (!std::isfinite(v) || v < 0) {
            // Each floor goes through 2 x 2 x 11 x 80 = 3520 checks, so one broken formula could
            // flood the output; past ten reports, failures are only counted.
            if (++e.bad <= 10) {
                ADD_FAILURE() << what << " of floor " << f.FloorID() << " at level " << lv
                              << " prestige " << f.PrestigeLv() << " new_balance "
                              << Flags().new_balance << " is " << v;
            }
            return;
        }
        if (v > e.largest) e.largest = v;
    }
    static void SweepAllFloors(Extremes& e) {
        for (bool newBalance : {false, true})
            for (bool newPrestige : {false, true}) {
                Flags().new_balance = newBalance;
                Flags().new_prestige_enable = newPrestige;
                for (const auto& factory : FactoryMgr::Instance().factoryDic)
                    for (const auto& floor : factory->floorDic) {
                        FloorInfo& f = *floor;
                        for (int prestige = 0; prestige <= 10; ++prestige) {
                            f.SetPrestigeLv(prestige);
                            // Refreshes after the flags and prestige have changed, before any
                            // price is read.
                            f.RefreshData();
                            // The unlock and skip prices take no level; the 0 only fills the
                            // failure text.
                            Check(f.GetUnlockCost(), "unlock price", f, 0, e);
                            Check(f.GetSkipCost(), "skip price", f, 0, e);
                            // Both ends count: 0 is a locked floor and 25 the cap. The level is
                            // passed as an argument, so the floor's own level stays as it was.
                            for (int lv = 0; lv <= 25; ++lv) {
                                Check(f.GainAt(lv), "gain", f, lv, e);
                                Check(f.UpgradeCostAt(lv), "level price", f, lv, e);
                                Check(f.SecondIncomeAt(lv), "income", f, lv, e);
                            }
                        }
                    }
            }
    }

    void SweepAndCheck(bool maxed) {
        LoadTables();
        // Stops before the sweep, which would pass without checking anything if the table were
        // empty.
        ASSERT_EQ(RefFloor::cacheMap.size(), 250u) << "the packaged floor table";
        ASSERT_GE(RefWorld::cacheMap.size(), 1u);
        if (maxed) {
            StoreEverythingMaxed();
            // These read the stored levels, so they come after the storing and before
            // StartEconomy.
            CEOMgr::Instance().Init();
            UpgradeMgr::Instance().Init();
            AchievementMgr::Instance().Init();
        }
        StartEconomy();
        Extremes e;
        SweepAllFloors(e);
        EXPECT_EQ(e.bad, 0);
        // Room for the boost and offline multipliers on top.
        EXPECT_LT(e.largest, 1e300);
        // A closing letter shows that the unit table reaches as far as the largest amount.
        const std::string text = AcNumMgr::Instance().ACNum(e.largest);
        // isalpha is undefined for negative values, which a plain char can hold; hence the cast.
        EXPECT_TRUE(!text.empty() && std::isalpha(static_cast<unsigned char>(text.back())))
            << "the largest amount " << e.largest << " reads " << text;
    }
};

TEST_F(PackagedContentTest, FormulasStayFiniteWithoutBonuses) {
    SweepAndCheck(false);
}
TEST_F(PackagedContentTest, FormulasStayFiniteWithEveryBonusAtItsTop) {
    SweepAndCheck(true);
}
