/*
 * Binds the main screen's widgets to the game's managers. InitCtrl looks every widget up by its
 * path and keeps the pointers, so it has to run before the refresh, hook and message methods that
 * use them. After that, state flows one way: a bus message or a button click ends in a Refresh
 * method, which reads a manager and sets texts and visibility. Update covers what is polled here
 * instead, the camera position and the flying reward's timer. Widget pointers may be null, and the
 * code tests them before use.
 */
#include "ui/main/MainWindow.h"

#include "base/NetFormat.h"
#include "config/JsonMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "engage/KelAdManager.h"
#include "engage/tips/TipPanel.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "farm/FarmMgr.h"
#include "frame/AcNumMgr.h"
#include "frame/DevShortcuts.h"
#include "progression/achievements/AchievementMgr.h"
#include "progression/boosts/BoostMgr.h"
#include "progression/boosts/FlyRewardProxy.h"
#include "progression/boosts/TimeProgressPanel.h"
#include "progression/managers/CEOMgr.h"
#include "progression/managers/CEOPanel.h"
#include "progression/missions/MissionMgr.h"
#include "refdata/RefWorld.h"
#include "ui/scene/CameraCtrl.h"
#include "ui/scene/FactoryCtrl.h"
#include "ui/settings/SettingsMgr.h"
#include "ui/settings/SoundMgr.h"

namespace {
// Shared click sound of the button handlers. OnCollectClick does without it, because it picks
// between two sounds by whether there was anything to collect.
void Click() {
    SoundMgr::Instance().PlaySound("click");
}
}  // namespace

void MainWindow::SetVisible(engine::Node* n, bool visible) {
    // The current state is compared first, so refreshes that run often do not call SetActive again
    // with the value the node already has.
    if (n && n->activeSelf() != visible) n->SetActive(visible);
}
void MainWindow::SetVisible(engine::Button* b, bool visible) {
    if (b) SetVisible(b->node(), visible);
}

// A game without its factory scene (tools, tests of the screen alone) is never in the
// portal and has its camera at the bottom.
bool MainWindow::InPortal() {
    return FactoryCtrl::HasInstance() && FactoryCtrl::Instance().inPortal;
}
bool MainWindow::CameraClosest() {
    return CameraCtrl::HasInstance() && CameraCtrl::Instance().ClosestLast();
}

void MainWindow::InitCtrl() {
    rootPanel = CtrlNode("Root");
    topPanel = CtrlNode("Root/Top");
    if (engine::Node* n = CtrlNode("Root/Top/LeftPanel/CEO")) {
        ceoPanel = n->GetOrAddComponent<CEOPanel>();
        ceoPanel->InitCtrl();
    }
    if (engine::Node* n = CtrlNode("Root/Top/LeftPanel/TimeProgress")) {
        timePanel = n->GetOrAddComponent<TimeProgressPanel>();
        // Handed over before InitCtrl, so the panel can already use it there. It stays null when
        // the CEO node was not found.
        timePanel->ceoPanel = ceoPanel;
        timePanel->InitCtrl();
    }
    if (engine::Node* n = CtrlNode("Root/Top/LeftPanel/Tip")) {
        tipPanel = n->GetOrAddComponent<TipPanel>();
        tipPanel->InitCtrl();
    }
    btnSpin = Ctrl<engine::Button>("Root/Top/BtnSpin");
    btnNewFloor = Ctrl<engine::Button>("Root/Top/btnNewFloor");
    btnNext = Ctrl<engine::Button>("Root/btnNext");
    btnPre = Ctrl<engine::Button>("Root/btnPre");
    btnPortal = Ctrl<engine::Button>("Root/btnPortal");
    // The arrows and the portal button start hidden, and RefreshBtn decides on each of them when
    // the window opens.
    SetVisible(btnNext, false);
    SetVisible(btnPre, false);
    SetVisible(btnPortal, false);
    buttomButtonsParent = CtrlNode("Root/BG/Buttons");
    btnShop = Ctrl<engine::Button>("Root/BG/Buttons/BtnShop");
    btnMission = Ctrl<engine::Button>("Root/BG/Buttons/BtnTask");
    missionTip = CtrlNode("Root/BG/Buttons/BtnTask/tip");
    txtMissionTip = Ctrl<engine::Text>("Root/BG/Buttons/BtnTask/tip/Text");
    btnCollect = Ctrl<engine::Button>("Root/BG/Buttons/BtnCollect");
    txtCoin = Ctrl<engine::Text>("Root/BG/Buttons/BtnCollect/Text");
    if (engine::Node* n = CtrlNode("Root/FlyReward")) {
        flyReward = n->GetOrAddComponent<FlyRewardProxy>();
        flyReward->Init();
    }
    if (engine::Node* n = CtrlNode("Root/BG/Buttons/BtnCollect/FX_box_ui")) {
        psCollect = n->GetOrAddComponent<engine::ParticleSystem>();
        // Keeps the burst from starting by itself when the button's nodes become active; it is
        // played from OnCollectClick when there is cash to collect.
        psCollect->playOnEnable = false;
    }
    btnMultiple = Ctrl<engine::Button>("Root/Top/BtnMultiple");
    txtMultiple = Ctrl<engine::Text>("Root/Top/BtnMultiple/Text");
    btnUpgrade = Ctrl<engine::Button>("Root/BG/Buttons/BtnUpgrade");
    upgradeTip = CtrlNode("Root/BG/Buttons/BtnUpgrade/tip");
    txtUpgradeTip = Ctrl<engine::Text>("Root/BG/Buttons/BtnUpgrade/tip/Text");
    SetVisible(upgradeTip, false);
    btnFarmBuild = Ctrl<engine::Button>("Root/Top/LeftPanel/btnFactory");
    farmBuildTip = CtrlNode("Root/Top/LeftPanel/btnFactory/imgCircle");
    btnAchievement = Ctrl<engine::Button>("Root/BG/Buttons/BtnAchievement");
    achTip = CtrlNode("Root/BG/Buttons/BtnAchievement/tip");
    txtAchTip = Ctrl<engine::Text>("Root/BG/Buttons/BtnAchievement/tip/Text");
    // With achievements switched off, RefreshAchievement returns before it touches the badge, so
    // this is the call that hides it.
    SetVisible(achTip, false);
}

