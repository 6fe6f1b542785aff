// The manager windows: the list with its locks, prices and the hire block, the free first
// hire and the priced ones after it, level-ups up to the top, the refusals without
// diamonds, the farm-building names, and the detail window the manager bar opens.
#include "ProgressionWindowFixture.h"
#include "engine/assets/Assets.h"
#include "progression/managers/CEOPanelBtnView.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"

namespace {

// Ends in a slash because Entry() and the hire block check append child names directly to it.
constexpr const char* kList = "CEOWindow/Root/BG/Scroll/Content/";
constexpr const char* kHire = "CEOWindow/Root/BG/Scroll/Content/Hire/btnHire";

// Tests that start from a saved level or hire count write it to LocalSave before StartManagers(),
// then open the window and compare its texts with the rows seeded here.
class ManagersWindowTest : public ProgressionWindowTest {
  protected:
    // The base fixture is set up first, then the rows go in, before any test calls
    // StartManagers(). The fractional skill steps are exact in binary, so their multiples give
    // clean percentages such as 12.5 or 18.75.
    void SetUp() override {
        ProgressionWindowTest::SetUp();
        AddSkill(1, CEOSkillType::Profits, "Candy value {0}%", 0.125f);
        AddSkill(2, CEOSkillType::UpgradePrice1, "Level price {0}%", -0.0625f);
        // This skill counts in minutes, not as a fraction: 12 per level gives 60 min at level 5,
        // while 0.25 below reads as 25% per level.
        AddSkill(3, CEOSkillType::AwayTime, "Offline time {0} min", 12.0f);
        AddSkill(4, CEOSkillType::AwayProfit, "Offline income {0}%", 0.25f);
        AddManager(1, "Cookie Carla", "1", 10, "Carla counts every candy twice.", "Cookie Bakery");
        AddManager(2, "Toffee Tom", "2", 12, "Tom haggles hard.", "Toffee Workshop");
        // Two skill indices in one row, so this manager covers the two-line skill text.
        AddManager(3, "Gummy Gina", "3,4", 14, "Gina keeps the lines humming.", "Gummy Depot");
    }
    // The map key equals the row's Index, which is the number the managers' Skills strings refer
    // to.
    static void AddSkill(int index, CEOSkillType type, const char* desc, float add) {
        RefCEOSkill s;
        s.Index = index;
        s.CEOSkillType = type;
        s.Desc = desc;
        s.Add = add;
        RefCEOSkill::cacheMap.Set(index, s);
    }
    static void AddManager(int index, const char* name, const char* skills, int cost,
                           const char* desc, const char* building) {
        RefCEO c;
        c.Index = index;
        c.Name = name;
        c.Skills = skills;
        // The same for every row, so the tests don't rely on which manager a paid hire brings.
        c.Probability = 100;
        c.Cost = cost;
        c.Icon = "ceo_0" + std::to_string(index);
        c.Desc = desc;
        // Zero-based, unlike Index: manager 2 has BuildingID 1, and its farm icon is expected to
        // be iconBuilding_02@2x.
        c.BuildingID = index - 1;
        c.BuildingName = building;
        RefCEO::cacheMap.Set(index, c);
    }
    // Takes the table index, counted from 1, while Entry() counts rows from 0: Info(3) and
    // Entry(2, ...) are the same manager. The result of GetInfo is dereferenced unchecked, so the
    // index must belong to a seeded manager.
    static CEOInfo& Info(int index) { return *CEOMgr::Instance().GetInfo(index); }
    static std::string Entry(int n, const std::string& child) {
        return std::string(kList) + "item" + std::to_string(n) + "/" + child;
    }
};

TEST_F(ManagersWindowTest, ListsEveryManagerLockedWithTheFreeHireOnTop) {
    StartManagers();
    Open("CEOWindow");
    const char* names[] = {"Cookie Carla", "Toffee Tom", "Gummy Gina"};
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(names[n]);
        EXPECT_EQ(TextAt(Entry(n, "txtName")), names[n]);
        EXPECT_EQ(TextAt(Entry(n, "Lv/txtLv")), "Lv 0");
        EXPECT_EQ(SpriteAt(Entry(n, "Face/imgIcon")), "ceo_0" + std::to_string(n + 1));
        EXPECT_TRUE(Active(Entry(n, "Face/imgLock")));
        EXPECT_FALSE(Active(Entry(n, "btnUpgrade")));
        EXPECT_FALSE(Active(Entry(n, "imgMax")));
    }
    // The bonus is the step times the level, so level 0 reads zero but keeps its plus sign. The
    // two skills are joined by a line break.
    EXPECT_EQ(TextAt(Entry(2, "txtSkill")), "Offline time +0 min\nOffline income +0%");
    EXPECT_TRUE(Active(kHire));
    EXPECT_EQ(TextAt(std::string(kHire) + "/txtCost"), "0");
}

