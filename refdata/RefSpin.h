#pragma once
// A segment of the spin wheel: its prize and relative weight.
#include <string>
#include <string_view>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"
#include "refdata/RefEnums.h"

class RefSpin : public RefBase {
  public:
    int Index = 0;
    ::RewardType RewardType = ::RewardType{};
    int Value = 0;
    int Probability = 0;

    static RefCache<RefSpin> cacheMap;
    // The row with `key`; logs "error RefSpin key:" and the key when there is none.
    static const RefSpin* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RowMap& _value, int _line) override;
};
