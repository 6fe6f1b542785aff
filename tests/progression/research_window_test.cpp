// The research window: the two tabs and what each lists, the row's texts and looks at every
// level, buying with cash and with diamonds, the press without money, the free level by ad
// on cash rows, and the rows following the money and the research bought while open.
#include <cmath>
#include <vector>

#include "ProgressionWindowFixture.h"
#include "progression/research/UpgradePanel.h"
#include "progression/research/UpgradeView.h"
#include "refdata/RefUpgrade.h"

namespace {

constexpr const char* kCommon = "UpgradeWindow/Root/BG/CommonPanel/Scroll/Content/";
constexpr const char* kEpic = "UpgradeWindow/Root/BG/EpicPanel/Scroll/Content/";

class ResearchWindowTest : public ProgressionWindowTest {
  protected:
    void SetUp() override {
        ProgressionWindowTest::SetUp();
        // World 101's research, the next world's (listed locked), one two worlds on (not
        // listed), one of every world (counted, never listed), and two diamond rows.
        AddRow(101, 101, UpgradeType::Common, "Sugar Glaze I", "research_price", "Candy prices {0}",
               ProfitType::ProductPrice, 0.1f, 10, 3, 1.0f);
        AddRow(102, 101, UpgradeType::Common, "Robot Collectors I", "research_autocollect",
               "Auto collect time {0}", ProfitType::AutoCollectTime, 1.0f, 100, 10, 1.0f);
        AddRow(103, 101, UpgradeType::Common, "Smart Lab I", "research_cost", "Research prices {0}",
               ProfitType::ResearchCost, 0.1f, 20, 10, 1.0f);
        AddRow(201, 102, UpgradeType::Common, "Sugar Glaze II", "research_price",
               "Candy prices {0}", ProfitType::ProductPrice, 0.1f, 10, 20, 1.0f);
        AddRow(301, 103, UpgradeType::Common, "Sugar Glaze III", "research_price",
               "Candy prices {0}", ProfitType::ProductPrice, 0.1f, 10, 20, 1.0f);
        AddRow(1, 0, UpgradeType::Common, "Everywhere", "research_gold", "Gold {0}",
               ProfitType::GoldProduct, 0.1f, 10, 20, 1.0f);
        AddRow(901, 0, UpgradeType::Epic, "Golden Recipe", "epic_price",
               "Candy prices in every world {0}", ProfitType::ProductPrice, 0.1f, 10, 20, 5.0f);
        AddRow(902, 0, UpgradeType::Epic, "Rocket Fuel", "epic_boosttime", "Boost time {0}",
               ProfitType::BoostTime, 1.0f, 30, 20, 5.0f);
    }
    static void AddRow(int index, int world, UpgradeType type, const char* name, const char* icon,
                       const char* desc, ProfitType profitType, float profit, int baseCost, int max,
                       float grindRate) {
        RefUpgrade r;
        r.Index = index;
        r.WorldID = world;
        r.UpgradeType = type;
        r.Name = name;
        r.Icon = icon;
        r.Desc = desc;
        r.ProfitType = profitType;
        r.Profit = profit;
        r.BaseCost = baseCost;
        r.Max = max;
        r.GrindRate = grindRate;
        RefUpgrade::cacheMap.Set(index, r);
    }
    static UpgradeInfo& Info(int index) {
        for (auto& [type, list] : UpgradeMgr::Instance().upgradeDic)
            for (UpgradeInfo* info : list)
                if (info->refUpgrade->Index == index) return *info;
        throw std::runtime_error("no research " + std::to_string(index));
    }
    static UpgradeWindow& Win() { return *UpgradeWindow::Instance(); }
    // Row paths: "item<n>" shows entry n while the list is at its top.
    static std::string Row(const char* tab, int n, const std::string& child) {
        return std::string(tab) + "item" + std::to_string(n) + "/" + child;
    }
    static std::vector<std::string> Names(UpgradeType type) {
        std::vector<std::string> names;
        UpgradePanel* panel = Win().Panel(type);
        for (int i = 0; i < static_cast<int>(panel->infoList.size()); ++i)
            if (UpgradeView* v = panel->ViewOf(i); v && v->txtName)
                names.push_back(v->txtName->text);
        return names;
    }
};

TEST_F(ResearchWindowTest, OpensOnTheCashTabWithThisWorldsResearchAndTheNextWorldsLocked) {
    StartManagers();
    Open("UpgradeWindow");
    EXPECT_TRUE(Active("UpgradeWindow/Root/BG/CommonPanel"));
    EXPECT_FALSE(Active("UpgradeWindow/Root/BG/EpicPanel"));
    EXPECT_TRUE(Active("UpgradeWindow/Root/BG/Tabs/btnCommon/On"));
    EXPECT_FALSE(Active("UpgradeWindow/Root/BG/Tabs/btnEpic/On"));
    EXPECT_EQ(Names(UpgradeType::Common),
              (std::vector<std::string>{"Sugar Glaze I", "Robot Collectors I", "Smart Lab I",
                                        "Sugar Glaze II"}));

    // A fresh row: the one-level bonus in the description, level 0, an empty bar, no bonus
    // yet, the price in cash, greyed (no cash) with the free level offered.
    EXPECT_EQ(SpriteAt(Row(kCommon, 0, "imgIcon")), "research_price");
    EXPECT_EQ(TextAt(Row(kCommon, 0, "txtDesc")), "Candy prices +10%");
    EXPECT_EQ(TextAt(Row(kCommon, 1, "txtDesc")), "Auto collect time +1 min");
    EXPECT_EQ(TextAt(Row(kCommon, 2, "txtDesc")), "Research prices -10%");
    EXPECT_EQ(TextAt(Row(kCommon, 0, "Lv/txtLv")), "LV 0");
    EXPECT_FLOAT_EQ(FillAt(Row(kCommon, 0, "Progress/imgFill")), 0.0f);
    EXPECT_EQ(TextAt(Row(kCommon, 0, "Progress/txtProfit")), "");
    EXPECT_EQ(TextAt(Row(kCommon, 0, "Buttons/btnUpgrade/txtPrice")), Money(Info(101).GetCost()));
    EXPECT_EQ(SpriteAt(Row(kCommon, 0, "Buttons/btnUpgrade/Icon")), "coin_02");
    EXPECT_TRUE(Active(Row(kCommon, 0, "Buttons/btnUpgrade/imgDisable")));
    EXPECT_TRUE(Active(Row(kCommon, 0, "Buttons/btnFree")));
    EXPECT_EQ(TextAt(Row(kCommon, 0, "Buttons/btnFree/Text")), "+1 level");
    EXPECT_FALSE(Active(Row(kCommon, 0, "imgLock")));
    // The next world's research: locked, and no free level for it.
    EXPECT_TRUE(Active(Row(kCommon, 3, "imgLock")));
    EXPECT_FALSE(Active(Row(kCommon, 3, "Buttons/btnFree")));

    EXPECT_EQ(Names(UpgradeType::Epic), (std::vector<std::string>{"Golden Recipe", "Rocket Fuel"}));
}

TEST_F(ResearchWindowTest, RowsShowTheirLevelBonusAndTheTopLevel) {
    struct Case {
        int index, lv;
        const char* lvText;
        const char* bonus;
        float fill;
        bool atTop;
    };
    const Case cases[] = {
        {101, 1, "LV 1", "+10%", 1.0f / 3.0f, false},
        {101, 3, "LV 3", "+30%", 1.0f, true},
        {102, 2, "LV 2", "+2 min", 0.2f, false},
        {103, 10, "LV 10", "-100%", 1.0f, true},
    };
    StartManagers();
    CurrencyMgr::Instance().AddCoin(1e30);  // affordable wherever there is a next level
    Open("UpgradeWindow");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " at " + c.lvText);
        Info(c.index).SetLv(c.lv);
        Win().Panel(UpgradeType::Common)->RefreshRows();
        const int n = c.index - 101;
        EXPECT_EQ(TextAt(Row(kCommon, n, "Lv/txtLv")), c.lvText);
        EXPECT_EQ(TextAt(Row(kCommon, n, "Progress/txtProfit")), c.bonus);
        EXPECT_FLOAT_EQ(FillAt(Row(kCommon, n, "Progress/imgFill")), c.fill);
        EXPECT_EQ(Active(Row(kCommon, n, "Buttons/imgComplete")), c.atTop);
        EXPECT_EQ(Active(Row(kCommon, n, "Buttons/btnUpgrade")), !c.atTop);
        EXPECT_FALSE(Active(Row(kCommon, n, "Buttons/btnFree")));
        if (!c.atTop) {
            EXPECT_FALSE(Active(Row(kCommon, n, "Buttons/btnUpgrade/imgDisable")));
        }
    }
}

