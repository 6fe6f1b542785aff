// The floor panel in the scene: what it shows for each state of its floor (level text,
// price or "Max", stars, level bar, button colour, prestige mode, medal), the level-up
// press, and the prestige window it opens.
#include "PanelFixture.h"

#include "economy/floor/FloorUI.h"
#include "economy/floor/ResetFloorWindow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "frame/AcNumMgr.h"
#include "frame/ToolMgr.h"

namespace {

// Puts a FloorUI on a small node tree, changes the floor's data, the player's gold or the prestige
// flag, and reads texts, active flags and colours back by node path. Floors 1 and 3 are unlocked
// in SetUp and live outside the panel, so a test changes the data first and then makes a new panel
// or refreshes the one it has. Button presses go through the nodes, and an ad started by a press
// reaches its outcome in FinishAds.
class FloorPanelTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        StandardWorld(2);
        StartEconomy();
        Unlock(1);
        Unlock(3);
    }
    // The panel of a floor, as the floor view makes it on "FloorBase/productLineUI".
    FloorUI* MakePanel(int floorID) {
        // The panel sits one level below FloorBase, so a test that needs the whole tree, to find
        // TapArea or to destroy it, starts from the parent of the panel's node.
        engine::Node* base = engine::Node::Create("FloorBase");
        engine::Node* anchor = engine::Node::Create("productLineUI", base);
        auto* ui = anchor->AddComponent<FloorUI>();
        ui->InitCtrl(nullptr, &Floor(floorID));
        return ui;
    }
    // Writes straight to the floor, with no charge and no window. Leaving out the prestige puts it
    // back to 0. The floor's RefreshData comes last so that it works from the new values.
    static void SetLevel(int floorID, int lv, int prestige = 0) {
        Floor(floorID).SetLv(lv);
        Floor(floorID).SetPrestigeLv(prestige);
        Floor(floorID).RefreshData();
    }
    static int StarsShown(const FloorUI& ui) {
        int n = 0;
        // activeInHierarchy also treats a star as hidden when its parent is off, so prestige mode,
        // which turns Canvas/stars off, gives 0 whatever the stars' own flags are.
        for (engine::Node* s : ui.starList) n += s->activeInHierarchy() ? 1 : 0;
        return n;
    }
    // Expected amounts are formatted from the floor's live numbers, so the tests hold the panel to
    // this format and not to fixed prices.
    static std::string Money(double v) { return AcNumMgr::Instance().ACNum(v, false, 3); }
};

TEST_F(FloorPanelTest, ShowsEachStateOfItsFloor) {
    struct Case {
        int floor, lv, prestige;
        bool prestigeFlag;
        const char* level;
        bool max;  // "Max" instead of the price
        // Stars earned by the level. In prestige mode the check expects 0 shown, so the 5 in those
        // rows is not what the player sees.
        int stars;
        // True where the top level is reached, the flag is on and the prestige is below the
        // floor's cap. The reset button then replaces the upgrade button, the bar and the stars.
        bool prestigeMode;
        // Needs the flag and a prestige above 0, but not the top level: the last row has it at LV
        // 7.
        bool medal;
    } cases[] = {
        {1, 1, 0, false, "LV 1", false, 1, false, false},
        {1, 4, 0, false, "LV 4", false, 1, false, false},
        {1, 5, 0, false, "LV 5", false, 2, false, false},
        {1, 24, 0, false, "LV 24", false, 4, false, false},
        {1, 25, 0, false, "LV 25", true, 5, false, false},
        // Prestige on: floor 3 may be prestiged three times.
        {3, 25, 0, true, "LV 25", true, 5, true, false},
        {3, 25, 2, true, "LV 25", true, 5, true, true},
        {3, 25, 3, true, "LV 25", true, 5, false, true},   // at its cap: the level-up look again
        {3, 25, 2, false, "LV 25", true, 5, false, false},  // flag off: no prestige, no medal
        {3, 7, 2, true, "LV 7", false, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " floor " + std::to_string(c.floor) + " prestige " +
                     std::to_string(c.prestige) + (c.prestigeFlag ? " on" : " off"));
        // Flag and level are in place before the panel is made, so a row tests what a new panel
        // shows without a refresh call from the test.
        Flags().floor_prestige_enable = c.prestigeFlag;
        SetLevel(c.floor, c.lv, c.prestige);
        FloorUI* ui = MakePanel(c.floor);
        engine::Node* root = ui->node();
        EXPECT_EQ(TextAt(root, "Canvas/level"), c.level);
        // The label is read by path even where prestige mode has hidden the button, so those rows
        // still expect "Max".
        EXPECT_EQ(TextAt(root, "Canvas/btnUpgrade/Text"), c.max ? "Max" : Money(Floor(c.floor).GetUpgradeCost()));
        EXPECT_EQ(TextAt(root, "Canvas/TextEfficiency"), Money(Floor(c.floor).GetSecondIncome()) + "/s");
        EXPECT_EQ(StarsShown(*ui), c.prestigeMode ? 0 : c.stars);
        EXPECT_EQ(ActiveAt(root, "Canvas/btnUpgrade"), !c.prestigeMode);
        EXPECT_EQ(ActiveAt(root, "Canvas/fillBg"), !c.prestigeMode);
        EXPECT_EQ(ActiveAt(root, "Canvas/stars"), !c.prestigeMode);
        EXPECT_EQ(ActiveAt(root, "Canvas/btnReset"), c.prestigeMode);
        EXPECT_EQ(ActiveAt(root, "Canvas/level/IconMedal"), c.medal);
        if (c.prestige > 0) {
            // The sprite follows the prestige number, so prestige 2 gives ranking2, also in the
            // row where the flag is off and the medal is hidden.
            EXPECT_EQ(ui->imgMedal->sprite->name, "ranking" + std::to_string(c.prestige));
        }
        // Removes FloorBase together with the panel at once, so no panel of an earlier row is left
        // while the next one runs.
        engine::Node::DestroyImmediate(root->parent());
    }
}

