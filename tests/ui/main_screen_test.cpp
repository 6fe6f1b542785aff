// The main screen's rules: the first-income gate, factory navigation and the portal, the
// new-floor hint, the multiplier badge, collecting, the top bar's shared close button, and
// the manager bar, countdowns and tip column.
#include <gtest/gtest.h>

#include "engage/tips/TipBtnView.h"
#include "engage/tips/TipInfo.h"
#include "engage/tips/TipPanel.h"
#include "engine/ui/UIImage.h"
#include "progression/boosts/TimeProgressPanel.h"
#include "progression/managers/CEOPanel.h"
#include "progression/managers/CEOPanelBtnView.h"
#include "support/MsgRecorder.h"
#include "ui/MainScreenFixture.h"
#include "ui/scene/CameraCtrl.h"
#include "ui/scene/FactoryCtrl.h"

namespace {

constexpr const char* kTop = "MainWindow/Root/Top";
constexpr const char* kButtons = "MainWindow/Root/BG/Buttons";

TEST_F(MainScreenTest, TopPanelAndBottomButtonsWaitForTheFirstIncomeAndStay) {
    EXPECT_FALSE(Active(kTop));
    EXPECT_FALSE(Active(kButtons));
    // An unlock message while nothing earns keeps the gate shut.
    Send::SendMsg(SendType::FloorUnlock, 1, 1);
    EXPECT_FALSE(Main().hasIncome);
    EXPECT_FALSE(Active(kTop));

    Unlock(1);  // the first floor earns: its unlock announces FloorUnlock
    ASSERT_GT(Factories().secondIncome, 0.0);
    EXPECT_TRUE(Main().hasIncome);
    EXPECT_TRUE(Active(kTop));
    EXPECT_TRUE(Active(kButtons));
    EXPECT_TRUE(Active("MainWindow/Root/BG/Buttons/BtnCollect"));

    // Latched: income dropping to nothing later does not hide anything again.
    Factories().secondIncome = 0.0;
    Send::SendMsg(SendType::FloorUnlock, 1, 2);
    EXPECT_TRUE(Active(kTop));
    EXPECT_TRUE(Active(kButtons));
}

TEST_F(MainScreenTest, RemoteFlagsHideTheirButtonsAndLeaveTheirBadgesAlone) {
    // The flags are read when the screen opens: open it again with all three off.
    Mgr().CloseWindow("MainWindow");
    JsonInfo& flags = JsonMgr::Instance().GetJsonInfo();
    flags.farm_build_enable = false;
    flags.extra_upgrade_enable = false;
    flags.achievement_enable = false;
    Mgr().OpenWindow("MainWindow");
    Unlock(1);
    EXPECT_TRUE(Active(kButtons));
    EXPECT_FALSE(Active("MainWindow/Root/Top/LeftPanel/btnFactory"));
    EXPECT_FALSE(Active("MainWindow/Root/BG/Buttons/BtnUpgrade"));
    EXPECT_FALSE(Active("MainWindow/Root/BG/Buttons/BtnAchievement"));
    EXPECT_TRUE(Active("MainWindow/Root/BG/Buttons/BtnShop"));
    // With the farm off its badge is never written, though a manager could be hired.
    engine::Node* badge = Node("MainWindow/Root/Top/LeftPanel/btnFactory/imgCircle");
    badge->SetActive(false);
    ASSERT_TRUE(CEOMgr::Instance().CanUnlockOrUpgrade());
    CurrencyMgr::Instance().AddDiamond(1000);
    EXPECT_FALSE(badge->activeSelf());

    flags.farm_build_enable = true;
    CurrencyMgr::Instance().AddDiamond(1);
    EXPECT_TRUE(badge->activeSelf());
}

TEST_F(MainScreenTest, NavigationFollowsTheFactoryTheWorldAndThePortal) {
    for (int f = 1; f <= 5; ++f) Unlock(10 * (f - 1) + 1);
    struct Case {
        int factory;
        bool inPortal;
        bool next, pre, portal;
    };
    const Case cases[] = {
        {1, false, true, false, false},
        {3, false, true, true, false},
        {5, false, false, true, true},
        {5, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("factory " + std::to_string(c.factory) + (c.inPortal ? " in the portal" : ""));
        FactoryCtrl::Instance().inPortal = c.inPortal;
        Factories().SetCurFactoryID(c.factory);  // FactoryChange refreshes the arrows
        EXPECT_EQ(Active("MainWindow/Root/btnNext"), c.next);
        EXPECT_EQ(Active("MainWindow/Root/btnPre"), c.pre);
        EXPECT_EQ(Active("MainWindow/Root/btnPortal"), c.portal);
    }
}

TEST_F(MainScreenTest, NoArrowOnwardFromALockedFactoryAndNoPortalFromTheLastWorld) {
    Unlock(1);
    Factories().SetCurFactoryID(2);  // factory 2 has no floor yet
    EXPECT_FALSE(Active("MainWindow/Root/btnNext"));
    EXPECT_TRUE(Active("MainWindow/Root/btnPre"));
    // The last world has no portal onward even at its end factory.
    AddWorld(105, 21, 25);
    Factories().SetCurWorldID(105);
    Factories().refWorld = RefWorld::GetRef(105);
    Factories().SetCurFactoryID(25);
    EXPECT_FALSE(Active("MainWindow/Root/btnPortal"));
}

TEST_F(MainScreenTest, NewFloorHintShowsWhileTheNextFloorIsAffordableAndOutOfSight) {
    Unlock(1);
    const char* hint = "MainWindow/Root/Top/btnNewFloor";
    EXPECT_FALSE(Active(hint));  // floor 2 costs more than the player has
    CurrencyMgr::Instance().AddCoin(Floor(2).GetUnlockCost());
    EXPECT_TRUE(Active(hint));

    MsgRecorder rec({SendType::CameraToLastLockFloor});
    Press(hint);
    EXPECT_EQ(rec.Count(SendType::CameraToLastLockFloor), 1u);

    // The camera at the top of the tower: the per-frame check hides the hint.
    CameraCtrl::Instance();
    ASSERT_TRUE(CameraCtrl::Instance().ClosestLast());
    RunFrames(1);
    EXPECT_FALSE(Active(hint));
}

TEST_F(MainScreenTest, NewFloorHintIgnoresAFloorWhoseBuildTimerRuns) {
    Unlock(1);
    CurrencyMgr::Instance().AddCoin(Floor(2).GetUnlockCost() * 3);
    EXPECT_TRUE(Main().CheckLastLockCanUnlock());
    Floor(2).SetStartUnlockTime(1767225600);
    EXPECT_FALSE(Main().CheckLastLockCanUnlock());
}

TEST_F(MainScreenTest, MultiplierBadgeShowsTheTotalBoostWithoutTrailingZeros) {
    const std::pair<float, const char*> cases[] = {{0.0f, ""},   {1.0f, ""},   {1.5f, "x1.5"},
                                                   {2.0f, "x2"}, {7.0f, "x7"}, {2.25f, "x2.25"}};
    for (const auto& [m, text] : cases) EXPECT_EQ(MainWindow::MultipleText(m), text) << m;
    // The badge follows the boost manager's announcement.
    Unlock(1);
    EXPECT_TRUE(Active("MainWindow/Root/Top/BtnMultiple/Label"));  // "Boost" while nothing runs
    BoostMgr::Instance().totalMul = 2.0f;
    Send::SendMsg(SendType::TotalBoostMulChange);
    EXPECT_EQ(TextAt("MainWindow/Root/Top/BtnMultiple/Text"), "x2");
    EXPECT_FALSE(Active("MainWindow/Root/Top/BtnMultiple/Label"));
}

TEST_F(MainScreenTest, CollectWithNothingStoredSendsBothMessagesAndOnlyClicks) {
    Unlock(1);
    MsgRecorder rec({SendType::FactoryCoinCollect, SendType::FactoryCoinChange});
    const double gold = Gold();
    Press("MainWindow/Root/BG/Buttons/BtnCollect");
    EXPECT_EQ(rec.Types(),
              (std::vector<SendType>{SendType::FactoryCoinCollect, SendType::FactoryCoinChange}));
    EXPECT_EQ(MsgArg<int>(rec.Last(SendType::FactoryCoinChange)->args, 0), 1);
    EXPECT_EQ(Played("click"), 1);
    EXPECT_EQ(Played("coinGet"), 0);
    EXPECT_EQ(Gold(), gold);
}

TEST_F(MainScreenTest, CollectMovesTheStoredCoinIntoCash) {
    Unlock(1);
    Factories().GetInfo(1)->AddCoin(1234);
    EXPECT_EQ(TextAt("MainWindow/Root/BG/Buttons/BtnCollect/Text"), Money(1234));
    Press("MainWindow/Root/BG/Buttons/BtnCollect");
    EXPECT_EQ(Gold(), 1234);
    EXPECT_EQ(Played("coinGet"), 1);
    EXPECT_EQ(Played("click"), 0);
    EXPECT_EQ(TextAt("MainWindow/Root/BG/Buttons/BtnCollect/Text"), "0");
    EXPECT_EQ(TextAt("TopDataWindow/Root/up/BG/Coin/Text"), Money(1234));
}

// A full-screen window that borrows the top bar's close button, as the shop does.
class TestFullWindow : public BaseWindowWrapper<TestFullWindow> {};

TEST_F(MainScreenTest, TopCloseButtonClosesTheBorrowingWindowAndRestoresTheGear) {
    AddWindow<TestFullWindow>(R"({"windowType": 1})");
    Mgr().OpenWindow<TestFullWindow>();
    Send::SendMsg(SendType::ShowTopClose, "TestFullWindow");
    EXPECT_TRUE(Active("TopDataWindow/Root/up/btnClose"));
    EXPECT_FALSE(Active("TopDataWindow/Root/up/btnSetting"));

    Press("TopDataWindow/Root/up/btnClose");
    EXPECT_FALSE(IsOpen("TestFullWindow"));
    EXPECT_EQ(Top().closeWindowName, "");
    EXPECT_TRUE(Active("TopDataWindow/Root/up/btnSetting"));
    EXPECT_FALSE(Active("TopDataWindow/Root/up/btnClose"));
}

TEST_F(MainScreenTest, TopCloseButtonLeavesTheFarm) {
    Unlock(1);
    MsgRecorder rec({SendType::ShowFarm});
    Press("MainWindow/Root/Top/LeftPanel/btnFactory");
    ASSERT_EQ(rec.Count(SendType::ShowFarm), 1u);
    EXPECT_FALSE(Active("MainWindow/Root"));
    EXPECT_TRUE(Active("TopDataWindow/Root/up/btnClose"));
    EXPECT_FALSE(Active("TopDataWindow/Root/up/btnSetting"));

    // A window borrowing the button inside the farm gives it back to the farm.
    AddWindow<TestFullWindow>(R"({"windowType": 1})");
    Mgr().OpenWindow<TestFullWindow>();
    Send::SendMsg(SendType::ShowTopClose, "TestFullWindow");
    Press("TopDataWindow/Root/up/btnClose");
    EXPECT_FALSE(IsOpen("TestFullWindow"));
    EXPECT_TRUE(Active("TopDataWindow/Root/up/btnClose"));
    EXPECT_FALSE(Active("MainWindow/Root"));

    Press("TopDataWindow/Root/up/btnClose");
    ASSERT_EQ(rec.Count(SendType::ShowFarm), 2u);
    EXPECT_FALSE(MsgArg<bool>(rec.Last(SendType::ShowFarm)->args, 0));
    EXPECT_TRUE(Active("MainWindow/Root"));
    EXPECT_TRUE(Active("TopDataWindow/Root/up/btnSetting"));
    EXPECT_FALSE(Active("TopDataWindow/Root/up/btnClose"));
}

TEST_F(MainScreenTest, CountersFollowCashAndDiamonds) {
    CurrencyMgr::Instance().AddCoin(15300);
    CurrencyMgr::Instance().AddDiamond(75);
    EXPECT_EQ(TextAt("TopDataWindow/Root/up/BG/Coin/Text"), Money(15300));
    EXPECT_EQ(TextAt("TopDataWindow/Root/up/BG/Diamond/Text"), "75");
}

TEST_F(MainScreenTest, ManagerBarShowsOneIconPerHiredManagerAndTheCountdownsSitBelowIt) {
    CEOPanel& bar = *Main().ceoPanel;
    const TimeProgressPanel& timers = *Main().timePanel;
    auto timersY = [&] { return timers.node()->rect()->anchoredPosition().y; };
    EXPECT_EQ(bar.activeCount, 0);
    const float emptyY = timersY();
    EXPECT_FLOAT_EQ(emptyY, bar.Bottom() - TimeProgressPanel::kGap);

    std::vector<CEOInfo*>& managers = CEOMgr::Instance().infoList;
    ASSERT_EQ(managers.size(), 4u);
    managers[2]->Upgrade(true);  // a hire sends CEOUpgrade
    ASSERT_EQ(bar.activeCount, 1);
    EXPECT_EQ(bar.viewList[0]->ceoInfo, managers[2]);
    // With the farm buildings on, the bar shows the building of the manager's row.
    EXPECT_EQ(bar.viewList[0]->imgIcon->sprite->name, "iconBuilding_03@2x");
    const float oneRowY = timersY();
    EXPECT_LT(oneRowY, emptyY);

    for (int i : {0, 1, 3}) managers[i]->Upgrade(true);
    EXPECT_EQ(bar.activeCount, 4);
    // Table order, whatever the order of hiring.
    EXPECT_EQ(bar.viewList[0]->ceoInfo, managers[0]);
    EXPECT_EQ(bar.viewList[3]->ceoInfo, managers[3]);
    // Four icons in rows of three: one row further down.
    EXPECT_FLOAT_EQ(timersY(), oneRowY - (bar.grid->cellSize.y + bar.grid->spacing.y));
    EXPECT_FLOAT_EQ(timersY(), bar.Bottom() - TimeProgressPanel::kGap);
}

TEST_F(MainScreenTest, CountdownsShowWhileTheEffectRunsAndTickOncePerSecond) {
    Unlock(1);
    const char* boost = "MainWindow/Root/Top/LeftPanel/TimeProgress/Boost";
    EXPECT_FALSE(Active(boost));
    Send::SendMsg(SendType::OpenBoost);
    EXPECT_TRUE(Active(boost));
    EXPECT_EQ(TextAt(std::string(boost) + "/Text"), "05:00");
    // Refreshed once a second, counting down: three changes in three and a half seconds.
    std::vector<std::string> seen{TextAt(std::string(boost) + "/Text")};
    for (int i = 0; i < 210; ++i) {
        RunFrames(1);
        const std::string t = TextAt(std::string(boost) + "/Text");
        if (t != seen.back()) seen.push_back(t);
    }
    ASSERT_EQ(seen.size(), 4u);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LT(seen[i], seen[i - 1]);
    // Whole seconds left, cut toward zero: 3 s and a little in, 296 of them.
    EXPECT_EQ(seen[3], "04:56");
    // The effect ends: the entry goes.
    Factories().boostTime = FactoryMgr::maxBoostTime;
    RunSeconds(0.1f);
    EXPECT_FALSE(Active(boost));
    EXPECT_FALSE(Active("MainWindow/Root/Top/LeftPanel/TimeProgress/AutoCollect"));
}

// A tip record with no window of its own yet.
class FakeTip : public TipInfo {
  public:
    int recycled = 0;
    void Recycle() override {
        TipInfo::Recycle();
        ++recycled;
    }
};

TEST_F(MainScreenTest, TipColumnGrowsPerTipAndATapHandsTheRecordOn) {
    Unlock(1);
    TipPanel& panel = *Main().tipPanel;
    const float cell = panel.grid->cellSize.y + panel.grid->spacing.y;
    FakeTip a, b;
    a.Init(TipType::Guide);
    b.Init(TipType::News);
    Send::SendMsg(SendType::ShowTip, static_cast<TipInfo*>(&a));
    Send::SendMsg(SendType::ShowTip, static_cast<TipInfo*>(&b));
    ASSERT_EQ(panel.viewList.size(), 2u);
    EXPECT_EQ(panel.activeCount, 2);
    EXPECT_FLOAT_EQ(panel.node()->rect()->sizeDelta().y, 2 * cell);

    // The tip windows are not built yet: the record goes straight back so its slot frees.
    TipInfo* opened = nullptr;
    TipBtnView::OpenTip() = [&](TipInfo& info, int) {
        opened = &info;
        return true;
    };
    RunFrames(1);
    Press("MainWindow/Root/Top/LeftPanel/Tip/tip/BtnInformation");
    TipBtnView::OpenTip() = nullptr;
    EXPECT_NE(opened, nullptr);
    EXPECT_EQ(panel.activeCount, 1);
    EXPECT_FLOAT_EQ(panel.node()->rect()->sizeDelta().y, cell);
    // A free button is reused for the next tip.
    Send::SendMsg(SendType::ShowTip, static_cast<TipInfo*>(opened));
    EXPECT_EQ(panel.viewList.size(), 2u);
    EXPECT_EQ(panel.activeCount, 2);
}

TEST_F(MainScreenTest, TipWithoutItsWindowIsGivenBackAtOnce) {
    Unlock(1);
    FakeTip tip;
    tip.Init(TipType::Guide);
    tip.Use();
    Send::SendMsg(SendType::ShowTip, static_cast<TipInfo*>(&tip));
    RunFrames(1);
    Press("MainWindow/Root/Top/LeftPanel/Tip/tip/BtnInformation");
    EXPECT_TRUE(base::Log::Contains("open window fail window is null TipGuideWindow"));
    EXPECT_EQ(tip.recycled, 1);
    EXPECT_TRUE(tip.canUse);
    EXPECT_EQ(Main().tipPanel->activeCount, 0);
}

}  // namespace
