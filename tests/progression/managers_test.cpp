// Managers: hire prices and picks, the start-up repair, summed skills and skill texts.
#include <array>
#include <string>

#include "base/Random.h"
#include "economy/currency/CurrencyMgr.h"
#include "frame/LocalSave.h"
#include "progression/managers/CEOMgr.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"
#include "support/GameTest.h"

namespace {

// Builds managers and skills from small tables and checks hiring, the repair at start-up, summed
// skills and their texts. Table rows and stored levels go in first, because Init reads them and
// hires whatever the stored hire count says is missing. After that a hire or a level-up takes
// diamonds and changes levels, and the skill sums follow the levels. A level of 0 means not hired.
class ManagersTest : public GameTest {
  protected:
    static void AddSkill(int index, CEOSkillType type, float add, const std::string& desc = "{0}") {
        RefCEOSkill s;
        s.Index = index;
        s.CEOSkillType = type;
        s.Add = add;
        s.Desc = desc;
        RefCEOSkill::cacheMap.Set(index, s);
    }
    // A level goes into the save rather than the row, so it takes effect only if added before
    // Init. Level 0 writes no key, which leaves the manager as in a new game.
    static void AddManager(int index, int probability, const std::string& skills = "",
                           int cost = 10, int lv = 0) {
        RefCEO c;
        c.Index = index;
        c.Name = "Manager " + std::to_string(index);
        c.Probability = probability;
        c.Skills = skills;
        c.Cost = cost;
        RefCEO::cacheMap.Set(index, c);
        if (lv) LocalSave::SetInt("CEOLv_" + std::to_string(index), lv);
    }
    static CEOMgr& mgr() { return CEOMgr::Instance(); }
    static int Hired() {
        int n = 0;
        for (const CEOInfo* info : mgr().infoList) n += info->Lv() > 0;
        return n;
    }
};

TEST_F(ManagersTest, HirePricesRiseByTwentyAndTheFirstHireIsTheFirstRow) {
    // The first row has the smallest weight; it is still the first hire.
    AddManager(1, 1);
    AddManager(2, 1000);
    AddManager(3, 1000);
    AddManager(4, 1000);
    mgr().Init();
    CurrencyMgr::Instance().SetDiamond(100);
    // 20 diamonds for each hire already made, the first being free. The loop uses the first three,
    // which leaves 100 - 0 - 20 - 40 = 40.
    const std::array<double, 4> prices = {0, 20, 40, 60};
    double diamonds = 100;
    for (int hire = 0; hire < 3; ++hire) {
        EXPECT_EQ(mgr().GetHireCost(0), prices[hire]) << "hire " << hire + 1;
        mgr().RandomHire(false);
        diamonds -= prices[hire];
        EXPECT_EQ(CurrencyMgr::Instance().Diamond(), diamonds) << "hire " << hire + 1;
        // By weight the first row would come up once in 3001 picks, so finding it hired shows that
        // the first pick is fixed.
        if (hire == 0) {
            EXPECT_EQ(mgr().GetInfo(1)->Lv(), 1);
        }
    }
    EXPECT_EQ(mgr().HireCount(), 3);
    EXPECT_EQ(LocalSave::GetInt("HireCEOCount", -1), 3);
    EXPECT_EQ(Hired(), 3);
    // 40 diamonds left, the fourth hire costs 60: refused, nothing paid.
    EXPECT_FALSE(mgr().CanHire(0));
    mgr().RandomHire(false);
    EXPECT_EQ(Hired(), 3);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 40);
    // A building's own price comes from its BuildingID.
    EXPECT_EQ(mgr().GetHireCost(4), 80);
}

TEST_F(ManagersTest, RandomHirePicksByWeight) {
    AddManager(1, 1);
    AddManager(2, 3);
    AddManager(3, 6);
    mgr().Init();
    // With a count of 0 the first row would be picked by rule and not by weight.
    mgr().SetHireCount(5);  // past the fixed first hire
    // A fixed seed repeats the same picks on each run, so the tolerances below cannot fail by
    // chance.
    base::Random::Seed(1234);
    std::array<int, 3> picks{};
    const int trials = 6000;
    for (int t = 0; t < trials; ++t) {
        mgr().RandomHire(true);
        for (int i = 0; i < 3; ++i)
            if (mgr().infoList[i]->Lv() == 1) {
                ++picks[i];
                // Back to not hired, so that all three managers are open to the next pick.
                mgr().infoList[i]->SetLv(0);
            }
    }
    EXPECT_EQ(picks[0] + picks[1] + picks[2], trials);
    // Weights 1, 3 and 6 add up to 10, hence shares of 0.1, 0.3 and 0.6.
    EXPECT_NEAR(picks[0] / double(trials), 0.1, 0.02);
    EXPECT_NEAR(picks[1] / double(trials), 0.3, 0.03);
    EXPECT_NEAR(picks[2] / double(trials), 0.6, 0.03);
    EXPECT_EQ(mgr().HireCount(), 5) << "repair hires neither pay nor count";
}

TEST_F(ManagersTest, StartUpRepairsHiresMissingFromTheStoredCount) {
    AddSkill(1, CEOSkillType::Profits, 0.1f);
    AddManager(1, 10, "1", 10, 1);
    AddManager(2, 10, "1");
    AddManager(3, 10, "1");
    AddManager(4, 10, "1");
    // Three hires are on record but only manager 1 has a level, so Init must hire two more without
    // taking diamonds.
    LocalSave::SetInt("HireCEOCount", 3);
    CurrencyMgr::Instance().SetDiamond(500);
    mgr().Init();
    EXPECT_EQ(Hired(), 3);
    EXPECT_EQ(mgr().HireCount(), 3);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 500);
    // The repaired managers' skills count at once.
    EXPECT_FLOAT_EQ(mgr().GetTypeAddition(CEOSkillType::Profits), 0.3f);
}

