#pragma once
// A news tip: a short text, shown at most once per run.
#include "engage/tips/TipInfo.h"

class RefTipNews;
class TipNews;

class TipNewsInfo : public TipInfo {
  public:
    TipNewsInfo(TipNews* owner, const RefTipNews* row);

    TipNews* tipNews;
    const RefTipNews* refTipNews;

    void Use() override { canUse = false; }
    // Frees the slot; the record stays used up.
    void Recycle() override;
    std::string GetIconStr(bool isBtnIcon, int _factoryID) const override;
};
