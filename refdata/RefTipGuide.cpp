/*
 * Holds the guide tip table, filled by LoadByLine and searched by key through GetRef.
 */
#include "refdata/RefTipGuide.h"

RefCache<RefTipGuide> RefTipGuide::cacheMap;

const RefTipGuide* RefTipGuide::GetRef(int key) {
    return cacheMap.Lookup(key, "error RefTipGuide key:");
}

void RefTipGuide::LoadByLine(const RowMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    TipGuideType = GetEnum<::TipGuideType>("TipGuideType");
    IconStr = GetString("IconStr");
    Desc = GetString("Desc");
    TipGuildShowType = GetEnum<::TipGuildShowType>("TipGuildShowType");
    // Read as a float, so 2.5 keeps its fraction, unlike RefFloor::UnlockTime.
    Time = GetFloat("Time");
}
