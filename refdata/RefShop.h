#pragma once
// A shop item: how it unlocks, what it is and what it gives.
#include <string>
#include <string_view>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"
#include "refdata/RefEnums.h"

class RefShop : public RefBase {
  public:
    int ItemId = 0;
    ::UnLockType UnLockType = ::UnLockType{};
    ::ItemType ItemType = ::ItemType{};
    int Param = 0;  // price, threshold or task id, by UnLockType
    int Value = 0;  // seconds of income for a time warp; boost row for a boost
    std::string Desc;

    static RefCache<RefShop> cacheMap;
    // The row with `key`; logs "error RefShop key:" and the key when there is none.
    static const RefShop* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "ItemId"; }
    void LoadByLine(const RowMap& _value, int _line) override;
};