// Rebuilds everything from the managers, sub-panels first, so the screen does not depend on
// messages that went out while it was not listening.
void MainWindow::OnPreOpen() {
    if (ceoPanel) ceoPanel->OnPreOpen();
    if (timePanel) timePanel->OnPreOpen();
    if (tipPanel) tipPanel->OnPreOpen();
    ShowBtn();
    RefreshBtn();
    RefreshNewFloorTip();
    RefreshCoin();
    RefreshMissionTip();
    RefreshMultiple();
    RefreshFarmBuildTip();
    RefreshAchievement();
}

void MainWindow::OnOpen() {
    if (ceoPanel) ceoPanel->OnOpen();
    if (timePanel) timePanel->OnOpen();
    if (tipPanel) tipPanel->OnOpen();
}

void MainWindow::HookButtons(bool add) {
    // One list of buttons serves both adding and removing, so a button added here is also unhooked
    // by ClearMsg. Missing buttons are skipped both ways.
    auto hook = [this, add](engine::Button* b, void (MainWindow::*handler)()) {
        if (!b) return;
        if (add)
            b->onClick.AddListener(this, handler);
        else
            b->onClick.RemoveListener(this, handler);
    };
    hook(btnSpin, &MainWindow::OnBtnSpinClick);
    hook(btnNewFloor, &MainWindow::OnBtnNewFloorClick);
    hook(btnNext, &MainWindow::OnBtnNextClick);
    hook(btnPre, &MainWindow::OnBtnPreClick);
    hook(btnShop, &MainWindow::OnBtnShopClick);
    // The multiplier badge has no handler of its own: it leads to the shop, like the shop button.
    hook(btnMultiple, &MainWindow::OnBtnShopClick);
    hook(btnMission, &MainWindow::OnMissionClick);
    hook(btnCollect, &MainWindow::OnCollectClick);
    hook(btnPortal, &MainWindow::OnPortalClick);
    hook(btnFarmBuild, &MainWindow::OnFarmBuildClick);
    hook(btnUpgrade, &MainWindow::OnUpgradeClick);
    hook(btnAchievement, &MainWindow::OnAchievementClick);
}

