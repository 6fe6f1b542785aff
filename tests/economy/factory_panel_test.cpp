// The factory's lock panel: where it stands, what it offers for a plain and a timed floor,
// the build timer's countdown and skip prices, the unlock through the card window, and the
// refusals that change nothing.
#include "PanelFixture.h"

#include "economy/card/FloorCardInfo.h"
#include "economy/card/FloorCardWindow.h"
#include "economy/factory/FactoryUI.h"
#include "frame/AcNumMgr.h"

namespace {

// Builds a lock panel on a bare node for one factory, presses its buttons by path, then compares
// the panel's text and position with the floor, gold and diamond state held in shared managers.
// Each test first fills the world tables and calls StartEconomy, and only then makes the panel,
// because the panel is handed a pointer to a live factory. Two derived fixtures add their own
// world: one with a timed ground floor, one with floor cards on. Floor ids run ten to a factory,
// so factory 2 owns floors 11 to 20.
class FactoryPanelTest : public PanelTest {
protected:
    // The anchor is a child of a "Factory" node, and the component is attached before InitView
    // binds it to the factory. The 9.0 is the floor height behind the expected positions: 9 x 40 =
    // 360 panel units per floor.
    FactoryUI* MakePanel(int factoryID) {
        engine::Node* building = engine::Node::Create("Factory");
        engine::Node* anchor = engine::Node::Create("FactoryUI", building);
        auto* ui = anchor->AddComponent<FactoryUI>();
        ui->InitView(nullptr, &Factory(factoryID), 9.0f);
        return ui;
    }
    static std::string Money(double v) { return AcNumMgr::Instance().ACNum(v, false, 3); }
};

TEST_F(FactoryPanelTest, StandsOnTheFirstLockedFloorAndOffersItsPrice) {
    StandardWorld(1);
    StartEconomy();
    FactoryUI* ui = MakePanel(1);
    engine::Node* root = ui->node();
    // The ground floor is free.
    EXPECT_TRUE(ActiveAt(root, "Lock"));
    EXPECT_FALSE(ActiveAt(root, "TimeLock"));
    EXPECT_EQ(TextAt(root, "Lock/btnUpgrade/Text"), "Free");
    // Gold is read before the press so that the free unlock can be shown to cost nothing, not
    // merely little.
    const double gold = CurrencyMgr::Instance().Gold();
    Press(root, "Lock/btnUpgrade");
    EXPECT_EQ(Floor(1).Lv(), 1);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), gold);

    // Position p stands at z = 9 x 40 x p panel units, 200 more from p = 6 on.
    for (int p = 2; p <= 7; ++p) {
        SCOPED_TRACE(p);
        // Unlocking floor p - 1 makes p the first locked floor. At p = 5 the panel stands at 1800,
        // at p = 6 at 2160 + 200 = 2360.
        Unlock(p - 1);
        ui->RefreshUI();
        const float z = 360.0f * static_cast<float>(p) + (p >= 6 ? 200.0f : 0.0f);
        EXPECT_EQ(root->Find("Lock")->localPosition(), glm::vec3(0, 75, z));
        EXPECT_EQ(TextAt(root, "Lock/btnUpgrade/Text"), Money(Floor(p).GetUnlockCost()));
    }
    // The loop above stopped after unlocking floor 6, so these four complete the factory. With no
    // locked floor left, both forms of the lock must hide.
    for (int id = 7; id <= 10; ++id) Unlock(id);
    ui->RefreshUI();
    EXPECT_FALSE(ActiveAt(root, "Lock"));
    EXPECT_FALSE(ActiveAt(root, "TimeLock"));
}

TEST_F(FactoryPanelTest, RefusalsShowTheirToastAndChangeNothing) {
    StandardWorld(1);
    StartEconomy();
    Unlock(1);
    FactoryUI* ui = MakePanel(1);
    CurrencyMgr::Instance().SetGold(Floor(2).GetUnlockCost() - 1);
    Press(ui->node(), "Lock/btnUpgrade");
    EXPECT_EQ(ToastText(), "Not enough cash");
    EXPECT_EQ(Floor(2).Lv(), 0);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), Floor(2).GetUnlockCost() - 1);
}

