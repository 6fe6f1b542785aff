/*
 * Moves a hint through three states: cooling down, ready and shown. m_Update runs the cool-down
 * and sets canUse, Use clears it and claims a slot, and Recycle restarts the timer and frees the
 * slot. CheckCanUse is a separate test of the game's state, which TipGuide makes only on ready
 * hints.
 */
#include "engage/tips/TipGuideInfo.h"

#include "config/JsonMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "engage/tips/TipGuide.h"
#include "engine/core/Time.h"
#include "farm/FarmMgr.h"
#include "frame/Send.h"
#include "progression/managers/CEOMgr.h"
#include "progression/research/UpgradeMgr.h"
#include "refdata/RefTipGuide.h"

TipGuideInfo::TipGuideInfo(TipGuide* owner, const RefTipGuide* row)
    : tipGuide(owner), refTipGuide(row) {
    Init(TipType::Guide);
    canUse = false;
    curTime = row->Time;
}

void TipGuideInfo::Use() {
    canUse = false;
    tipGuide->ChangeShowCount(1);
    Send::SendMsg(SendType::ShowTip, static_cast<TipInfo*>(this));
}

// canUse stays false here; m_Update sets it once the timer has run out.
void TipGuideInfo::Recycle() {
    curTime = refTipGuide->Time;
    tipGuide->ChangeShowCount(-1);
}

void TipGuideInfo::m_Update() {
    // A shown hint has canUse false and curTime 0, so it stays idle here until Recycle sets the
    // timer again.
    if (canUse || curTime <= 0) return;
    curTime -= engine::Time::deltaTime();
    if (curTime <= 0) {
        curTime = 0;
        canUse = true;
    }
}

std::string TipGuideInfo::GetIconStr(bool isBtnIcon, int) const {
    return isBtnIcon ? "tip!03" : refTipGuide->IconStr;
}

bool TipGuideInfo::CheckCanUse() const {
    const JsonInfo& flags = JsonMgr::Instance().GetJsonInfo();
    switch (refTipGuide->TipGuideType) {
        case TipGuideType::Upgrade: {
            const FactoryMgr& factories = FactoryMgr::Instance();
            const FactoryInfo* factory = factories.GetInfo(factories.CurFactoryID());
            return factory && factory->GetCanUpgradeCount() > 0;
        }
        case TipGuideType::Research:
            return flags.extra_upgrade_enable && UpgradeMgr::Instance().GetCanUpgradeCount() > 0;
        case TipGuideType::Achievement:
            return flags.achievement_enable;
        case TipGuideType::Farm:
            return CEOMgr::Instance().CanUnlockOrUpgrade() ||
                   FarmMgr::Instance().CanUnlockOrUpgrade();
        // Mission, Shop, GoldItem and Spin hints land here and need no condition.
        default:
            return true;
    }
}
