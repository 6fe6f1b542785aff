/*
 * Holds the manager table: LoadByLine copies the cells into a row, and GetRef returns the cached
 * row or nullptr.
 */
#include "refdata/RefCEO.h"

RefCache<RefCEO> RefCEO::cacheMap;

const RefCEO* RefCEO::GetRef(int key) {
    return cacheMap.Lookup(key, "error RefCEO key:");
}

void RefCEO::LoadByLine(const RowMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    Name = GetString("Name");
    // The list stays raw text: "1,2" is kept as one string, not split here.
    Skills = GetString("Skills");
    Probability = GetInt("Probability");
    Cost = GetInt("Cost");
    Icon = GetString("Icon");
    Desc = GetString("Desc");
    BuildingID = GetInt("BuildingID");
    BuildingName = GetString("BuildingName");
}
