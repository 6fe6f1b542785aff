#pragma once
// A gift tip: free cash, or a gold product to sell. Never used up; recycling frees its
// button slot in the gift group.
#include "engage/tips/TipInfo.h"

class RefTipGift;
class TipGift;

class TipGiftInfo : public TipInfo {
  public:
    TipGiftInfo(TipGift* owner, const RefTipGift* row);

    TipGift* tipGift;
    const RefTipGift* refTipGift;

    void Use() override {}
    void Recycle() override;
    std::string GetIconStr(bool isBtnIcon, int _factoryID) const override;
    // Income per second x a whole r from 10 to 29 x 3 (gold product) or 0.3 (cash); a new
    // draw on every call.
    double GetRewardCount() const;
};
