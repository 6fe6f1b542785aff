#pragma once
// A boost item: income multiplier and the seconds one item adds.
#include <string>
#include <string_view>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"
#include "refdata/RefEnums.h"

class RefBoost : public RefBase {
  public:
    int Index = 0;
    ::BoostType BoostType = ::BoostType{};
    float Multiple = 0.0f;
    int Time = 0;
    std::string IconStr;

    static RefCache<RefBoost> cacheMap;
    // The row with `key`; logs "error RefBoost key:" and the key when there is none.
    static const RefBoost* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RowMap& _value, int _line) override;
};
