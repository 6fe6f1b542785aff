#pragma once
// One factory: its building template and the floor template set of its floors.
#include <string>
#include <string_view>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"

class RefMap : public RefBase {
  public:
    int Index = 0;
    std::string MapName;
    int FloorTypeID = 0;

    static RefCache<RefMap> cacheMap;
    // The row with `key`; logs "error RefMap key:" and the key when there is none.
    static const RefMap* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RowMap& _value, int _line) override;
};
