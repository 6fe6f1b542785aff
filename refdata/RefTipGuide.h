#pragma once
// A guide tip: the feature it points to and how often it shows.
#include <string>
#include <string_view>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"
#include "refdata/RefEnums.h"

class RefTipGuide : public RefBase {
  public:
    int Index = 0;
    ::TipGuideType TipGuideType = ::TipGuideType{};
    std::string IconStr;
    std::string Desc;
    ::TipGuildShowType TipGuildShowType = ::TipGuildShowType{};
    float Time = 0.0f;  // seconds

    static RefCache<RefTipGuide> cacheMap;
    // The row with `key`; logs "error RefTipGuide key:" and the key when there is none.
    static const RefTipGuide* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RowMap& _value, int _line) override;
};