TEST_F(FloorPanelTest, LevelBarFillsEachStep) {
    const struct {
        int lv;
        // The bar counts parts within the current step, the level itself included: 1 of 5 at level
        // 1, 4 of 5 at level 4. Level 5 starts a longer step at 1 of 6, so the bar drops from 0.8
        // to about 0.17. Level 24 is one part short of full.
        float fill;
    } cases[] = {{1, 1.0f / 5}, {4, 4.0f / 5}, {5, 1.0f / 6}, {24, 10.0f / 11}, {25, 1.0f}};
    FloorUI* ui = MakePanel(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lv);
        // The formula is checked by itself first and the image after a refresh, so a failure tells
        // which of the two is off.
        EXPECT_FLOAT_EQ(FloorUI::FillAmountFor(c.lv), c.fill);
        SetLevel(1, c.lv);
        ui->RefreshData();
        EXPECT_FLOAT_EQ(ui->imgFill->fillAmount, c.fill);
    }
}

TEST_F(FloorPanelTest, ButtonIsBrightGreenOnlyWhenTheLevelCanBeBought) {
    FloorUI* ui = MakePanel(1);
    const glm::vec4 bright = ToolMgr::Instance().HexToColor("#37E720");
    const glm::vec4 dark = ToolMgr::Instance().HexToColor("#2E8743");
    CurrencyMgr::Instance().SetGold(0);
    ui->RefreshUI();
    EXPECT_EQ(ui->imgBtn->color, dark);
    // Gold equal to the price is already enough: the limit is inclusive.
    CurrencyMgr::Instance().SetGold(Floor(1).GetUpgradeCost());
    ui->RefreshUI();
    EXPECT_EQ(ui->imgBtn->color, bright);
    SetLevel(1, 25);
    CurrencyMgr::Instance().SetGold(1e30);
    ui->RefreshUI();
    EXPECT_EQ(ui->imgBtn->color, dark);
}

TEST_F(FloorPanelTest, LevelUpPressChargesAndRaisesTheLevelAndIsIgnoredWithoutCash) {
    FloorUI* ui = MakePanel(1);
    const double cost = Floor(1).GetUpgradeCost();
    // One short of the price: neither the level nor the gold may move.
    CurrencyMgr::Instance().SetGold(cost - 1);
    Press(ui->node(), "Canvas/btnUpgrade");
    EXPECT_EQ(Floor(1).Lv(), 1);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), cost - 1);

    CurrencyMgr::Instance().SetGold(cost + 10);
    Press(ui->node(), "Canvas/btnUpgrade");
    EXPECT_EQ(Floor(1).Lv(), 2);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 10);
    ui->RefreshData();
    EXPECT_EQ(TextAt(ui->node(), "Canvas/level"), "LV 2");

    // At the top level the press changes nothing, whatever the cash.
    SetLevel(1, 25);
    CurrencyMgr::Instance().SetGold(1e30);
    Press(ui->node(), "Canvas/btnUpgrade");
    EXPECT_EQ(Floor(1).Lv(), 25);
}