class BuildTimerPanelTest : public FactoryPanelTest {
protected:
    void SetUp() override {
        FactoryPanelTest::SetUp();
        // Factory 2's ground floor takes 30 minutes to build.
        AddWorld(101, 1, 2);
        AddFactories(1, 1);
        AddFactories(2, 2, 1, 30.0f);
        AddSpeeds(1.0f);
        StartEconomy();
        // All of factory 1 is opened first, which leaves floor 11, the timed ground floor, as the
        // one the panel of factory 2 offers.
        for (int id = 1; id <= 10; ++id) Unlock(id);
        ui = MakePanel(2);
        root = ui->node();
    }
    // Both pointers are set at the end of SetUp and point into the node tree; the fixture does not
    // delete them.
    FactoryUI* ui = nullptr;
    engine::Node* root = nullptr;
};

TEST_F(BuildTimerPanelTest, PermitStartsTheTimerWhoseTextAndSkipPriceCountDown) {
    ASSERT_TRUE(ActiveAt(root, "TimeLock/BuildingPermit"));
    EXPECT_FALSE(ActiveAt(root, "Lock"));
    EXPECT_FALSE(ActiveAt(root, "TimeLock/BuildingPermitPending"));
    const double price = Floor(11).GetUnlockCost();
    EXPECT_EQ(TextAt(root, "TimeLock/BuildingPermit/btnUpgrade/Text"), price <= 0 ? "Free" : Money(price));
    // Gold equal to the price must be enough, so the press below also tests the boundary.
    CurrencyMgr::Instance().SetGold(price);
    // Even with the cards on, a permit never opens the card window.
    Flags().floor_card_enable = true;
    Press(root, "TimeLock/BuildingPermit/btnUpgrade");
    EXPECT_FALSE(IsOpen("FloorCardWindow"));
    // Level 0 together with a start time above 0 is the state "under construction": the permit is
    // paid, but the floor is not open yet.
    EXPECT_EQ(Floor(11).Lv(), 0);
    EXPECT_GT(Floor(11).StartUnlockTime(), 0);
    ASSERT_TRUE(ActiveAt(root, "TimeLock/BuildingPermitPending"));
    EXPECT_EQ(TextAt(root, "TimeLock/BuildingPermitPending/TextTime"), "0:30:00");
    EXPECT_EQ(TextAt(root, "TimeLock/BuildingPermitPending/btnDiamond/Text"), "155");

    // 5 diamonds per whole minute left, plus 5.
    const struct {
        double after;
        const char* time;
        const char* diamonds;
    } steps[] = {{1, "0:29:59", "150"}, {58, "0:29:01", "150"}, {1, "0:29:00", "150"}, {1, "0:28:59", "145"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.time);
        base::Clock::Advance(s.after);
        ui->RefreshUnlock();
        EXPECT_EQ(TextAt(root, "TimeLock/BuildingPermitPending/TextTime"), s.time);
        EXPECT_EQ(TextAt(root, "TimeLock/BuildingPermitPending/btnDiamond/Text"), s.diamonds);
    }
    // While it shows, the panel refreshes itself once a second.
    RunSeconds(2.5f);
    // About 63.5 seconds have passed, while the text dates from the last one-second refresh.
    // Either neighbouring second is accepted, since the refresh need not fall exactly on a clock
    // second.
    const std::string later = TextAt(root, "TimeLock/BuildingPermitPending/TextTime");
    EXPECT_TRUE(later == "0:28:57" || later == "0:28:56") << later;
    // 3909 seconds are 1 x 3600 + 5 x 60 + 9. Minutes and seconds are padded to two digits, the
    // hour is not.
    EXPECT_EQ(FactoryUI::TimeText(3909), "1:05:09");
    EXPECT_EQ(FactoryUI::TimeText(59), "0:00:59");
}