TEST_F(ResearchWindowTest, BuyingPaysPlaysAndRefreshesThePricesItChanges) {
    StartManagers();
    const double labCost = Info(103).GetCost();
    const double glazeBefore = Info(101).GetCost();
    CurrencyMgr::Instance().AddCoin(std::ceil(labCost));  // cash is kept in whole units
    Open("UpgradeWindow");
    ASSERT_FALSE(Active(Row(kCommon, 2, "Buttons/btnUpgrade/imgDisable")));
    const size_t pulses = engine::Haptics::pulseCount();

    Press(Row(kCommon, 2, "Buttons/btnUpgrade"));
    EXPECT_EQ(Info(103).Lv(), 1);
    EXPECT_EQ(LocalSave::GetInt("103_UpgradeLv", 0), 1);
    EXPECT_NEAR(Gold(), std::ceil(labCost) - labCost, 0.5);
    EXPECT_EQ(Played("cost"), 1);
    EXPECT_EQ(engine::Haptics::pulseCount(), pulses + 1);
    EXPECT_EQ(TextAt(Row(kCommon, 2, "Lv/txtLv")), "LV 1");
    EXPECT_EQ(TextAt(Row(kCommon, 2, "Progress/txtProfit")), "-10%");
    // Smart Lab cuts every cash price of the world by 10 %: the other rows show it at once.
    ASSERT_NEAR(Info(101).GetCost(), glazeBefore * 0.9, glazeBefore * 1e-6);
    EXPECT_EQ(TextAt(Row(kCommon, 0, "Buttons/btnUpgrade/txtPrice")), Money(Info(101).GetCost()));
    // Now without cash: the button greys and offers the free level.
    EXPECT_TRUE(Active(Row(kCommon, 2, "Buttons/btnUpgrade/imgDisable")));
    EXPECT_TRUE(Active(Row(kCommon, 2, "Buttons/btnFree")));
}

