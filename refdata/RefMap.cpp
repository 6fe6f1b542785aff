/*
 * Holds the factory table; LoadByLine fills a row and GetRef finds it by key, or returns nullptr.
 */
#include "refdata/RefMap.h"

RefCache<RefMap> RefMap::cacheMap;

const RefMap* RefMap::GetRef(int key) {
    return cacheMap.Lookup(key, "error RefMap key:");
}

void RefMap::LoadByLine(const RowMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    MapName = GetString("MapName");
    FloorTypeID = GetInt("FloorTypeID");
}
