#pragma once
// A manager (also shown as a farm building): skills, hiring weight and price.
#include <string>
#include <string_view>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"

class RefCEO : public RefBase {
  public:
    int Index = 0;
    std::string Name;
    std::string Skills;  // RefCEOSkill keys separated by ","
    int Probability = 0;
    int Cost = 0;  // base level-up price in diamonds
    std::string Icon;
    std::string Desc;
    int BuildingID = 0;
    std::string BuildingName;

    static RefCache<RefCEO> cacheMap;
    // The row with `key`; logs "error RefCEO key:" and the key when there is none.
    static const RefCEO* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RowMap& _value, int _line) override;
};
