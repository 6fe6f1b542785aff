#pragma once
// The shop's boost items: one card per boost item of the shop table, in table order.
#include "engage/shop/BoostView.h"
#include "engage/shop/ShopGroupView.h"
#include "engage/shop/ShopMgr.h"

class BoostGroup : public ShopGroupView {
  public:
    void RefreshList() override {
        const std::vector<ShopItemInfo*> list = ShopMgr::Instance().GetTypeList(ItemType::Boost);
        for (size_t i = 0; i < list.size(); ++i)
            if (BoostView* view = ViewAt<BoostView>(i)) view->SetData(list[i]);
        HideFrom(list.size());
    }

  protected:
    GroupItemView* CreateView() override { return MakeView<BoostView>(); }
};
