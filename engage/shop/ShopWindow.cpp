/*
 * Runs the shop window and its four groups. InitCtrl sets up the scrolled column and the group
 * components, OnPreOpen rewinds the scroll and fills the groups, and messages refill them while
 * the window listens. A group whose node is missing stays null and is skipped in each refresh, so
 * the others still work.
 */
#include "engage/shop/ShopWindow.h"

#include "engage/iap/IAPManager.h"
#include "engage/iap/IAPPanel.h"
#include "engage/iap/NoAdsPanel.h"
#include "engage/shop/BoostGroup.h"
#include "engage/shop/TimeWarpGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/main/TopDataWindow.h"
#include "ui/settings/SoundMgr.h"

namespace {
// Reuses a component already on the node or adds one, then runs its Init, which has to come before
// any refresh. A missing column or group node is logged and gives null.
template <typename G>
G* InitGroup(engine::Node* groups, const char* name) {
    engine::Node* n = groups ? groups->Find(name) : nullptr;
    if (!n) {
        base::Log::Error(std::string("ShopWindow: no group ") + name);
        return nullptr;
    }
    G* group = n->GetOrAddComponent<G>();
    group->Init();
    return group;
}
}  // namespace

void ShopWindow::InitCtrl() {
    btnClose = Ctrl<engine::Button>("Root/BG/btnClose");
    scroll = Ctrl<engine::ScrollRect>("Root/Scroll");
    groups = CtrlNode("Root/Scroll/groups");
    if (scroll && groups) {
        // The groups column is what scrolls; the loader's stand-in content goes.
        engine::Node* standIn = scroll->node()->Find("Content");
        scroll->content = groups->rect();
        if (standIn && standIn != groups) engine::Node::Destroy(standIn);
    }
    noAdsPanel = InitGroup<NoAdsPanel>(groups, "NoAds");
    iapPanel = InitGroup<IAPPanel>(groups, "IAP");
    timeWarpGroup = InitGroup<TimeWarpGroup>(groups, "TimeWarp");
    boostGroup = InitGroup<BoostGroup>(groups, "Boost");
}

void ShopWindow::OnPreOpen() {
    if (scroll && groups) {
        // Movement left from the last visit would otherwise carry the column away from its reset
        // position.
        scroll->StopMovement();
        scroll->SetContentPosition({0.0f, 0.0f});
    }
    RefreshList();
    IAPManager::Instance().CheckInit();
}

void ShopWindow::OnOpen() {
    Send::SendMsg(SendType::ShowTopClose, std::string("ShopWindow"));
}

// The bar is changed only while it still names this window; if the button now serves another
// window, it is left alone.
void ShopWindow::OnPreClose() {
    // Closed by its own button or Escape: the top bar's borrowed close button goes back to
    // what it was (the settings gear, or the farm's way back).
    if (TopDataWindow* top = TopDataWindow::Instance();
        top && top->closeWindowName == windowName()) {
        top->closeWindowName.clear();
        top->ShowFarm({top->isFarm});
    }
}

void ShopWindow::InitMsg() {
    if (btnClose) btnClose->onClick.AddListener(this, &ShopWindow::OnCloseClick);
    Send::Listen<&ShopWindow::OnRefreshList>(SendType::UseItemChange, this);
    // ShopItemInfo::UnLock sends this after each purchase of a time warp or boost, so the cash
    // amounts on the cards are worked out again too.
    Send::Listen<&ShopWindow::OnRefreshList>(SendType::UnLockItemSuccess, this);
    Send::Listen<&ShopWindow::OnRefreshList>(SendType::RemoveAd, this);
    Send::Listen<&ShopWindow::RefreshPurchView>(SendType::RefreshPurchView, this);
}

// Mirrors InitMsg: a listener added there needs its removal here, with the same method and
// message.
void ShopWindow::ClearMsg() {
    if (btnClose) btnClose->onClick.RemoveListener(this, &ShopWindow::OnCloseClick);
    Send::Unlisten<&ShopWindow::OnRefreshList>(SendType::UseItemChange, this);
    Send::Unlisten<&ShopWindow::OnRefreshList>(SendType::UnLockItemSuccess, this);
    Send::Unlisten<&ShopWindow::OnRefreshList>(SendType::RemoveAd, this);
    Send::Unlisten<&ShopWindow::RefreshPurchView>(SendType::RefreshPurchView, this);
}

void ShopWindow::RefreshList() {
    if (noAdsPanel) noAdsPanel->Refresh();
    if (iapPanel) iapPanel->RefreshList();
    if (timeWarpGroup) timeWarpGroup->RefreshList();
    if (boostGroup) boostGroup->RefreshList();
}

void ShopWindow::RefreshPurchView(const MsgArgs&) {
    if (noAdsPanel) noAdsPanel->Refresh();
    if (iapPanel) iapPanel->RefreshList();
}

void ShopWindow::OnCloseClick() {
    SoundMgr::Instance().PlaySound("click");
    CloseWindow();
}
