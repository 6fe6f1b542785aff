#pragma once
// One production floor, unique over the whole game: its factory, price growth, build time
// and product.
#include <string>
#include <string_view>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"

class RefFloor : public RefBase {
  public:
    int FloorID = 0;
    int Factory = 0;
    int GrindRate = 0;
    float UnlockTime = 0.0f;  // written as a whole number; a fraction reads as 0
    int ProductTypeID = 0;
    int ProductID = 0;

    static RefCache<RefFloor> cacheMap;
    // The row with `key`; logs "error RefFloor key:" and the key when there is none.
    static const RefFloor* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "FloorID"; }
    void LoadByLine(const RowMap& _value, int _line) override;
};