TEST_F(ManagersWindowTest, TheFirstHireIsFreeAndTheFirstManagerTheNextCostsTwenty) {
    StartManagers();
    Open("CEOWindow");
    Press(kHire);
    // The free hire plays the purchase sound too, which is why the count is still 1 after the
    // refused press below.
    EXPECT_EQ(Played("cost"), 1);
    EXPECT_EQ(Info(1).Lv(), 1);
    EXPECT_EQ(LocalSave::GetInt(CEOMgr::HIRE_COUNT_KEY, 0), 1);
    // The list follows the hire at once.
    EXPECT_EQ(TextAt(Entry(0, "Lv/txtLv")), "Lv 1");
    EXPECT_FALSE(Active(Entry(0, "Face/imgLock")));
    EXPECT_TRUE(Active(Entry(0, "btnUpgrade")));
    // At level 1 the level-up costs the row's own price.
    EXPECT_EQ(TextAt(Entry(0, "btnUpgrade/txtCost")), "10");
    EXPECT_EQ(TextAt(Entry(0, "txtSkill")), "Candy value +12.5%");
    EXPECT_EQ(TextAt(std::string(kHire) + "/txtCost"), "20");

    // Without 20 diamonds the hire is refused with the toast.
    Press(kHire);
    RunFrames(1);
    EXPECT_EQ(ToastText(), "Not enough diamonds");
    EXPECT_EQ(LocalSave::GetInt(CEOMgr::HIRE_COUNT_KEY, 0), 1);
    EXPECT_EQ(Played("cost"), 1);
    RunSeconds(3.0f);  // the toast goes

    // With them, a paid hire of one of the others; once all are hired the block goes.
    CurrencyMgr::Instance().AddDiamond(60);
    // The 60 diamonds cover exactly the two hires left: 60 - 20 = 40, then 40 - 40 = 0.
    Press(kHire);
    EXPECT_DOUBLE_EQ(Diamonds(), 40.0);
    // Either of the two may come, so only the sum of their levels is fixed.
    EXPECT_EQ(Info(2).Lv() + Info(3).Lv(), 1);
    EXPECT_EQ(TextAt(std::string(kHire) + "/txtCost"), "40");
    Press(kHire);
    EXPECT_DOUBLE_EQ(Diamonds(), 0.0);
    // Checks the parent of the button, so the whole block has to be hidden.
    EXPECT_FALSE(Active(std::string(kList) + "Hire"));
    for (int n = 0; n < 3; ++n) EXPECT_FALSE(Active(Entry(n, "Face/imgLock"))) << n;
}

// Starts from a saved level 1 and one hire already made, so the upgrade button is there without
// hiring first.
TEST_F(ManagersWindowTest, LevelUpsPayDiamondsUpToTheTopLevel) {
    LocalSave::SetInt("CEOLv_3", 1);
    LocalSave::SetInt(CEOMgr::HIRE_COUNT_KEY, 1);
    StartManagers();
    Open("CEOWindow");
    const std::string button = Entry(2, "btnUpgrade");
    ASSERT_TRUE(Active(button));

    Press(button);  // no diamonds
    RunFrames(1);
    EXPECT_EQ(ToastText(), "Not enough diamonds");
    EXPECT_EQ(Info(3).Lv(), 1);

    // Level 1 costs the row's price, each level two more: 14, 16, 18, 20.
    CurrencyMgr::Instance().AddDiamond(14 + 16 + 18 + 20);
    const char* prices[] = {"14", "16", "18", "20"};
    // lv is the level before the press: lv 1 pays prices[0] = 14 and reaches level 2, lv 4 pays 20
    // and reaches the top level 5.
    for (int lv = 1; lv <= 4; ++lv) {
        SCOPED_TRACE(lv);
        EXPECT_EQ(TextAt(Entry(2, "btnUpgrade/txtCost")), prices[lv - 1]);
        Press(button);
        EXPECT_EQ(Info(3).Lv(), lv + 1);
        EXPECT_EQ(TextAt(Entry(2, "Lv/txtLv")), "Lv " + std::to_string(lv + 1));
    }
    EXPECT_DOUBLE_EQ(Diamonds(), 0.0);
    EXPECT_EQ(LocalSave::GetInt("CEOLv_3", 0, true), 5);
    // Five levels: 12 * 5 = 60 min and 0.25 * 5 = 125%.
    EXPECT_EQ(TextAt(Entry(2, "txtSkill")), "Offline time +60 min\nOffline income +125%");
    EXPECT_FALSE(Active(button));
    EXPECT_TRUE(Active(Entry(2, "imgMax")));
}