// Each registration here needs its twin in ClearMsg with the same handler and message type; one
// left behind would keep this window registered after it stopped listening.
void MainWindow::InitMsg() {
    if (ceoPanel) ceoPanel->InitMsg();
    if (timePanel) timePanel->InitMsg();
    if (tipPanel) tipPanel->InitMsg();
    HookButtons(true);
    Send::Listen<&MainWindow::FloorUnlock>(SendType::FloorUnlock, this);
    Send::Listen<&MainWindow::FactorChange>(SendType::FactoryChange, this);
    Send::Listen<&MainWindow::GoldChange>(SendType::GoldChange, this);
    Send::Listen<&MainWindow::DiamondChange>(SendType::DiamondChange, this);
    Send::Listen<&MainWindow::FactoryCoinChange>(SendType::FactoryCoinChange, this);
    Send::Listen<&MainWindow::MissionTip>(SendType::MissionTip, this);
    Send::Listen<&MainWindow::TotalBoostMulChange>(SendType::TotalBoostMulChange, this);
    Send::Listen<&MainWindow::ShowFarm>(SendType::ShowFarm, this);
    Send::Listen<&MainWindow::AchievementRefreshMsg>(SendType::AchievementCanComplete, this);
    Send::Listen<&MainWindow::AchievementRefreshMsg>(SendType::AchievementProfitChange, this);
    Send::Listen<&MainWindow::WorldChange>(SendType::WorldChange, this);
}

void MainWindow::ClearMsg() {
    if (ceoPanel) ceoPanel->ClearMsg();
    if (timePanel) timePanel->ClearMsg();
    if (tipPanel) tipPanel->ClearMsg();
    HookButtons(false);
    Send::Unlisten<&MainWindow::FloorUnlock>(SendType::FloorUnlock, this);
    Send::Unlisten<&MainWindow::FactorChange>(SendType::FactoryChange, this);
    Send::Unlisten<&MainWindow::GoldChange>(SendType::GoldChange, this);
    Send::Unlisten<&MainWindow::DiamondChange>(SendType::DiamondChange, this);
    Send::Unlisten<&MainWindow::FactoryCoinChange>(SendType::FactoryCoinChange, this);
    Send::Unlisten<&MainWindow::MissionTip>(SendType::MissionTip, this);
    Send::Unlisten<&MainWindow::TotalBoostMulChange>(SendType::TotalBoostMulChange, this);
    Send::Unlisten<&MainWindow::ShowFarm>(SendType::ShowFarm, this);
    Send::Unlisten<&MainWindow::AchievementRefreshMsg>(SendType::AchievementCanComplete, this);
    Send::Unlisten<&MainWindow::AchievementRefreshMsg>(SendType::AchievementProfitChange, this);
    Send::Unlisten<&MainWindow::WorldChange>(SendType::WorldChange, this);
}

void MainWindow::ShowBtn() {
    // Once income has been seen, later calls change nothing. That also keeps a FloorUnlock from
    // bringing back, through this method, a top panel that OnPortalClick has hidden.
    if (hasIncome) return;
    hasIncome = FactoryMgr::Instance().secondIncome > 0.0;
    ShowTopPanel(hasIncome);
    SetVisible(buttomButtonsParent, hasIncome);
    // The feature flags are applied on each call up to and including the one that finds income;
    // after that the three buttons keep their state.
    const JsonInfo& flags = JsonMgr::Instance().GetJsonInfo();
    SetVisible(btnFarmBuild, flags.farm_build_enable);
    SetVisible(btnUpgrade, flags.extra_upgrade_enable);
    SetVisible(btnAchievement, flags.achievement_enable);
}

void MainWindow::ShowTopPanel(bool show) {
    SetVisible(topPanel, show);
}

void MainWindow::RefreshBtn() {
    const FactoryMgr& mgr = FactoryMgr::Instance();
    const int cur = mgr.CurFactoryID();
    const int next = mgr.GetNextID(cur, true);
    const int prev = mgr.GetNextID(cur, false);
    const bool inPortal = InPortal();
    // An ID of 0 means there is no further factory. The next arrow needs a nonzero ID and the
    // portal button needs 0, so the two are never shown together.
    SetVisible(btnNext, next != 0);
    // In the portal the back arrow stays even when the current factory has no predecessor.
    SetVisible(btnPre, prev > 0 || inPortal);
    // The portal button appears when the world has a portal, its reference data is loaded and the
    // current factory is its EndFactory. With EndFactory 5, for example, it can show at factory 5
    // but not at 4.
    SetVisible(btnPortal, next == 0 && mgr.HasPortal() && mgr.refWorld &&
                              cur == mgr.refWorld->EndFactory && !inPortal);
}

bool MainWindow::CheckLastLockCanUnlock() const {
    const FactoryInfo* info = FactoryMgr::Instance().GetInfo(FactoryMgr::Instance().CurFactoryID());
    // An unknown factory, or one without such a floor, counts as nothing to buy, which hides the
    // hint.
    if (!info) return false;
    const FloorInfo* last = info->GetLastFloor(false);
    return last && last->CanUnlock() && last->StartUnlockTime() <= 0;
}