TEST_F(ManagersTest, StoredCountsAndLevelsNoGameReachesAreBroughtBack) {
    AddManager(1, 10, "", 10, 9);  // beyond the highest level
    AddManager(2, 10, "", 10, -3);
    AddManager(3, 10);
    // More hires than there are managers: the repair hires each of them once, no more.
    LocalSave::SetInt("HireCEOCount", 2147483647);
    mgr().Init();
    // The count is brought down to the number of managers. A count left at 2147483647 would ask
    // for hires nobody is left to fill.
    EXPECT_EQ(mgr().HireCount(), 3);
    EXPECT_EQ(Hired(), 3);
    EXPECT_EQ(mgr().GetInfo(1)->Lv(), CEOInfo::kMaxLv);
    EXPECT_EQ(mgr().GetInfo(2)->Lv(), 1) << "-3 reads as not hired, then the repair hires";
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Warning, "HireCEOCount holds 2147483647"));
}

TEST_F(ManagersTest, NoRepairWhenTheCountIsMet) {
    AddManager(1, 10, "", 10, 1);
    AddManager(2, 10, "", 10, 1);
    AddManager(3, 10);
    LocalSave::SetInt("HireCEOCount", 1);
    mgr().Init();
    // More managers are hired than the count of 1 says; the repair neither hires a third nor takes
    // one back.
    EXPECT_EQ(Hired(), 2);
}

TEST_F(ManagersTest, SkillsSumByKindAndFollowLevelUps) {
    AddSkill(1, CEOSkillType::UpgradePrice1, -0.05f);
    AddSkill(2, CEOSkillType::AwayTime, 10.0f);
    AddSkill(3, CEOSkillType::Profits, 0.25f);
    AddManager(1, 10, "1,2", 4, 3);
    AddManager(2, 10, "2,99,x,3", 4, 2);  // 99 has no row, x is no number: both skipped
    AddManager(3, 10, "3");               // not hired: adds 0
    mgr().Init();
    EXPECT_EQ(mgr().GetInfo(2)->skillList.size(), 2u);
    // Each skill adds its value times the manager's level: -0.05 x 3 = -0.15 for the price, 10 x 3
    // + 10 x 2 = 50 for the away time, 0.25 x 2 = 0.5 for the profit.
    EXPECT_FLOAT_EQ(mgr().GetTypeAddition(CEOSkillType::UpgradePrice1), -0.15f);
    EXPECT_FLOAT_EQ(mgr().GetTypeAddition(CEOSkillType::AwayTime), 50.0f);
    EXPECT_FLOAT_EQ(mgr().GetTypeAddition(CEOSkillType::Profits), 0.5f);
    EXPECT_EQ(mgr().GetTypeAddition(CEOSkillType::FloorTime), 0.0f);

    // Level-up price Cost + 2 x Lv - 2; unaffordable level-ups do nothing.
    CEOInfo& second = *mgr().GetInfo(2);
    // Cost 4 at level 2: 4 + 2 x 2 - 2 = 6. The next two steps try 5 diamonds, one too few, and
    // then exactly 6.
    EXPECT_EQ(second.GetCost(), 6.0);
    CurrencyMgr::Instance().SetDiamond(5);
    second.Upgrade(false);
    EXPECT_EQ(second.Lv(), 2);
    CurrencyMgr::Instance().SetDiamond(6);
    second.Upgrade(false);
    EXPECT_EQ(second.Lv(), 3);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0);
    EXPECT_EQ(LocalSave::GetInt("CEOLv_2", -1), 3);
    // The sums follow the new level without another Init: 0.25 x 3 = 0.75, and 10 x 3 + 10 x 3 =
    // 60 for the away time.
    EXPECT_FLOAT_EQ(mgr().GetTypeAddition(CEOSkillType::Profits), 0.75f);
    EXPECT_FLOAT_EQ(mgr().GetTypeAddition(CEOSkillType::AwayTime), 60.0f);
}

TEST_F(ManagersTest, SkillTextShowsTheSignedBonus) {
    AddSkill(1, CEOSkillType::UpgradePrice1, -0.05f, "Upgrade cost {0}%");
    AddSkill(2, CEOSkillType::AwayTime, 10.0f, "Away time {0} min");
    AddSkill(3, CEOSkillType::Profits, 0.1f, "Profit {0}%");
    AddManager(1, 10, "1", 10, 3);
    AddManager(2, 10, "2,3", 10, 2);
    AddManager(3, 10, "3");
    mgr().Init();
    // The bonus is multiplied by the level and, for prices and profits, shown in percent: -0.05 x
    // 3 becomes -15. Away time is shown as it is, 10 x 2 = +20.
    EXPECT_EQ(mgr().GetInfo(1)->GetSkillDesc(), "Upgrade cost -15%");
    EXPECT_EQ(mgr().GetInfo(2)->GetSkillDesc(), "Away time +20 min\nProfit +20%");
    // A manager not yet hired shows a bonus of zero, with the plus sign kept.
    EXPECT_EQ(mgr().GetInfo(3)->GetSkillDesc(), "Profit +0%");
}

}  // namespace
