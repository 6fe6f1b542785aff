#include "engage/iap/IAPView.h"

#include "economy/currency/CurrencyType.h"
#include "engage/iap/IAPData.h"
#include "engage/iap/IAPManager.h"
#include "engage/iap/IAPWaitWindow.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "frame/AcNumMgr.h"
#include "frame/Send.h"

void IAPView::InitCtrl() {
    GroupItemView::InitCtrl();
    // A pack has no multiplier: its card leaves the label out.
    if (txtMul) txtMul->node()->SetActive(false);
}

const IAPData* IAPView::Data() const {
    return productId.empty() ? nullptr : IAPManager::Instance().GetData(productId);
}

void IAPView::SetData(const IAPData* data) {
    productId = data ? data->id : std::string();
    Show();
    Refresh();
}

void IAPView::Refresh() {
    const IAPData* data = Data();
    if (!data) return;
    SetText(txtTitle, AcNumMgr::Instance().ACNum(data->rewardNum, false, 3));
    SetText(txtPrice, data->desc);
    SetIcon(data->iconStr);
}

void IAPView::OnBuyClick() {
    if (productId.empty()) return;
    // The card lives as long as the shop window, which lives for the whole run.
    IAPWaitWindow::ShowWindow([this](bool success) { Callback(success); });
    IAPManager::Instance().Purchase(productId);
}

void IAPView::Callback(bool success) {
    if (success)
        Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Diamond, node()->position(), 20);
}
