#pragma once
// A news tip.
#include <string>
#include <string_view>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"

class RefTipNews : public RefBase {
  public:
    int Index = 0;
    std::string Title;
    std::string Desc;

    static RefCache<RefTipNews> cacheMap;
    // The row with `key`; logs "error RefTipNews key:" and the key when there is none.
    static const RefTipNews* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RowMap& _value, int _line) override;
};
