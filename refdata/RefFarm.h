#pragma once
// A farm building: its farm, area, price base and highest level.
#include <string>
#include <string_view>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"
#include "refdata/RefEnums.h"

class RefFarm : public RefBase {
  public:
    int Index = 0;  // building number within its farm
    int FarmID = 0;
    float GrindRate = 0.0f;
    ::FarmType FarmType = ::FarmType{};
    int MaxLv = 0;
    std::string IconStr;
    std::string Desc;

    static RefCache<RefFarm> cacheMap;
    // The row with `key`; logs "error RefFarmAnimal key:" and the key when there is none.
    static const RefFarm* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RowMap& _value, int _line) override;
};
