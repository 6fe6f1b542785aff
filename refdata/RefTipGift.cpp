/*
 * Holds the gift tip table, searched by key through GetRef.
 */
#include "refdata/RefTipGift.h"

RefCache<RefTipGift> RefTipGift::cacheMap;

const RefTipGift* RefTipGift::GetRef(int key) {
    return cacheMap.Lookup(key, "error RefTipGift key:");
}

void RefTipGift::LoadByLine(const RowMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    // An empty or unknown cell gives None.
    TipGiftType = GetEnum<::TipGiftType>("TipGiftType");
    Desc = GetString("Desc");
}
