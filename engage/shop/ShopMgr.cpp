/*
 * Builds one item per shop row; items_ owns them and itemInfoDic groups plain pointers to them by
 * type. Unlock requests from the bus pass through TryUnLockItem, while completed tasks unlock
 * their items directly.
 */
#include "engage/shop/ShopMgr.h"

#include "base/Log.h"
#include "frame/LocalSave.h"
#include "refdata/RefShop.h"

void ShopMgr::Init() {
    itemInfoDic.clear();
    // Destroys the old items, so pointers handed out earlier must not be used after another Init.
    items_.clear();
    for (const RefShop& row : RefShop::cacheMap) {
        // The item keeps the row's address, so the table rows must stay in place as long as the
        // items do.
        items_.push_back(std::make_unique<ShopItemInfo>(&row));
        itemInfoDic[row.ItemType].push_back(items_.back().get());
    }
    Send::Listen<&ShopMgr::OnTryUnLockItem>(SendType::TryUnLockItem, this);
    Send::Listen<&ShopMgr::OnTaskComplete>(SendType::TaskComplete, this);
}

void ShopMgr::Clear() {
    Send::Unlisten<&ShopMgr::OnTryUnLockItem>(SendType::TryUnLockItem, this);
    Send::Unlisten<&ShopMgr::OnTaskComplete>(SendType::TaskComplete, this);
}

int ShopMgr::UseItemId() const {
    return LocalSave::GetInt(USE_ITEM_ID_KEY, 0, SaveRange::Count());
}

void ShopMgr::SetUseItemId(int value) {
    LocalSave::SetInt(USE_ITEM_ID_KEY, value);
    // Sent after saving, so a listener that calls UseItemId gets the new id.
    Send::SendMsg(SendType::UseItemChange, value);
}

std::vector<ShopItemInfo*> ShopMgr::GetTypeList(ItemType type) const {
    auto it = itemInfoDic.find(type);
    return it == itemInfoDic.end() ? std::vector<ShopItemInfo*>() : it->second;
}

ShopItemInfo* ShopMgr::GetItemInfo(int id) const {
    // The row gives the type, so only that type's list is searched; an unknown id gives null.
    const RefShop* row = RefShop::cacheMap.Find(id);
    if (!row) return nullptr;
    auto it = itemInfoDic.find(row->ItemType);
    if (it == itemInfoDic.end()) return nullptr;
    for (ShopItemInfo* item : it->second)
        if (item->refShop->ItemId == id) return item;
    return nullptr;
}

void ShopMgr::TryUnLockItem(int id) {
    ShopItemInfo* item = GetItemInfo(id);
    if (!item) {
        base::Log::Error("iteminfo is null:" + std::to_string(id));
        return;
    }
    if (!item->CanUnLock()) {
        base::Log::Error("Condition is Fail:" + std::to_string(id));
        return;
    }
    item->UnLock();
}

void ShopMgr::OnTryUnLockItem(const MsgArgs& objs) {
    TryUnLockItem(MsgArg<int>(objs, 0));
}

void ShopMgr::OnTaskComplete(const MsgArgs& objs) {
    const int task = MsgArg<int>(objs, 0);
    for (const auto& item : items_)
        if (item->refShop->UnLockType == UnLockType::Task && item->refShop->Param == task)
            item->UnLock();
}
