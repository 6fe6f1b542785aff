/*
 * Offers a cash gift in two sizes, the plain sum or ten times it after an ad. OpenWindow stores
 * the record and one drawn reward in the window instance, Refresh shows both sums, and OnOKClick
 * and SuccessAD both end in CollectReward, which pays and closes. A routine reveals the hidden
 * collect button and must be stopped when the window closes or is destroyed.
 */
#include "engage/tips/TipGiftWindow.h"

#include "base/Log.h"
#include "base/StringFormat.h"
#include "base/Translations.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/currency/CurrencyType.h"
#include "engage/ADIconProxy.h"
#include "engage/KelAdManager.h"
#include "frame/AcNumMgr.h"
#include "frame/Send.h"
#include "refdata/LocalAssetMgr.h"
#include "refdata/RefTipGift.h"

void TipGiftWindow::OpenWindow(TipInfo& info) {
    TipGiftWindow* win = Instance();
    if (!win) {
        WindowMgr::Instance().OpenWindow<TipGiftWindow>();  // logs the missing window
        return;
    }
    auto* gift = dynamic_cast<TipGiftInfo*>(&info);
    if (!gift) {
        base::Log::Error("tipGiftInfo cant be null");
        return;
    }
    // A second gift tapped while one is open: the first goes back to its group.
    if (win->hasOpen && win->tipInfo && win->tipInfo != gift) win->tipInfo->Recycle();
    // Read before the open call, so it still tells whether the window was already up; then the new
    // gift is drawn by the explicit Refresh below.
    const bool wasOpen = win->hasOpen;
    win->tipInfo = gift;
    // Drawn once and kept, because GetRewardCount gives a new number on each call and the shown
    // and paid sums must agree. With an income of 100 a second and r = 20 it is 100 x 20 x 0.3 =
    // 600, so the ad pays 6,000.
    win->reward = gift->GetRewardCount();
    WindowMgr::Instance().OpenWindow<TipGiftWindow>();
    if (wasOpen) win->Refresh();
}

void TipGiftWindow::InitCtrl() {
    TipInfoWindow::InitCtrl();
    imgRewardIcon = Ctrl<engine::UIImage>("Root/BG/imgRewardIcon");
    imgCountIcon = Ctrl<engine::UIImage>("Root/BG/txtCount/Iamge");
    txtDesc = Ctrl<engine::Text>("Root/BG/txtDesc");
    txtCount = Ctrl<engine::Text>("Root/BG/txtCount");
    btnAD = Ctrl<engine::Button>("Root/BG/btnAD");
    txtMul = Ctrl<engine::Text>("Root/BG/btnAD/layout/txtMul");
    txtADCount = Ctrl<engine::Text>("Root/BG/btnAD/txtCount");
    if (engine::Node* icon = CtrlNode("Root/BG/btnAD/layout/icon"))
        ADIconProxy::Attach(*icon, ADType::TipGift);
    if (txtMul) txtMul->text = base::Format("x{0}", adMul);
    if (btnOK) btnOK->node()->SetActive(false);
}

void TipGiftWindow::InitMsg() {
    TipInfoWindow::InitMsg();
    if (btnAD) btnAD->onClick.AddListener(this, &TipGiftWindow::OnADClick);
}

void TipGiftWindow::ClearMsg() {
    TipInfoWindow::ClearMsg();
    if (btnAD) btnAD->onClick.RemoveListener(this, &TipGiftWindow::OnADClick);
}

void TipGiftWindow::Refresh() {
    if (!tipInfo) return;
    AcNumMgr& num = AcNumMgr::Instance();
    if (txtTitle) txtTitle->text = base::Tr("Random gift");
    if (imgIcon)
        if (const engine::Sprite* s =
                LocalAssetMgr::Instance().Load_UISprite("UI", tipInfo->GetIconStr(false, 0)))
            imgIcon->SetSprite(s);
    if (txtDesc) txtDesc->text = tipInfo->refTipGift ? base::Tr("tipgift", tipInfo->refTipGift->Desc) : "";

    if (txtCount) txtCount->text = num.ACNum(reward, false, 3);
    if (txtADCount) txtADCount->text = num.ACNum(reward * adMul, false, 3);
    // Once shown, the collect button stays for later gifts.
    if (btnOK && !btnOK->node()->activeSelf() && coShowOK.done())
        coShowOK = engine::Routines::Start(ShowOK(), this, "ShowOK");
}

// Refresh starts this only while the button is hidden and no earlier wait is running, so a second
// gift does not restart the delay.
engine::Routine TipGiftWindow::ShowOK() {
    co_await engine::WaitForSeconds{kOKDelay};
    if (btnOK) btnOK->node()->SetActive(true);
}

void TipGiftWindow::OnPreClose() {
    engine::Routines::Stop(coShowOK);
    TipInfoWindow::OnPreClose();
}

void TipGiftWindow::OnDestroy() {
    // Otherwise the wait could resume and touch btnOK after the window is gone.
    engine::Routines::Stop(coShowOK);
    TipInfoWindow::OnDestroy();
}

void TipGiftWindow::OnOKClick() {
    TipInfoWindow::OnOKClick();
    CollectReward(1);
}

void TipGiftWindow::OnCloseClick() {
    TipInfoWindow::OnCloseClick();
    CloseWindow();
}

void TipGiftWindow::OnADClick() {
    WindowMgr::Instance().PlaySound("click");
    // The callback keeps no pointer to this window; it looks the instance up again when the ad
    // ends, since the window may be gone by then.
    Kel::KelAdManager::Instance().ShowReward(
        ADType::TipGift,
        [] {
            if (TipGiftWindow* w = Instance()) w->SuccessAD();
        },
        nullptr);
}

void TipGiftWindow::SuccessAD() {
    // The reward belongs to the opening the ad was watched for.
    if (!hasOpen) return;
    CollectReward(static_cast<float>(adMul));
}

void TipGiftWindow::CollectReward(float mul) {
    glm::vec3 from = btnAD ? btnAD->node()->position() : node()->position();
    Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Cash, from, 10);
    CurrencyMgr::Instance().AddCoin(reward * static_cast<double>(mul));
    CloseWindow();
}
