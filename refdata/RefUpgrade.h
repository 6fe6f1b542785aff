#pragma once
// A research upgrade: its world, kind, price curve and bonus.
#include <string>
#include <string_view>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"
#include "refdata/RefEnums.h"

class RefUpgrade : public RefBase {
  public:
    int Index = 0;
    int WorldID = 0;  // 0 = any world
    ::UpgradeType UpgradeType = ::UpgradeType{};
    std::string Name;
    std::string Icon;
    std::string Desc;
    int BaseCost = 0;
    float Profit = 0.0f;  // bonus per level
    ::ProfitType ProfitType = ::ProfitType{};
    int Max = 0;
    float GrindRate = 0.0f;

    static RefCache<RefUpgrade> cacheMap;
    // The row with `key`; logs "error RefUpgrade key:" and the key when there is none.
    static const RefUpgrade* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RowMap& _value, int _line) override;
};
