/*
 * Runs one ad-removal card: InitCtrl finds the controls and hooks the button, SetData stores the
 * product id and swaps button for tick, and a press starts the purchase of that id. InitCtrl has
 * to come first, because SetData skips controls that have not been found.
 */
#include "engage/iap/NoAdsView.h"

#include "base/Log.h"
#include "engage/iap/IAPData.h"
#include "engage/iap/IAPManager.h"
#include "engage/iap/IAPWaitWindow.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void NoAdsView::InitCtrl() {
    engine::Node* price = node()->Find("BG/btnBuy/txtCount");
    txtPrice = price ? price->GetComponent<engine::Text>() : nullptr;
    engine::Node* buy = node()->Find("BG/btnBuy");
    btnBuy = buy ? buy->GetComponent<engine::Button>() : nullptr;
    imgOwned = node()->Find("BG/imgOwned");
    if (!txtPrice || !btnBuy)
        base::Log::Error("NoAdsView: a control is missing under " + node()->Path());
    if (btnBuy) btnBuy->onClick.AddListener(this, &NoAdsView::OnBuyClick);
}

void NoAdsView::SetData(const IAPData* data, bool owned) {
    // Without data the id is emptied, so a press does nothing, while the old price text stays.
    productId = data ? data->id : std::string();
    if (txtPrice && data) txtPrice->text = data->desc;
    if (btnBuy) btnBuy->node()->SetActive(!owned);
    if (imgOwned) imgOwned->SetActive(owned);
}

void NoAdsView::OnBuyClick() {
    if (productId.empty()) return;
    IAPWaitWindow::ShowWindow(nullptr);
    IAPManager::Instance().Purchase(productId);
}
