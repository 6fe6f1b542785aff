/*
 * Fills one world row by column name, after the base has taken the row, and looks rows up by key.
 */
#include "refdata/RefWorld.h"

RefCache<RefWorld> RefWorld::cacheMap;

const RefWorld* RefWorld::GetRef(int key) {
    return cacheMap.Lookup(key, "error RefWorld key:");
}

void RefWorld::LoadByLine(const RowMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    MapName = GetString("MapName");
    StartFactory = GetInt("StartFactory");
    EndFactory = GetInt("EndFactory");
}
