#pragma once
// The shop's items by type (time warps, boosts), each list in table order; the item in use;
// and the unlocks asked for on the bus (TryUnLockItem, TaskComplete).
//
//     for (ShopItemInfo* item : ShopMgr::Instance().GetTypeList(ItemType::TimeWarp))
//         if (item->CanUnLock()) item->UnLock();
#include <map>
#include <memory>
#include <vector>

#include "engage/shop/ShopItemInfo.h"
#include "frame/Send.h"
#include "frame/Singleton.h"
#include "refdata/RefEnums.h"

class ShopMgr : public Singleton<ShopMgr> {
  public:
    static constexpr const char* USE_ITEM_ID_KEY = "UseItemID";

    std::map<ItemType, std::vector<ShopItemInfo*>> itemInfoDic;

    void Init();
    // Removes the bus listeners.
    void Clear();

    int UseItemId() const;
    // Stores the id and sends UseItemChange [id].
    void SetUseItemId(int value);

    std::vector<ShopItemInfo*> GetTypeList(ItemType type) const;
    ShopItemInfo* GetItemInfo(int id) const;
    void TryUnLockItem(int id);

  private:
    void OnTryUnLockItem(const MsgArgs& objs);
    void OnTaskComplete(const MsgArgs& objs);
    std::vector<std::unique_ptr<ShopItemInfo>> items_;
};
