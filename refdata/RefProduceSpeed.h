#pragma once
// Base production speed by floor level.
#include <string>
#include <string_view>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"

class RefProduceSpeed : public RefBase {
  public:
    int Lv = 0;
    float Speed = 0.0f;

    static RefCache<RefProduceSpeed> cacheMap;
    // The row with `key`; logs "error RefProduceSpeed key:" and the key when there is none.
    static const RefProduceSpeed* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "Lv"; }
    void LoadByLine(const RowMap& _value, int _line) override;
};