void MainWindow::RefreshNewFloorTip() {
    canShowNewTip = CheckLastLockCanUnlock();
    // Stored because Update compares against it each frame. If it were not updated here, a single
    // camera change would cause a refresh on every following frame.
    cameraClosest = CameraClosest();
    // The hint's button sends the camera to the locked floor, so it is pointless once the camera
    // is there already, and in the portal.
    SetVisible(btnNewFloor, canShowNewTip && !cameraClosest && !InPortal());
}

void MainWindow::RefreshCoin() {
    const FactoryInfo* info = FactoryMgr::Instance().GetInfo(FactoryMgr::Instance().CurFactoryID());
    // Without factory info the previous text stays as it is.
    if (info && txtCoin) txtCoin->text = AcNumMgr::Instance().ACNum(info->Coin(), false, 3);
}

void MainWindow::RefreshMissionTip() {
    const int n = MissionMgr::Instance().completeCount;
    SetVisible(missionTip, n > 0);
    if (txtMissionTip) txtMissionTip->text = std::to_string(n);
}

std::string MainWindow::MultipleText(float m) {
    if (m <= 1.0f) return {};
    std::string text = "x";
    text += base::ToText(m);
    return text;
}

void MainWindow::RefreshMultiple() {
    if (!txtMultiple) return;
    // An empty text doubles as the sign that no boost runs: a total of 1 gives "" and shows the
    // Label child, 2.5 gives "x2.5" and hides it.
    txtMultiple->text = MultipleText(BoostMgr::Instance().totalMul);
    // Without a multiplier running the badge names itself instead.
    if (engine::Node* label = btnMultiple ? btnMultiple->node()->Find("Label") : nullptr)
        SetVisible(label, txtMultiple->text.empty());
}

void MainWindow::RefreshFarmBuildTip() {
    // The badge sits inside the farm button, which ShowBtn hides by the same flag, so neither
    // manager needs to be asked.
    if (!JsonMgr::Instance().GetJsonInfo().farm_build_enable) return;
    // One badge stands for two sources: it lights when either the managers or the farm have
    // something to unlock or upgrade.
    SetVisible(farmBuildTip,
               CEOMgr::Instance().CanUnlockOrUpgrade() || FarmMgr::Instance().CanUnlockOrUpgrade());
}

void MainWindow::RefreshAchievement() {
    if (!JsonMgr::Instance().GetJsonInfo().achievement_enable) return;
    const int n = AchievementMgr::Instance().GetCanCompleteCount();
    SetVisible(achTip, n > 0);
    if (txtAchTip) txtAchTip->text = std::to_string(n);
}

void MainWindow::OnBtnSpinClick() {
    Click();
    WindowMgr::Instance().OpenWindow("SpinWindow");
}

void MainWindow::OnBtnNewFloorClick() {
    Click();
    // Only asks for the camera to move; nothing is bought here.
    Send::SendMsg(SendType::CameraToLastLockFloor);
}

void MainWindow::OnBtnNextClick() {
    Click();
    // No widget is changed here. The arrows, hint and coin text follow in FactorChange when the
    // FactoryChange message arrives.
    FactoryCtrl::Instance().NextFactor(true);
}

void MainWindow::OnBtnPreClick() {
    Click();
    FactoryCtrl::Instance().NextFactor(false);
    // Undoes the hiding done by OnPortalClick, so stepping back out of the portal does not depend
    // on a message to restore the panel.
    ShowTopPanel(true);
}

void MainWindow::OnBtnShopClick() {
    Click();
    WindowMgr::Instance().OpenWindow("ShopWindow");
}

void MainWindow::OnMissionClick() {
    Click();
    WindowMgr::Instance().OpenWindow("MissionWindow");
}