TEST_F(ManagersWindowTest, WithTheFarmOnManagersShowAsFarmBuildings) {
    // Set before the managers start and the window opens. Name and icon then come from the
    // building instead of the manager.
    JsonMgr::Instance().GetJsonInfo().farm_build_enable = true;
    StartManagers();
    Open("CEOWindow");
    EXPECT_EQ(TextAt(Entry(1, "txtName")), "Toffee Workshop");
    EXPECT_EQ(SpriteAt(Entry(1, "Face/imgIcon")), "iconBuilding_02@2x");
}

TEST_F(ManagersWindowTest, TheManagerBarOpensTheDetailOfItsManager) {
    LocalSave::SetInt("CEOLv_2", 3);
    LocalSave::SetInt(CEOMgr::HIRE_COUNT_KEY, 1);
    StartManagers();
    // One icon of the main screen's manager bar, as the bar builds it.
    const engine::Template* tpl = engine::Assets::LoadTemplate("Prefab/ui/CEOPanelBtn");
    // Stops the test here if the prefab is missing, before the pointer is dereferenced.
    ASSERT_NE(tpl, nullptr);
    engine::Node* icon = engine::Instantiate(*tpl, UIRootTwoD::Instance()->node());
    auto* view = icon->AddComponent<CEOPanelBtnView>();
    view->InitCtrl();
    view->Show(Info(2));
    view->btn->Press();
    RunSeconds(0.5f);

    ASSERT_TRUE(IsOpen("CEOUpgradeWindow"));
    // Compares addresses: the window must hold the manager's own CEOInfo, not a copy.
    EXPECT_EQ(CEOUpgradeWindow::Instance()->ceoInfo, &Info(2));
    EXPECT_EQ(TextAt("CEOUpgradeWindow/Root/BG/Title/Text"), "Toffee Tom");
    EXPECT_EQ(SpriteAt("CEOUpgradeWindow/Root/BG/imgIcon"), "ceo_02");
    EXPECT_EQ(TextAt("CEOUpgradeWindow/Root/BG/Lv/txtLv"), "Lv 3");
    EXPECT_EQ(TextAt("CEOUpgradeWindow/Root/BG/txtDesc"), "Tom haggles hard.");
    // Three levels of -0.0625 make -0.1875, shown as -18.75%.
    EXPECT_EQ(TextAt("CEOUpgradeWindow/Root/BG/Skill/txtSkill"), "Level price -18.75%");
    // The row's 12 plus two for each level above the first: 12 + 2 * 2 = 16.
    EXPECT_EQ(TextAt("CEOUpgradeWindow/Root/BG/Price/txtCost"), "16");
}

// Manager 1 starts at level 3, so two level-ups remain, at 10 + 4 = 14 and 10 + 6 = 16 diamonds.
TEST_F(ManagersWindowTest, TheDetailLevelsUpUntilItReadsMax) {
    LocalSave::SetInt("CEOLv_1", 3);
    LocalSave::SetInt(CEOMgr::HIRE_COUNT_KEY, 1);
    StartManagers();
    CEOUpgradeWindow::OpenWindow(Info(1));
    RunSeconds(0.5f);
    const char* button = "CEOUpgradeWindow/Root/BG/btnUpgrade";

    Press(button);
    RunFrames(1);
    EXPECT_EQ(ToastText(), "Not enough diamonds");
    EXPECT_EQ(Info(1).Lv(), 3);

    CurrencyMgr::Instance().AddDiamond(14 + 16);
    Press(button);
    EXPECT_EQ(Info(1).Lv(), 4);
    // Counted over the whole test, so this also shows that the refused press played no purchase
    // sound.
    EXPECT_EQ(Played("cost"), 1);
    EXPECT_EQ(TextAt("CEOUpgradeWindow/Root/BG/Lv/txtLv"), "Lv 4");
    EXPECT_EQ(TextAt("CEOUpgradeWindow/Root/BG/Price/txtCost"), "16");
    Press(button);
    EXPECT_EQ(Info(1).Lv(), 5);
    // At level 5 the price text becomes a word, so the diamond icon beside it goes along with the
    // button.
    EXPECT_EQ(TextAt("CEOUpgradeWindow/Root/BG/Price/txtCost"), "Max");
    EXPECT_FALSE(Active(button));
    EXPECT_FALSE(Active("CEOUpgradeWindow/Root/BG/Price/Icon"));
    EXPECT_EQ(TextAt("CEOUpgradeWindow/Root/BG/Skill/txtSkill"), "Candy value +62.5%");

    Press("CEOUpgradeWindow/Root/BG/btnClose");
    RunSeconds(0.5f);
    EXPECT_FALSE(IsOpen("CEOUpgradeWindow"));
    // Only the close button adds a click: neither the refused press nor the two level-ups did.
    EXPECT_EQ(Played("click"), 1);
}

}  // namespace
