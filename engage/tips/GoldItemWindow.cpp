/*
 * Buys a golden tip record from the player: OpenWindow stores the record and one drawn price,
 * OnPreOpen shows it, and OnSellClick pays that same amount. Both buttons end in CloseWindow, and
 * OnPreClose hands the record back, so neither handler recycles it itself. The window holds at
 * most one record at a time.
 */
#include "engage/tips/GoldItemWindow.h"

#include "base/Log.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/currency/CurrencyType.h"
#include "engage/KelAdManager.h"
#include "engage/tips/TipGiftInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/AcNumMgr.h"
#include "frame/Send.h"
#include "ui/settings/SoundMgr.h"

void GoldItemWindow::OpenWindow(TipGiftInfo* info, int _factoryID) {
    if (!info) {
        base::Log::Error("tipGiftInfo cant be null");
        return;
    }
    GoldItemWindow* win = Instance();
    if (!win) {
        WindowMgr::Instance().OpenWindow<GoldItemWindow>();  // logs the missing window
        return;
    }
    // Read before the window opens, because afterwards hasOpen can no longer tell a fresh opening
    // from a repeated one.
    const bool wasOpen = win->hasOpen;
    // A different record still held would lose its button slot when overwritten, so it is recycled
    // first; the same record is simply kept.
    if (wasOpen && win->tipInfo && win->tipInfo != info) win->tipInfo->Recycle();
    win->tipInfo = info;
    win->factoryID = _factoryID;
    // Drawn once and kept: GetRewardCount gives a new random amount on each call, so calling it
    // again when paying could differ from the price shown.
    win->reward = info->GetRewardCount();
    WindowMgr::Instance().OpenWindow<GoldItemWindow>();
    if (wasOpen) win->OnPreOpen();
}

void GoldItemWindow::InitCtrl() {
    btnOK = Ctrl<engine::Button>("Root/btnOK");
    btnClose = Ctrl<engine::Button>("Root/btnClose");
    txtTitle = Ctrl<engine::Text>("Root/title/txtTitle");
    txtTip = Ctrl<engine::Text>("Root/txtTip");
    txtCount = Ctrl<engine::Text>("Root/txtCount");
    iconGold = Ctrl<engine::UIImage>("Root/iconGold");
}

void GoldItemWindow::OnPreOpen() {
    if (txtCount) txtCount->text = AcNumMgr::Instance().ACNum(reward, false, 3);
}

void GoldItemWindow::InitMsg() {
    if (btnOK) btnOK->onClick.AddListener(this, &GoldItemWindow::OnSellClick);
    if (btnClose) btnClose->onClick.AddListener(this, &GoldItemWindow::OnCloseClick);
}

void GoldItemWindow::ClearMsg() {
    if (btnOK) btnOK->onClick.RemoveListener(this, &GoldItemWindow::OnSellClick);
    if (btnClose) btnClose->onClick.RemoveListener(this, &GoldItemWindow::OnCloseClick);
}

void GoldItemWindow::OnPreClose() {
    BaseWindowWrapper::OnPreClose();
    if (tipInfo) {
        tipInfo->Recycle();
        // Cleared so that a later opening or close cannot recycle the same record twice.
        tipInfo = nullptr;
    }
}

void GoldItemWindow::OnSellClick() {
    SoundMgr::Instance().PlaySound("cost");
    Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Cash, node()->position(), 10);
    CurrencyMgr::Instance().AddCoin(reward);
    CloseWindow();
    Kel::KelAdManager::Instance().ShowInterAD("GoldProduct", true);
}

void GoldItemWindow::OnCloseClick() {
    SoundMgr::Instance().PlaySound("click");
    CloseWindow();
}
