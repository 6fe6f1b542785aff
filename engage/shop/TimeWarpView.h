#pragma once
// A time-warp card: the cash it pays now (seconds of the current income), its length, its
// price in diamonds. Buying pays at once and sends the coins flying to the counter; without
// the diamonds the player is told so and nothing changes.
#include "engage/shop/GroupItemView.h"

class ShopItemInfo;

class TimeWarpView : public GroupItemView {
  public:
    ShopItemInfo* itemInfo = nullptr;
    // The hourglass look, by the card's place in the group (1 to 3).
    int iconIndex = 1;

    void SetData(ShopItemInfo* info, int icon);
    // The income is read here: the card refreshes when the shop opens or something is bought.
    void Refresh() override;
    void OnBuyClick() override;
};
