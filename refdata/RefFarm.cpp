/*
 * Holds the farm building table, filled row by row in LoadByLine and searched by key through
 * GetRef.
 */
#include "refdata/RefFarm.h"

RefCache<RefFarm> RefFarm::cacheMap;

const RefFarm* RefFarm::GetRef(int key) {
    // The logged label is RefFarmAnimal, not the class name.
    return cacheMap.Lookup(key, "error RefFarmAnimal key:");
}

void RefFarm::LoadByLine(const RowMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    FarmID = GetInt("FarmID");
    GrindRate = GetFloat("GrindRate");
    FarmType = GetEnum<::FarmType>("FarmType");
    MaxLv = GetInt("MaxLv");
    IconStr = GetString("IconStr");
    Desc = GetString("Desc");
}
