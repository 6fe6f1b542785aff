#pragma once
// A world: its scene layout and the range of factories it holds.
#include <string>
#include <string_view>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"

class RefWorld : public RefBase {
  public:
    int Index = 0;
    std::string MapName;
    int StartFactory = 0;
    int EndFactory = 0;  // inclusive

    static RefCache<RefWorld> cacheMap;
    // The row with `key`; logs "error RefWorld key:" and the key when there is none.
    static const RefWorld* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RowMap& _value, int _line) override;
};
