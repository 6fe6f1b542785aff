// Research upgrades: prices, the summed bonus per world, the tab listings, the free level.
#include <string>
#include <vector>

#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "progression/research/UpgradeMgr.h"
#include "refdata/RefUpgrade.h"
#include "refdata/RefWorld.h"
#include "support/GameTest.h"

namespace {

// Checks research through UpgradeMgr and the UpgradeInfo objects it keeps by type. Tests add rows
// to the RefUpgrade cache and levels to LocalSave, and Init then builds the infos from them, so
// AddRow has to come first. Bonuses, listings and free levels also depend on the current world and
// the balances, which tests change after Init without starting the manager again. An upgrade takes
// its price from CurrencyMgr, stores the new level and sends ResearchRefresh.
class ResearchTest : public GameTest {
  protected:
    // Three worlds of three factories each, 1 to 3, 4 to 6 and 7 to 9, with the first one being
    // played. The start factory matters for prices, as it sets the scale of common research.
    void SetUp() override {
        GameTest::SetUp();
        AddWorld(101, 1);
        AddWorld(102, 4);
        AddWorld(103, 7);
        FactoryMgr::Instance().SetCurWorldID(101);
    }
    static void AddWorld(int id, int startFactory) {
        RefWorld w;
        w.Index = id;
        w.StartFactory = startFactory;
        w.EndFactory = startFactory + 2;
        RefWorld::cacheMap.Set(id, w);
    }
    // Adds a row; its level is stored before the manager starts.
    static void AddRow(int index, int world, UpgradeType type, ProfitType profitType, float profit,
                       int lv, int baseCost = 100, float grindRate = 1.0f, int max = 10) {
        RefUpgrade r;
        r.Index = index;
        r.WorldID = world;
        r.UpgradeType = type;
        r.ProfitType = profitType;
        r.Profit = profit;
        r.BaseCost = baseCost;
        r.GrindRate = grindRate;
        r.Max = max;
        RefUpgrade::cacheMap.Set(index, r);
        // Level 0 is not written, so such a row starts without a saved level, as in a new game.
        if (lv) LocalSave::SetInt(std::to_string(index) + "_UpgradeLv", lv);
    }
    static UpgradeMgr& mgr() { return UpgradeMgr::Instance(); }
    // Searches the lists of all types and gives nullptr for an unknown index. The tests use the
    // result unchecked, so a row must be added before Init.
    static UpgradeInfo* Find(int index) {
        for (auto& [type, list] : mgr().upgradeDic)
            for (UpgradeInfo* info : list)
                if (info->refUpgrade->Index == index) return info;
        return nullptr;
    }
    // Keeps the order of the list, so comparing the result checks the sorting as well as the
    // content.
    static std::vector<int> Indexes(const std::vector<UpgradeInfo*>& list) {
        std::vector<int> ids;
        for (const UpgradeInfo* info : list) ids.push_back(info->refUpgrade->Index);
        return ids;
    }
};

// A common price splits e in two: the whole part becomes a power of ten and the fraction is added
// to 1. So e = 2.58 gives 10^2 x 1.58, which is then multiplied by the base cost and the scale of
// the world.
TEST_F(ResearchTest, PricesFollowTheirCurves) {
    struct Case {
        const char* name;
        UpgradeType type;
        int world, baseCost;
        float grindRate;
        int lv;
        double expected;
    };
    const Case cases[] = {
        // Epic: BaseCost + GrindRate x Lv in single precision (1.3f, not 1.3).
        {"epic lv 3", UpgradeType::Epic, 101, 1, 0.1f, 3, static_cast<double>(1.0f + 0.1f * 3.0f)},
        {"epic lv 0", UpgradeType::Epic, 101, 50, 4.0f, 0, 50.0},
        // Common, first world (scale 1): e = 0.86 at level 0 -> x1.86.
        {"common lv 0", UpgradeType::Common, 101, 100, 1.0f, 0, 100.0 * static_cast<double>(1.86f)},
        // e = 2 x 0.43 x 2 x 2 = 3.44: 10^3 x 1.44.
        {"common lv 1 grind 2", UpgradeType::Common, 101, 100, 2.0f, 1,
         1e3 * 100.0 * static_cast<double>(1.44f)},
        // World 102 starts at factory 4: scale 10^(10 x 3); e = 3 x 0.43 x 2 = 2.58.
        {"common world 102 lv 2", UpgradeType::Common, 102, 7, 1.0f, 2,
         1e2 * 1e30 * 7 * static_cast<double>(1.58f)},
    };
    // Case n becomes row n; the second loop restarts at 1 to find the same rows again.
    int index = 1;
    for (const Case& c : cases)
        AddRow(index++, c.world, c.type, ProfitType::Revenue, 0.0f, c.lv, c.baseCost, c.grindRate);
    mgr().Init();
    index = 1;
    for (const Case& c : cases) {
        const double cost = Find(index++)->GetCost();
        // The tolerance is relative because the prices run from about 1 to above 1e33. Epic prices
        // must also match exactly, which shows that they are worked out in single precision.
        EXPECT_NEAR(cost, c.expected, c.expected * 1e-6) << c.name;
        if (c.type == UpgradeType::Epic) {
            EXPECT_EQ(cost, c.expected) << c.name;
        }
    }
}

TEST_F(ResearchTest, ResearchCostBonusCutsCommonPricesOnly) {
    AddRow(1, 101, UpgradeType::Common, ProfitType::Revenue, 0.0f, 0, 100, 1.0f);
    AddRow(2, 101, UpgradeType::Epic, ProfitType::Revenue, 0.0f, 0, 40, 2.0f);
    // Two levels of 0.1 make a cut of 0.2, so row 1 falls from 186 to 148.8. World 0 makes the
    // bonus count in world 101 too.
    AddRow(3, 0, UpgradeType::Epic, ProfitType::ResearchCost, 0.1f, 2);
    mgr().Init();
    EXPECT_FLOAT_EQ(mgr().GetProfit(ProfitType::ResearchCost), 0.2f);
    EXPECT_NEAR(Find(1)->GetCost(), 100.0 * static_cast<double>(1.86f) * static_cast<double>(0.8f),
                1e-9);
    EXPECT_EQ(Find(2)->GetCost(), 40.0);
}

// A bonus is Profit x level, summed over the rows of one kind in the current world and in world 0,
// common and epic together. World 101 gets 0.1 x 2 from row 1 and 0.05 x 4 from row 3, so 0.4.
TEST_F(ResearchTest, ProfitCountsTheCurrentWorldAndWorldZero) {
    AddRow(1, 101, UpgradeType::Common, ProfitType::ProductPrice, 0.1f, 2);
    AddRow(2, 102, UpgradeType::Common, ProfitType::ProductPrice, 0.5f, 3);
    AddRow(3, 0, UpgradeType::Epic, ProfitType::ProductPrice, 0.05f, 4);
    AddRow(4, 101, UpgradeType::Epic, ProfitType::Revenue, 1.0f, 1);
    mgr().Init();
    struct Case {
        int world;
        ProfitType type;
        float expected;
    };
    const Case cases[] = {
        {101, ProfitType::ProductPrice, 0.2f + 0.2f},
        {102, ProfitType::ProductPrice, 1.5f + 0.2f},
        {103, ProfitType::ProductPrice, 0.2f},
        {101, ProfitType::Revenue, 1.0f},
        {102, ProfitType::Revenue, 0.0f},
        {101, ProfitType::ConveyorSpeed, 0.0f},
    };
    for (const Case& c : cases) {
        // The world changes without a new Init, so the sum must follow the current world and not
        // one fixed at the start.
        FactoryMgr::Instance().SetCurWorldID(c.world);
        EXPECT_FLOAT_EQ(mgr().GetProfit(c.type), c.expected)
            << "world " << c.world << " " << base::EnumName(c.type);
    }
}

TEST_F(ResearchTest, CommonTabListsThisWorldAndLaterOnesUpTo102) {
    AddRow(1, 0, UpgradeType::Common, ProfitType::Revenue, 0.1f, 0);
    AddRow(2, 102, UpgradeType::Common, ProfitType::Revenue, 0.1f, 0);
    AddRow(3, 101, UpgradeType::Common, ProfitType::Revenue, 0.1f, 0);
    AddRow(4, 103, UpgradeType::Common, ProfitType::Revenue, 0.1f, 0);
    AddRow(5, 102, UpgradeType::Epic, ProfitType::Revenue, 0.1f, 0);
    AddRow(6, 0, UpgradeType::Epic, ProfitType::Revenue, 0.1f, 0);
    mgr().Init();
    struct Case {
        int world;
        std::vector<int> common;
    };
    // Rows come in index order, so row 2 of world 102 stands before row 3 of world 101. Row 4 of
    // world 103 shows up only while that world is played, and the common row of world 0 is never
    // listed.
    const Case cases[] = {{101, {2, 3}}, {102, {2}}, {103, {4}}};
    for (const Case& c : cases) {
        FactoryMgr::Instance().SetCurWorldID(c.world);
        EXPECT_EQ(Indexes(mgr().GetTypeList(UpgradeType::Common)), c.common) << "world " << c.world;
        // Epic research is listed in full in each world, whatever world its row names.
        EXPECT_EQ(Indexes(mgr().GetTypeList(UpgradeType::Epic)), (std::vector<int>{5, 6}));
    }
}

// A type that has no rows must give an empty list instead of failing.
TEST_F(ResearchTest, TypeWithoutRowsListsNothing) {
    AddRow(1, 101, UpgradeType::Common, ProfitType::Revenue, 0.1f, 0);
    mgr().Init();
    EXPECT_TRUE(mgr().GetTypeList(UpgradeType::Epic).empty());
}

TEST_F(ResearchTest, FreeLevelOnlyWhenUnlockedAndUnaffordable) {
    AddRow(1, 101, UpgradeType::Common, ProfitType::Revenue, 0.1f, 0, 100);   // costs 186
    AddRow(2, 102, UpgradeType::Common, ProfitType::Revenue, 0.1f, 0, 1);     // locked in 101
    AddRow(3, 101, UpgradeType::Common, ProfitType::Revenue, 0.1f, 10, 100);  // at its maximum
    AddRow(4, 0, UpgradeType::Epic, ProfitType::Revenue, 0.1f, 0, 5);
    AddRow(5, 102, UpgradeType::Epic, ProfitType::Revenue, 0.1f, 0, 1);  // affordable, other world
    mgr().Init();
    struct Case {
        double gold, diamond;
        std::vector<int> free;  // counts of rows 1..4
    };
    // Row 1 costs 186.0000014 (1.86 in single precision): 186 cash is not enough.
    const Case cases[] = {{0, 0, {1, 0, 0, 1}}, {187, 0, {0, 0, 0, 1}}, {186, 5, {1, 0, 0, 0}}};
    // Both balances are set anew for each case. With 186 cash and 5 diamonds row 1 is still short
    // and offers its free level, while row 4 costs exactly 5 and offers none.
    for (const Case& c : cases) {
        CurrencyMgr::Instance().SetGold(c.gold);
        CurrencyMgr::Instance().SetDiamond(c.diamond);
        std::vector<int> free;
        for (int i = 1; i <= 4; ++i) free.push_back(Find(i)->CanFreeUpgradeCount());
        EXPECT_EQ(free, c.free) << "gold " << c.gold << " diamonds " << c.diamond;
    }
    // These two checks run with the balances of the last case, 186 cash and 5 diamonds. Row 3 is
    // refused for its level, 10 of 10.
    EXPECT_FALSE(Find(3)->CanUpgrade());
    EXPECT_EQ(mgr().GetCanUpgradeCount(), 1) << "row 4 only; row 5 is of another world";
}

// A message with arguments adds 100 instead of 1, so a total of 3 proves three messages that all
// came without arguments.
struct RefreshCounter {
    int count = 0;
    void On(const MsgArgs& args) { count += args.empty() ? 1 : 100; }
};

TEST_F(ResearchTest, UpgradePaysStoresAndAnnounces) {
    AddRow(7, 101, UpgradeType::Common, ProfitType::Revenue, 0.1f, 0, 100);
    AddRow(8, 101, UpgradeType::Epic, ProfitType::Revenue, 0.1f, 0, 5, 1.0f);
    mgr().Init();
    RefreshCounter refresh;
    Send::Listen<&RefreshCounter::On>(SendType::ResearchRefresh, &refresh);
    CurrencyMgr::Instance().SetGold(1000);
    CurrencyMgr::Instance().SetDiamond(10);

    // The flag says whether the level is free; false takes the price from the balance.
    Find(7)->Upgrade(false);
    // The price is slightly above 186, yet exactly 814 is left, because cash is kept in whole
    // units.
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 1000 - 186);
    Find(8)->Upgrade(false);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 5);
    // The next level would cost 5 + 1 x 1 = 6 with only 5 diamonds left, so it can only come from
    // the free path.
    Find(8)->Upgrade(true);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 5);
    EXPECT_EQ(refresh.count, 3);
    // The default of -1 tells a level that was never stored apart from a stored one.
    EXPECT_EQ(LocalSave::GetInt("7_UpgradeLv", -1), 1);
    EXPECT_EQ(LocalSave::GetInt("8_UpgradeLv", -1), 2);
}

// GetProfitStr(0) gives the total at the current level and GetProfitStr(1) the bonus of a single
// level: row 1 at level 2 shows +20% and +10%. Times are given in minutes, and the price cut
// carries a minus sign.
TEST_F(ResearchTest, ProfitTextsByKind) {
    AddRow(1, 101, UpgradeType::Common, ProfitType::ProductPrice, 0.1f, 2);
    AddRow(2, 101, UpgradeType::Common, ProfitType::BoostTime, 1.0f, 2);
    AddRow(3, 101, UpgradeType::Common, ProfitType::ResearchCost, 0.05f, 3);
    AddRow(4, 101, UpgradeType::Common, ProfitType::AutoCollectTime, 0.5f, 0);
    mgr().Init();
    EXPECT_EQ(Find(1)->GetProfitStr(0), "+20%");
    EXPECT_EQ(Find(1)->GetProfitStr(1), "+10%");
    EXPECT_EQ(Find(2)->GetProfitStr(0), "+2 min");
    EXPECT_EQ(Find(3)->GetProfitStr(0), "-15%");
    // At level 0 the one-level text is still there, so a row can show what its first level would
    // bring.
    EXPECT_EQ(Find(4)->GetProfitStr(1), "+0.5 min");
}

}  // namespace
