/*
 * Prices gifts from the current income and hands the button slot back to the owning TipGift, which
 * must outlive the record.
 */
#include "engage/tips/TipGiftInfo.h"

#include "economy/factory/FactoryMgr.h"
#include "engage/tips/TipGift.h"
#include "frame/ToolMgr.h"
#include "refdata/RefTipGift.h"

TipGiftInfo::TipGiftInfo(TipGift* owner, const RefTipGift* row) : tipGift(owner), refTipGift(row) {
    Init(TipType::Gift);
    canUse = true;
}

void TipGiftInfo::Recycle() {
    canUse = true;
    tipGift->ChangeShowCount(-1);
}

std::string TipGiftInfo::GetIconStr(bool, int) const {
    return refTipGift->TipGiftType == TipGiftType::GoldProduct ? "upgradeGoldLollipop@2x"
                                                               : "chest_16";
}

// At an income of 100 per second and r = 20, a gold product is worth 100 x 20 x 3 = 6000 and a
// cash gift about 600.
double TipGiftInfo::GetRewardCount() const {
    const int r = ToolMgr::Instance().RangeWithMax(10, 29);
    const float f = refTipGift->TipGiftType == TipGiftType::GoldProduct ? 3.0f : 0.3f;
    return FactoryMgr::Instance().secondIncome * r * static_cast<double>(f);
}
