/*
 * Fills one upgrade row by column name and serves rows by key from the shared cache.
 */
#include "refdata/RefUpgrade.h"

RefCache<RefUpgrade> RefUpgrade::cacheMap;

const RefUpgrade* RefUpgrade::GetRef(int key) {
    return cacheMap.Lookup(key, "error RefUpgrade key:");
}

void RefUpgrade::LoadByLine(const RowMap& _value, int _line) {
    // The base gets the row first, since the getters below are given only a column name.
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    WorldID = GetInt("WorldID");
    UpgradeType = GetEnum<::UpgradeType>("UpgradeType");
    Name = GetString("Name");
    Icon = GetString("Icon");
    Desc = GetString("Desc");
    BaseCost = GetInt("BaseCost");
    Profit = GetFloat("Profit");
    ProfitType = GetEnum<::ProfitType>("ProfitType");
    Max = GetInt("Max");
    GrindRate = GetFloat("GrindRate");
}
