/*
 * Times two separate offers, cash and gold, that share one pool of button slots. m_Update advances
 * both clocks and calls the draw whose time is up; a draw that finds a record counts it through
 * ChangeShowCount before sending ShowTip, and the record's Recycle gives the slot back.
 */
#include "engage/tips/TipGift.h"

#include "base/Random.h"
#include "engine/core/Time.h"
#include "frame/Send.h"
#include "progression/research/UpgradeMgr.h"
#include "refdata/RefTipGift.h"

void TipGift::InitDic() {
    infoList.clear();
    for (const RefTipGift& row : RefTipGift::cacheMap)
        infoList.push_back(std::make_unique<TipGiftInfo>(this, &row));
    giftTime = baseGiftTime + 10.0f;
    goldTime = baseGoldTime;
}

void TipGift::m_Update() {
    if (curShowCount >= maxShowCount) return;
    const float dt = engine::Time::deltaTime();
    curTime += dt;
    if (curTime >= giftTime) {
        curTime = 0;
        giftTime = baseGiftTime;
        RandomTip();
    }
    // If the cash gift above just took the last slot, ChangeShowCount has zeroed this clock, so
    // the gold draw does not follow in the same frame.
    curGoldTime += dt;
    if (curGoldTime >= goldTime) {
        curGoldTime = 0;
        RandomGold();
    }
    for (const auto& info : infoList) info->m_Update();
}

void TipGift::RandomTip() {
    const float p = firstGift ? 1.0f : 0.5f;
    // A lost draw asks for type None, which gives no tip unless the table has such a row.
    const TipGiftType type = base::Random::Value() <= p ? TipGiftType::Cash : TipGiftType::None;
    TipGiftInfo* tip = GetGiftTip(type);
    if (!tip) return;
    firstGift = false;
    ChangeShowCount(1);
    Send::SendMsg(SendType::ShowTip, static_cast<TipInfo*>(tip));
}

// The interval is worked out anew on each draw: a bonus of 0.5 gives 180 - 25 = 155 s until the
// next one.
void TipGift::RandomGold() {
    // 50 s less per 1.0 of research bonus.
    goldTime = baseGoldTime + UpgradeMgr::Instance().GetProfit(ProfitType::GoldProduct) / -0.02f;
    TipGiftInfo* tip = GetGiftTip(TipGiftType::GoldProduct);
    if (!tip) return;
    ChangeShowCount(1);
    Send::SendMsg(SendType::ShowTip, static_cast<TipInfo*>(tip));
}

void TipGift::ChangeShowCount(int n) {
    curShowCount += n;
    if (curShowCount >= maxShowCount) {
        curTime = 0;
        curGoldTime = 0;
    }
}

TipGiftInfo* TipGift::GetGiftTip(TipGiftType type) const {
    for (const auto& info : infoList) {
        auto* gift = static_cast<TipGiftInfo*>(info.get());
        if (gift->refTipGift->TipGiftType == type) return gift;
    }
    return nullptr;
}
