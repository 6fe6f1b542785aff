/*
 * Holds the boost table, one row per item, filled by LoadByLine and looked up by key through
 * GetRef.
 */
#include "refdata/RefBoost.h"

RefCache<RefBoost> RefBoost::cacheMap;

const RefBoost* RefBoost::GetRef(int key) {
    return cacheMap.Lookup(key, "error RefBoost key:");
}

void RefBoost::LoadByLine(const RowMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    // An empty or unknown cell gives Boost_x2, the zero value.
    BoostType = GetEnum<::BoostType>("BoostType");
    Multiple = GetFloat("Multiple");
    Time = GetInt("Time");
    IconStr = GetString("IconStr");
}