TEST_F(ResearchWindowTest, APressWithoutEnoughCashOnlyClicksUntilTheCashArrives) {
    StartManagers();
    const double cost = Info(101).GetCost();
    ASSERT_NE(cost, std::floor(cost));
    CurrencyMgr::Instance().AddCoin(std::floor(cost));  // cash is kept in whole units
    Open("UpgradeWindow");
    ASSERT_TRUE(Active(Row(kCommon, 0, "Buttons/btnUpgrade/imgDisable")));
    Press(Row(kCommon, 0, "Buttons/btnUpgrade"));
    EXPECT_EQ(Played("click"), 1);
    EXPECT_EQ(Played("cost"), 0);
    EXPECT_EQ(Info(101).Lv(), 0);
    EXPECT_DOUBLE_EQ(Gold(), std::floor(cost));

    // The cash arrives while the window is open: the row turns buyable, the free level goes.
    CurrencyMgr::Instance().AddCoin(1);
    EXPECT_FALSE(Active(Row(kCommon, 0, "Buttons/btnUpgrade/imgDisable")));
    EXPECT_FALSE(Active(Row(kCommon, 0, "Buttons/btnFree")));
    Press(Row(kCommon, 0, "Buttons/btnUpgrade"));
    EXPECT_EQ(Info(101).Lv(), 1);
    EXPECT_EQ(Played("cost"), 1);
}

