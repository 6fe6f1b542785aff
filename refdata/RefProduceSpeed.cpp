/*
 * Holds the speed table, keyed by level; GetRef returns nullptr for a level that has no row.
 */
#include "refdata/RefProduceSpeed.h"

RefCache<RefProduceSpeed> RefProduceSpeed::cacheMap;

const RefProduceSpeed* RefProduceSpeed::GetRef(int key) {
    return cacheMap.Lookup(key, "error RefProduceSpeed key:");
}

void RefProduceSpeed::LoadByLine(const RowMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Lv = GetInt("Lv");
    Speed = GetFloat("Speed");
}
