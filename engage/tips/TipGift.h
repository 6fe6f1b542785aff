#pragma once
// The gift tips: a cash gift 130 s into play and then every 120 s with even odds, and a
// gold product every 180 s (shortened by the GoldProduct research). Both clocks stand
// still while two gift buttons are up and restart from 0 when the second one shows.
#include "engage/tips/TipGiftInfo.h"
#include "engage/tips/TipGroup.h"
#include "refdata/RefEnums.h"

class TipGift : public TipGroup {
  public:
    TipGift() { maxShowCount = 2; }

    float curTime = 0.0f;
    float giftTime = 0.0f;
    float baseGiftTime = 120.0f;
    float curGoldTime = 0.0f;
    float goldTime = 0.0f;
    float baseGoldTime = 180.0f;
    bool firstGift = true;

    void InitDic() override;
    void m_Update() override;
    // The cash gift: always the first time, then with odds of one half.
    void RandomTip() override;
    void RandomGold();
    void ChangeShowCount(int n) override;
    // The first record of that gift type; null when the table has none.
    TipGiftInfo* GetGiftTip(TipGiftType type) const;
};
