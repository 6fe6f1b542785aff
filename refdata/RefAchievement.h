#pragma once
// An achievement: a product goal of one world and the multiplier it grants.
#include <string>
#include <string_view>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"
#include "refdata/RefEnums.h"

class RefAchievement : public RefBase {
  public:
    int Index = 0;
    int WorldID = 0;
    ::AchievementType AchievementType = ::AchievementType{};
    std::string Desc;
    std::string ProductID;  // product type id, "_", product id; "0" = any product
    int Condition = 0;
    float Profit = 0.0f;
    float Difficulty = 0.0f;

    static RefCache<RefAchievement> cacheMap;
    // The row with `key`; logs "error RefAchievement key:" and the key when there is none.
    static const RefAchievement* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RowMap& _value, int _line) override;
};
