/*
 * Offers the cash earned while away and pays it out in one of three ways. OpenWindow turns the
 * seconds away into a reward at the current income, keeps it on the window instance and fills the
 * texts before opening. The close button, the finished ad and the diamond button then each call
 * Collect with their factor, 1, 2 or 3, and close the window.
 */
#include "economy/offline/OfflineWindow.h"

#include <glm/glm.hpp>

#include "economy/currency/CurrencyMgr.h"
#include "economy/currency/CurrencyType.h"
#include "economy/factory/FactoryMgr.h"
#include "engage/ADIconProxy.h"
#include "engage/KelAdManager.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/AcNumMgr.h"
#include "frame/Send.h"
#include "ui/framework/MsgTipWindow.h"
#include "ui/settings/SoundMgr.h"

void OfflineWindow::OpenWindow(int64_t offTime) {
    const double reward = FactoryMgr::Instance().secondIncome * static_cast<double>(offTime);
    // With nothing earned the method leaves early, so a reward still waiting in an open window
    // stays untouched.
    if (reward <= 0.0) return;
    OfflineWindow* win = Instance();
    if (!win) {
        WindowMgr::Instance().OpenWindow<OfflineWindow>();  // logs the missing window
        return;
    }
    // A second absence while the first reward still waits adds to it, so neither is lost.
    win->reward = win->hasOpen ? win->reward + reward : reward;
    if (win->txtCount) win->txtCount->text = AcNumMgr::Instance().ACNum(win->reward, false, 3);
    if (win->txtDiamondCount) win->txtDiamondCount->text = std::to_string(win->diamondCost);
    WindowMgr::Instance().OpenWindow<OfflineWindow>();
}

void OfflineWindow::InitCtrl() {
    btnClose = Ctrl<engine::Button>("Root/BG/btnClose");
    txtCount = Ctrl<engine::Text>("Root/BG/missionsBg/txtCount");
    btnAD = Ctrl<engine::Button>("Root/BG/btnAD");
    btnDiamond = Ctrl<engine::Button>("Root/BG/btnDiamond");
    txtDiamondCount = Ctrl<engine::Text>("Root/BG/btnDiamond/txtCount");
    if (engine::Node* icon = CtrlNode("Root/BG/btnAD/layout/icon"))
        ADIconProxy::Attach(*icon, ADType::Offline);
}

void OfflineWindow::OnOpen() {
    engine::Analytics::Get().DesignEvent("ad_Offline_BtnDisplay");
}

void OfflineWindow::InitMsg() {
    if (btnClose) btnClose->onClick.AddListener(this, &OfflineWindow::OnCloseClick);
    if (btnAD) btnAD->onClick.AddListener(this, &OfflineWindow::OnADClick);
    if (btnDiamond) btnDiamond->onClick.AddListener(this, &OfflineWindow::OnDiamondClick);
}

void OfflineWindow::ClearMsg() {
    if (btnClose) btnClose->onClick.RemoveListener(this, &OfflineWindow::OnCloseClick);
    if (btnAD) btnAD->onClick.RemoveListener(this, &OfflineWindow::OnADClick);
    if (btnDiamond) btnDiamond->onClick.RemoveListener(this, &OfflineWindow::OnDiamondClick);
}

void OfflineWindow::OnCloseClick() {
    // A click that arrives when the window is not open must not pay the reward.
    if (!hasOpen) return;
    SoundMgr::Instance().PlaySound("click");
    Collect(1);
    Close();
}

void OfflineWindow::OnADClick() {
    Kel::KelAdManager::Instance().ShowReward(
        ADType::Offline,
        [] {
            // The window is looked up again when the ad ends, as it may be gone by then; a
            // captured pointer could dangle.
            if (OfflineWindow* w = Instance()) w->SuccessAD();
        },
        nullptr);
}

void OfflineWindow::SuccessAD() {
    // The reward belongs to the opening it was watched for.
    if (!hasOpen) return;
    Collect(2);
    Close();
}

void OfflineWindow::OnDiamondClick() {
    CurrencyMgr& c = CurrencyMgr::Instance();
    // Exactly diamondCost is enough. A refusal leaves the window open and the reward waiting, so
    // the other two buttons can still be used.
    if (c.Diamond() < diamondCost) {
        MsgTipWindow::ShowTip("Not enough diamonds");
        return;
    }
    c.AddDiamond(-diamondCost);
    Collect(3);
    Close();
}

// Pays reward times mul: 1000 with mul 3 adds 3000 coins. It neither clears the reward nor closes
// the window, so callers must close right after it to avoid paying twice.
void OfflineWindow::Collect(int mul) {
    SoundMgr::Instance().PlaySound("cost");
    CurrencyMgr::Instance().AddCoin(reward * mul);
    Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Cash, node()->position(), 20);
}

void OfflineWindow::Close() {
    WindowMgr::Instance().CloseWindow<OfflineWindow>();
}