TEST_F(BuildTimerPanelTest, SkipsWithDiamondsOrAnAdAndRefusesWithoutDiamonds) {
    CurrencyMgr::Instance().SetGold(Floor(11).GetUnlockCost());
    Press(root, "TimeLock/BuildingPermit/btnUpgrade");
    ASSERT_GT(Floor(11).StartUnlockTime(), 0);

    CurrencyMgr::Instance().SetDiamond(154);
    Press(root, "TimeLock/BuildingPermitPending/btnDiamond");
    EXPECT_EQ(ToastText(), "Not enough diamonds");
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 154);
    EXPECT_EQ(Floor(11).Lv(), 0);

    // A failed ad grants nothing; a completed one finishes the ground floor at once.
    engine::AdBundle::Get().SetOutcome(engine::AdBundle::Outcome::Fail);
    Press(root, "TimeLock/BuildingPermitPending/btnSkip");
    FinishAds();
    EXPECT_EQ(Floor(11).Lv(), 0);
    engine::AdBundle::Get().SetOutcome(engine::AdBundle::Outcome::Complete);
    Press(root, "TimeLock/BuildingPermitPending/btnSkip");
    FinishAds();
    EXPECT_EQ(Floor(11).Lv(), 1);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 154);
    // The panel moves on to floor 12, which needs its own permit.
    EXPECT_TRUE(ActiveAt(root, "TimeLock/BuildingPermit"));
    EXPECT_EQ(root->Find("TimeLock")->localPosition(), glm::vec3(0, 75, 720));
}

TEST_F(BuildTimerPanelTest, DiamondSkipChargesTheShownPrice) {
    CurrencyMgr::Instance().SetGold(Floor(11).GetUnlockCost());
    Press(root, "TimeLock/BuildingPermit/btnUpgrade");
    RunSeconds(61);  // 28:59 left: 145 diamonds
    CurrencyMgr::Instance().SetDiamond(200);
    Press(root, "TimeLock/BuildingPermitPending/btnDiamond");
    // 200 - 145 = 55. Charging the opening price of 155 would leave 45, so this shows that the
    // price follows the time left.
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 55);
    EXPECT_EQ(Floor(11).Lv(), 1);
}

class CardUnlockTest : public FactoryPanelTest {
protected:
    void SetUp() override {
        FactoryPanelTest::SetUp();
        StandardWorld(3);
        Flags().floor_card_enable = true;
        StartEconomy();
        // Far more gold than these floors cost, so a floor that stays locked here is waiting for a
        // card and not for cash.
        CurrencyMgr::Instance().SetGold(1e30);
    }
};

TEST_F(CardUnlockTest, UpperFloorsGoThroughTheCardWindowAndLowerOnesStraight) {
    FactoryUI* ui = MakePanel(2);
    // Positions 1 to 5 have no cards. The presses follow each other without a RefreshUI, so the
    // panel must move to the next floor by itself after an unlock.
    for (int id = 11; id <= 15; ++id) {
        SCOPED_TRACE(id);
        Press(ui->node(), "Lock/btnUpgrade");
        EXPECT_FALSE(IsOpen("FloorCardWindow"));
        EXPECT_EQ(Floor(id).Lv(), 1);
    }
    Press(ui->node(), "Lock/btnUpgrade");
    ASSERT_TRUE(IsOpen("FloorCardWindow"));
    EXPECT_EQ(Floor(16).Lv(), 0);  // nothing until a card is claimed
    engine::Node* win = FloorCardWindow::Instance()->node();
    Press(win, "Root/cardStage01/cards/card1");
    Press(win, "Root/cardStage02/BtnLayout/btnClaim");
    EXPECT_FALSE(IsOpen("FloorCardWindow"));
    EXPECT_EQ(Floor(16).Lv(), 1);
    // The turned card is drawn at random, so the test can ask only that some card was stored, not
    // which one.
    EXPECT_NE(Floor(16).cardInfo->FloorCardID(), 0);
    EXPECT_FALSE(Floor(16).adUnlock);

    // With the flag off the upper floors unlock straight away.
    Flags().floor_card_enable = false;
    // The panel already exists when the flag changes, so it is refreshed before floor 17 is tried.
    ui->RefreshUI();
    Press(ui->node(), "Lock/btnUpgrade");
    EXPECT_FALSE(IsOpen("FloorCardWindow"));
    EXPECT_EQ(Floor(17).Lv(), 1);
}

// The portal's window has no close control (the main screen's arrows lead back): Escape must
// not close it and leave the portal standing with the factory camera off.
TEST_F(FactoryPanelTest, EscapeLeavesThePortalWindowOpen) {
    StandardWorld(2);
    StartEconomy();
    WindowMgr::Instance().OpenWindow("NewWorldWindow");
    RunSeconds(0.5f);
    ASSERT_TRUE(IsOpen("NewWorldWindow"));
    KeyFrame("Escape");
    RunSeconds(0.5f);
    EXPECT_TRUE(IsOpen("NewWorldWindow"));
}

}  // namespace
