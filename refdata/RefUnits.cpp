/*
 * Holds the number suffixes; GetRef logs and returns nullptr for a key without a row.
 */
#include "refdata/RefUnits.h"

RefCache<RefUnits> RefUnits::cacheMap;

const RefUnits* RefUnits::GetRef(int key) {
    return cacheMap.Lookup(key, "error RefUnits key:");
}

void RefUnits::LoadByLine(const RowMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    UnitsID = GetInt("UnitsID");
    Part = GetString("Part");
}