TEST_F(ResearchWindowTest, TheFreeLevelComesOnlyWithAWatchedAd) {
    StartManagers();
    Open("UpgradeWindow");
    const std::string free = Row(kCommon, 0, "Buttons/btnFree");

    engine::AdBundle::Get().SetOutcome(engine::AdBundle::Outcome::Abandon);
    Press(free);
    ASSERT_TRUE(engine::AdBundle::Get().isPlaying());
    FinishAds();
    EXPECT_EQ(Info(101).Lv(), 0);

    engine::AdBundle::Get().SetOutcome(engine::AdBundle::Outcome::Complete);
    const size_t pulses = engine::Haptics::pulseCount();
    Press(free);
    EXPECT_EQ(engine::AdBundle::Get().placement(), "FreeUpgrade");
    FinishAds();
    EXPECT_EQ(Info(101).Lv(), 1);
    EXPECT_DOUBLE_EQ(Gold(), 0.0);  // nothing paid
    EXPECT_EQ(Played("cost"), 1);
    EXPECT_EQ(engine::Haptics::pulseCount(), pulses + 1);
    EXPECT_EQ(TextAt(Row(kCommon, 0, "Lv/txtLv")), "LV 1");
}

TEST_F(ResearchWindowTest, DiamondResearchIsPaidInDiamondsAndNeverFree) {
    StartManagers();
    Open("UpgradeWindow");
    Press("UpgradeWindow/Root/BG/Tabs/btnEpic");
    EXPECT_EQ(Played("click"), 1);
    EXPECT_EQ(Win().upgradeType, UpgradeType::Epic);
    EXPECT_TRUE(Active("UpgradeWindow/Root/BG/EpicPanel"));
    EXPECT_FALSE(Active("UpgradeWindow/Root/BG/CommonPanel"));
    EXPECT_TRUE(Active("UpgradeWindow/Root/BG/Tabs/btnEpic/On"));
    EXPECT_FALSE(Active("UpgradeWindow/Root/BG/Tabs/btnCommon/On"));

    EXPECT_EQ(SpriteAt(Row(kEpic, 0, "Buttons/btnUpgrade/Icon")), "diamond_11");
    EXPECT_EQ(TextAt(Row(kEpic, 0, "Buttons/btnUpgrade/txtPrice")), "10");
    EXPECT_TRUE(Active(Row(kEpic, 0, "Buttons/btnUpgrade/imgDisable")));
    EXPECT_FALSE(Active(Row(kEpic, 0, "Buttons/btnFree")));

    // Diamonds arrive while open: the row turns buyable and the purchase takes diamonds only.
    CurrencyMgr::Instance().AddDiamond(12);
    CurrencyMgr::Instance().AddCoin(1e9);
    EXPECT_FALSE(Active(Row(kEpic, 0, "Buttons/btnUpgrade/imgDisable")));
    Press(Row(kEpic, 0, "Buttons/btnUpgrade"));
    EXPECT_EQ(Info(901).Lv(), 1);
    EXPECT_DOUBLE_EQ(Diamonds(), 2.0);
    EXPECT_DOUBLE_EQ(Gold(), 1e9);
    EXPECT_EQ(TextAt(Row(kEpic, 0, "Buttons/btnUpgrade/txtPrice")), "15");
    EXPECT_TRUE(Active(Row(kEpic, 0, "Buttons/btnUpgrade/imgDisable")));

    // The tab chosen stays chosen the next time the window opens.
    Mgr().CloseWindow("UpgradeWindow");
    RunSeconds(0.5f);
    Open("UpgradeWindow");
    EXPECT_TRUE(Active("UpgradeWindow/Root/BG/EpicPanel"));
    EXPECT_FALSE(Active("UpgradeWindow/Root/BG/CommonPanel"));
}

TEST_F(ResearchWindowTest, EachOpeningListsTheResearchOfTheWorldPlayedNow) {
    StartManagers();
    Open("UpgradeWindow");
    Press("UpgradeWindow/Root/BG/btnClose");
    RunSeconds(0.5f);
    EXPECT_FALSE(IsOpen("UpgradeWindow"));

    FactoryMgr::Instance().SetCurWorldID(102);
    Open("UpgradeWindow");
    EXPECT_EQ(Names(UpgradeType::Common), (std::vector<std::string>{"Sugar Glaze II"}));
    EXPECT_FALSE(Active(Row(kCommon, 0, "imgLock")));
    EXPECT_FALSE(Active(Row(kCommon, 1, "BG")));  // the rows past the list are parked
}

}  // namespace
