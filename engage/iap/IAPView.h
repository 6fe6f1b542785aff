#pragma once
// A diamond-pack card of the shop: the number of diamonds, the pack's picture and its
// price (the store's localised price once the store is ready). Buying opens the wait
// window and asks the store; a purchase that succeeds sends diamonds flying from the card.
#include <string>

#include "engage/shop/GroupItemView.h"

class IAPData;

class IAPView : public GroupItemView {
  public:
    // The product shown. Kept by id: the purchase manager rebuilds its list when it
    // connects to the store again.
    std::string productId;
    const IAPData* Data() const;

    void InitCtrl() override;
    void SetData(const IAPData* data);
    void Refresh() override;
    void OnBuyClick() override;
    // The wait window's answer for this card's purchase.
    void Callback(bool success);
};
