/*
 * Builds one record per RefTipNews row and counts play time towards the next random news tip.
 */
#include "engage/tips/TipNews.h"

#include "engage/tips/TipMgr.h"
#include "engage/tips/TipNewsInfo.h"
#include "engine/core/Time.h"
#include "refdata/RefTipNews.h"

void TipNews::InitDic() {
    infoList.clear();
    for (const RefTipNews& row : RefTipNews::cacheMap)
        infoList.push_back(std::make_unique<TipNewsInfo>(this, &row));
}

void TipNews::m_Update() {
    // While blocked, curTime keeps its value, so the wait resumes instead of restarting.
    if (!TipMgr::Instance().CanShowNews() || curShowCount >= maxShowCount) return;
    curTime += engine::Time::deltaTime();
    if (curTime < spawnTime) return;
    curTime = 0;
    RandomTip();
}