TEST_F(FloorPanelTest, PrestigeGoesThroughTheWindowAndItsAdThenShowsLevelOneAndAPrice) {
    Flags().floor_prestige_enable = true;
    SetLevel(3, 25);
    FloorUI* ui = MakePanel(3);
    ASSERT_EQ(TextAt(ui->node(), "Canvas/btnUpgrade/Text"), "Max");
    Press(ui->node(), "Canvas/btnReset");
    ASSERT_TRUE(IsOpen("ResetFloorWindow"));
    // Kept for the rest of the test: the window closes and opens again below, and this same node
    // then shows the next stage.
    engine::Node* win = ResetFloorWindow::Instance()->node();
    EXPECT_EQ(TextAt(win, "Root/BG/txtCurStage"), "Stage 0 · top level reached");
    EXPECT_EQ(TextAt(win, "Root/BG/BG/txtNextStage"), "Stage 1");
    EXPECT_EQ(TextAt(win, "Root/BG/BG/txtProfit"), "Profit +100%");
    EXPECT_EQ(ResetFloorWindow::Instance()->imgIcon->sprite->name, "ranking1");

    // An ad that is not completed changes nothing and keeps the window open.
    engine::AdBundle::Get().SetOutcome(engine::AdBundle::Outcome::Abandon);
    Press(win, "Root/BG/Buttons/btnAD");
    FinishAds();
    EXPECT_EQ(Floor(3).PrestigeLv(), 0);
    EXPECT_TRUE(IsOpen("ResetFloorWindow"));

    engine::AdBundle::Get().SetOutcome(engine::AdBundle::Outcome::Complete);
    Press(win, "Root/BG/Buttons/btnAD");
    FinishAds();
    EXPECT_EQ(Floor(3).PrestigeLv(), 1);
    // The prestige costs the levels: the stage goes from 0 to 1 while the level falls from 25 to
    // 1, which is why the panel has a price to show again.
    EXPECT_EQ(Floor(3).Lv(), 1);
    EXPECT_FALSE(IsOpen("ResetFloorWindow"));
    ui->RefreshData();
    EXPECT_EQ(TextAt(ui->node(), "Canvas/level"), "LV 1");
    EXPECT_EQ(TextAt(ui->node(), "Canvas/btnUpgrade/Text"), Money(Floor(3).GetUpgradeCost()));
    EXPECT_TRUE(ActiveAt(ui->node(), "Canvas/level/IconMedal"));

    // The next opening offers stage 2 at +300 %.
    SetLevel(3, 25, 1);
    ResetFloorWindow::OpenWindow(&Floor(3), nullptr);
    EXPECT_EQ(TextAt(win, "Root/BG/txtCurStage"), "Stage 1 · top level reached");
    EXPECT_EQ(TextAt(win, "Root/BG/BG/txtProfit"), "Profit +300%");
}

TEST_F(FloorPanelTest, PanelIsAWorldSpaceCanvasAndTheMachineTapSpeedsProductionUp) {
    FloorUI* ui = MakePanel(1);
    auto* canvas = ui->node()->Find("Canvas")->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->worldSpace());
    EXPECT_EQ(ui->node()->Find("Canvas")->layer(), engine::Layers::Default);
    // TapArea hangs under FloorBase, beside the panel's node and not inside its Canvas, and has
    // the Ray layer while the Canvas keeps Default.
    engine::Node* tap = ui->node()->parent()->Find("TapArea");
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->layer(), engine::Layers::NameToLayer("Ray"));
    const int before = Floor(1).accStep;
    // The handler is called directly, with no pointer involved. The tap must arrive in the floor's
    // own accStep.
    ui->OnAccClick();
    EXPECT_GT(Floor(1).accStep, before);
}

}  // namespace
