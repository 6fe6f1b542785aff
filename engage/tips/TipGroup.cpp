/*
 * Picks one usable record at random; Use and the count come before ShowTip, so its receivers find
 * both up to date.
 */
#include "engage/tips/TipGroup.h"

#include "base/Random.h"
#include "frame/Send.h"

void TipGroup::RandomTip() {
    std::vector<TipInfo*> usable;
    for (const auto& info : infoList)
        if (info->canUse) usable.push_back(info.get());
    if (usable.empty()) return;
    TipInfo* tip = usable[base::Random::Range(0, static_cast<int>(usable.size()))];
    tip->Use();
    ChangeShowCount(1);
    Send::SendMsg(SendType::ShowTip, tip);
}