void MainWindow::OnCollectClick() {
    // Sent on every click, even with nothing to collect, and before CollectCoin, so a listener
    // that runs at once still finds the uncollected amount.
    Send::SendMsg(SendType::FactoryCoinCollect);
    FactoryMgr& mgr = FactoryMgr::Instance();
    FactoryInfo* info = mgr.GetInfo(mgr.CurFactoryID());
    if (info && info->Coin() > 0.0) {
        SoundMgr::Instance().PlaySound("coinGet");
        if (psCollect) psCollect->Play();
        // The button itself gives a little hop, which reads on every screen.
        if (btnCollect) {
            engine::Node* b = btnCollect->node();
            // An absolute scale, not a multiple of the current one, so quick taps start again from
            // 1.15 instead of growing the button. It then settles to 1 within 0.25 seconds.
            b->SetLocalScale(glm::vec3(1.15f));
            engine::Tweens::Scale(b, 1.0f, 0.25f).SetEase(engine::Ease::OutBack).SetUpdate(true);
        }
        // Has to come after the Coin() test above, which decides on the sound and the burst by the
        // amount still pending.
        info->CollectCoin();
        SettingsMgr::Instance().Vibrate(engine::HapticKind::Light);
    } else {
        SoundMgr::Instance().PlaySound("click");
    }
    // Sent last, so RefreshCoin reads the amount left after collecting. The factory ID is for
    // other listeners; this window's handler ignores it.
    Send::SendMsg(SendType::FactoryCoinChange, mgr.CurFactoryID());
}

void MainWindow::OnPortalClick() {
    Click();
    FactoryCtrl::Instance().ShowPortal();
    // The arrows hang under Root and not under Top, so the way back stays on screen while the top
    // panel is hidden.
    ShowTopPanel(false);
}

void MainWindow::OnFarmBuildClick() {
    Click();
    // This window listens to the same message: its ShowFarm handler hides the whole root, and a
    // later message with false shows it again.
    Send::SendMsg(SendType::ShowFarm, true);
}

void MainWindow::OnUpgradeClick() {
    Click();
    WindowMgr::Instance().OpenWindow("UpgradeWindow");
}

void MainWindow::OnAchievementClick() {
    Click();
    WindowMgr::Instance().OpenWindow("AchievementWindow");
}

// Bus handlers. The engine keeps no unreferenced resources around (templates are
// builders, sprites live in the atlas), so a factory change has nothing to release.
void MainWindow::FloorUnlock(const MsgArgs&) {
    // Comes first because a new floor can bring the first income, which opens the gate for the
    // panels.
    ShowBtn();
    RefreshBtn();
    RefreshNewFloorTip();
}

void MainWindow::FactorChange(const MsgArgs&) {
    RefreshBtn();
    RefreshNewFloorTip();
    // The coin text belongs to the current factory, so it has to be read again for the new one.
    RefreshCoin();
    ShowTopPanel(true);
}

void MainWindow::GoldChange(const MsgArgs&) {
    RefreshNewFloorTip();
}
void MainWindow::DiamondChange(const MsgArgs&) {
    RefreshFarmBuildTip();
}
void MainWindow::FactoryCoinChange(const MsgArgs&) {
    RefreshCoin();
}
void MainWindow::MissionTip(const MsgArgs&) {
    RefreshMissionTip();
}
void MainWindow::TotalBoostMulChange(const MsgArgs&) {
    RefreshMultiple();
}

void MainWindow::ShowFarm(const MsgArgs& args) {
    // A message without arguments counts as false, which shows the main layer.
    const bool isFarm = !args.empty() && MsgArg<bool>(args, 0);
    SetVisible(rootPanel, !isFarm);
    // The badge is worked out again on the way back, since the farm may have changed what can be
    // unlocked.
    if (!isFarm) RefreshFarmBuildTip();
}

void MainWindow::AchievementRefreshMsg(const MsgArgs&) {
    RefreshAchievement();
}
void MainWindow::WorldChange(const MsgArgs&) {
    RefreshAchievement();
}

void MainWindow::Update() {
    // Developer shortcut (never in a player's game): F offers the flying reward at once.
    if (DevShortcuts::Enabled() && engine::Input::GetKeyDown("F")) curShowFlyTime = maxShowFlyTime;
    // The camera is polled, but the hint is recomputed only in a frame where the answer differs
    // from the stored one.
    if (CameraClosest() != cameraClosest) RefreshNewFloorTip();
    // The timer stands still while a reward is flying, so the wait for the next one does not run
    // down meanwhile.
    if (flyReward && !flyReward->inFly) {
        curShowFlyTime += engine::Time::deltaTime();
        if (curShowFlyTime >= maxShowFlyTime) {
            // Reset before the ad check, so an ad that is not ready costs a full round: with a
            // limit of 60, a miss at 60 seconds is tried again after another 60, not in the next
            // frame.
            curShowFlyTime = 0.0f;
            if (Kel::KelAdManager::Instance().IsRewardADReady()) flyReward->Show();
        }
    }
}
