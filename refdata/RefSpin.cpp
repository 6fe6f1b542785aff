/*
 * Holds the wheel segments, filled by LoadByLine and searched through GetRef.
 */
#include "refdata/RefSpin.h"

RefCache<RefSpin> RefSpin::cacheMap;

const RefSpin* RefSpin::GetRef(int key) {
    return cacheMap.Lookup(key, "error RefSpin key:");
}

void RefSpin::LoadByLine(const RowMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    // An empty or unknown cell makes the prize Coin.
    RewardType = GetEnum<::RewardType>("RewardType");
    Value = GetInt("Value");
    Probability = GetInt("Probability");
}
