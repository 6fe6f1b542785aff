#pragma once
// Suffixes of big numbers: row k - 1 is the suffix for k factors of one thousand.
#include <string>
#include <string_view>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"

class RefUnits : public RefBase {
  public:
    int UnitsID = 0;
    std::string Part;

    static RefCache<RefUnits> cacheMap;
    // The row with `key`; logs "error RefUnits key:" and the key when there is none.
    static const RefUnits* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "UnitsID"; }
    void LoadByLine(const RowMap& _value, int _line) override;
};
