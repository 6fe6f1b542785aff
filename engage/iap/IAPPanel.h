#pragma once
// The shop's diamond packs: one card per diamond product, in the purchase manager's order.
#include "engage/shop/ShopGroupView.h"

class IAPPanel : public ShopGroupView {
  public:
    void RefreshList() override;

  protected:
    std::string ItemTemplate() const override { return "Prefab/ui/IAPView"; }
    GroupItemView* CreateView() override;
};
