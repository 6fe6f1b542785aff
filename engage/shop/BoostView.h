#pragma once
// A boost card: the item's name, its multiplier, its price in diamonds. Buying starts the
// boost at once (or lengthens the one already running); without the diamonds the player is
// told so and nothing changes.
#include "engage/shop/GroupItemView.h"

class ShopItemInfo;

class BoostView : public GroupItemView {
  public:
    ShopItemInfo* itemInfo = nullptr;

    void SetData(ShopItemInfo* info);
    void Refresh() override;
    void OnBuyClick() override;

    // "x" and the multiplier of the boost row the shop item names ("x2", "x2.5"); "" when
    // the row is missing.
    static std::string MulText(int boostIndex);
};
