/*
 * Holds the news tip table; LoadByLine copies the texts unchanged and GetRef finds a row by key.
 */
#include "refdata/RefTipNews.h"

RefCache<RefTipNews> RefTipNews::cacheMap;

const RefTipNews* RefTipNews::GetRef(int key) {
    return cacheMap.Lookup(key, "error RefTipNews key:");
}

void RefTipNews::LoadByLine(const RowMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    Title = GetString("Title");
    Desc = GetString("Desc");
}
