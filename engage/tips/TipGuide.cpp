/*
 * Builds one hint per table row and, at fixed intervals, shows a random one that has cooled down
 * and is useful now. While the group is full, the interval clock stands still along with the
 * cool-downs.
 */
#include "engage/tips/TipGuide.h"

#include "base/Random.h"
#include "engage/tips/TipGuideInfo.h"
#include "engine/core/Time.h"
#include "refdata/RefTipGuide.h"

void TipGuide::InitDic() {
    infoList.clear();
    for (const RefTipGuide& row : RefTipGuide::cacheMap)
        infoList.push_back(std::make_unique<TipGuideInfo>(this, &row));
}

void TipGuide::m_Update() {
    if (curShowCount >= maxShowCount) return;
    for (const auto& info : infoList) info->m_Update();
    curRandomTime += engine::Time::deltaTime();
    if (curRandomTime < randomTime) return;
    // Reset even when no hint fits, so the next try comes a full interval later.
    curRandomTime = 0;
    std::vector<TipGuideInfo*> candidates;
    for (const auto& info : infoList) {
        auto* guide = static_cast<TipGuideInfo*>(info.get());
        if (guide->canUse && guide->CheckCanUse()) candidates.push_back(guide);
    }
    if (candidates.empty()) return;
    // Use itself counts the button and sends ShowTip.
    candidates[base::Random::Range(0, static_cast<int>(candidates.size()))]->Use();
}
