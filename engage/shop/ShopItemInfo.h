#pragma once
// One item of the shop table: how it unlocks (free, a cash threshold, a task, diamonds)
// and what buying it does (a time warp pays seconds of income, a boost starts its timer;
// both are consumables and never stay unlocked).
#include "base/EnumText.h"

class RefShop;

enum class ShopItemState { InUse = 0, CanUse = 1, Lock = 2 };
BM_ENUM_NAMES(ShopItemState, InUse, CanUse, Lock)

enum class UnLockItemResult { Unlocked = 0, Fail = 1, Success = 2 };
BM_ENUM_NAMES(UnLockItemResult, Unlocked, Fail, Success)

class ShopItemInfo {
  public:
    explicit ShopItemInfo(const RefShop* row);

    const RefShop* refShop;
    ShopItemState itemState = ShopItemState::Lock;

    // CanUse when "UnLockItemId" + ItemId is set, else Lock; InUse when it is the item in use.
    void Refresh();
    bool CanUnLock() const;
    // Pays (diamond items) and delivers; the caller has checked CanUnLock. Sends
    // UnLockItemSuccess [ShopItemState].
    void UnLock();
    // Asks the manager to unlock through TryUnLockItem [ItemId] when allowed.
    UnLockItemResult TryUnLockItem();
};
