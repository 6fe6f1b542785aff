/*
 * Shows the two ad-removal offers according to the removal already owned. Init finds the views,
 * and Refresh then hides the panel or fills them from the product list.
 */
#include "engage/iap/NoAdsPanel.h"

#include <string>

#include "base/Log.h"
#include "engage/KelAdManager.h"
#include "engage/iap/IAPManager.h"
#include "engage/iap/NoAdsView.h"
#include "engine/scene/Node.h"

namespace {
NoAdsView* MakeView(engine::Node* root, const char* path) {
    engine::Node* n = root->Find(path);
    if (!n) {
        base::Log::Error(std::string("NoAdsPanel: missing ") + path);
        return nullptr;
    }
    // Reuses a view already on the node, so a second Init adds no duplicate.
    NoAdsView* view = n->GetOrAddComponent<NoAdsView>();
    view->InitCtrl();
    return view;
}
}  // namespace

void NoAdsPanel::Init() {
    noAdsView = MakeView(node(), "plane/noads");
    noAdsPlusView = MakeView(node(), "plane/noadsplus");
}

void NoAdsPanel::Refresh() {
    const RemoveADType owned = Kel::KelAdManager::Instance().removeADType;
    // Plus leaves nothing more to sell. Past this point the removal is None or Inter, so the flag
    // below is true for Inter alone.
    if (owned == RemoveADType::Plus) {
        node()->SetActive(false);
        return;
    }
    node()->SetActive(true);
    for (const IAPData& data : IAPManager::Instance().IAPList) {
        if (data.rewardType == IAPRewardType::NoAds && noAdsView)
            noAdsView->SetData(&data, owned != RemoveADType::None);
        else if (data.rewardType == IAPRewardType::NoAdsPlus && noAdsPlusView)
            noAdsPlusView->SetData(&data, false);
    }
}
