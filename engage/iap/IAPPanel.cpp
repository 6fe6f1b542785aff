/*
 * Fills the shop's cards from the diamond products and hides the spare ones.
 */
#include "engage/iap/IAPPanel.h"

#include "engage/iap/IAPManager.h"
#include "engage/iap/IAPView.h"

void IAPPanel::RefreshList() {
    size_t shown = 0;
    for (const IAPData& data : IAPManager::Instance().IAPList) {
        if (data.rewardType != IAPRewardType::Diamond) continue;
        if (IAPView* view = ViewAt<IAPView>(shown)) view->SetData(&data);
        // Counts diamond products only, so the six packs take cards 0 to 5 without gaps.
        ++shown;
    }
    HideFrom(shown);
}

GroupItemView* IAPPanel::CreateView() {
    return MakeView<IAPView>();
}
