/*
 * Holds the shop table. Its second load overwrites rows in place, so pointers from GetRef taken
 * after the first load stay valid.
 */
#include "refdata/RefShop.h"

RefCache<RefShop> RefShop::cacheMap;

const RefShop* RefShop::GetRef(int key) {
    return cacheMap.Lookup(key, "error RefShop key:");
}

void RefShop::LoadByLine(const RowMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    ItemId = GetInt("ItemId");
    UnLockType = GetEnum<::UnLockType>("UnLockType");
    ItemType = GetEnum<::ItemType>("ItemType");
    Param = GetInt("Param");
    Value = GetInt("Value");
    Desc = GetString("Desc");
}
