#pragma once
// A gift tip.
#include <string>
#include <string_view>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"
#include "refdata/RefEnums.h"

class RefTipGift : public RefBase {
  public:
    int Index = 0;
    ::TipGiftType TipGiftType = ::TipGiftType{};
    std::string Desc;

    static RefCache<RefTipGift> cacheMap;
    // The row with `key`; logs "error RefTipGift key:" and the key when there is none.
    static const RefTipGift* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RowMap& _value, int _line) override;
};
