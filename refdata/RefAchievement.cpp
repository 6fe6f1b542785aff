/*
 * Holds the achievement table: LoadByLine fills one row from its cells, and GetRef finds a row by
 * key in the shared static cache.
 */
#include "refdata/RefAchievement.h"

RefCache<RefAchievement> RefAchievement::cacheMap;

const RefAchievement* RefAchievement::GetRef(int key) {
    return cacheMap.Lookup(key, "error RefAchievement key:");
}

void RefAchievement::LoadByLine(const RowMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    WorldID = GetInt("WorldID");
    // The leading :: is needed because the member AchievementType hides the enum here.
    AchievementType = GetEnum<::AchievementType>("AchievementType");
    Desc = GetString("Desc");
    ProductID = GetString("ProductID");
    Condition = GetInt("Condition");
    Profit = GetFloat("Profit");
    Difficulty = GetFloat("Difficulty");
}
