#pragma once
// The shop's time warps: one card per time-warp item of the shop table, in table order.
#include "engage/shop/ShopGroupView.h"
#include "engage/shop/ShopMgr.h"
#include "engage/shop/TimeWarpView.h"

class TimeWarpGroup : public ShopGroupView {
  public:
    void RefreshList() override {
        const std::vector<ShopItemInfo*> list = ShopMgr::Instance().GetTypeList(ItemType::TimeWarp);
        for (size_t i = 0; i < list.size(); ++i)
            if (TimeWarpView* view = ViewAt<TimeWarpView>(i))
                view->SetData(list[i], static_cast<int>(i) + 1);
        HideFrom(list.size());
    }

  protected:
    GroupItemView* CreateView() override { return MakeView<TimeWarpView>(); }
};
