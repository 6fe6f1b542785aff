/*
 * Fills the static caches of the row classes in two stages. InitBasic loads the shop directly and
 * returns when that is done, while Init is a routine that collects one load per table and awaits
 * them in list order. A new table needs its own entry in that list.
 */
#include "refdata/RefDataMgr.h"

#include <vector>

#include "frame/CoDelegator.h"
#include "refdata/RefAchievement.h"
#include "refdata/RefBoost.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"
#include "refdata/RefFarm.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMap.h"
#include "refdata/RefMission.h"
#include "refdata/RefProduceSpeed.h"
#include "refdata/RefShop.h"
#include "refdata/RefSpin.h"
#include "refdata/RefTipGift.h"
#include "refdata/RefTipGuide.h"
#include "refdata/RefTipNews.h"
#include "refdata/RefUnits.h"
#include "refdata/RefUpgrade.h"
#include "refdata/RefWorld.h"

void RefDataMgr::InitBasic() {
    LoadGeneric(RefShop::cacheMap);
}

engine::Routine RefDataMgr::Init() {
    base::Log::Info("RefDataMgr Init Start!!!");
    std::vector<engine::Routine> loads;
    // Matches the seventeen entries below; it only avoids regrowing the vector, so a different
    // count would still work.
    loads.reserve(17);
    // The shop again (InitBasic loaded it already): every row is replaced by an equal one.
    loads.push_back(Co_LoadGeneric(RefShop::cacheMap));
    loads.push_back(Co_LoadGeneric(RefUnits::cacheMap));
    loads.push_back(Co_LoadGeneric(RefWorld::cacheMap));
    loads.push_back(Co_LoadGeneric(RefMap::cacheMap));
    loads.push_back(Co_LoadGeneric(RefFloor::cacheMap));
    loads.push_back(Co_LoadGeneric(RefProduceSpeed::cacheMap));
    loads.push_back(Co_LoadGeneric(RefSpin::cacheMap));
    loads.push_back(Co_LoadGeneric(RefMission::cacheMap));
    loads.push_back(Co_LoadGeneric(RefCEO::cacheMap));
    loads.push_back(Co_LoadGeneric(RefCEOSkill::cacheMap));
    loads.push_back(Co_LoadGeneric(RefBoost::cacheMap));
    loads.push_back(Co_LoadGeneric(RefTipGift::cacheMap));
    loads.push_back(Co_LoadGeneric(RefTipGuide::cacheMap));
    loads.push_back(Co_LoadGeneric(RefTipNews::cacheMap));
    loads.push_back(Co_LoadGeneric(RefFarm::cacheMap));
    loads.push_back(Co_LoadGeneric(RefUpgrade::cacheMap));
    loads.push_back(Co_LoadGeneric(RefAchievement::cacheMap));
    // Each load is moved out of the vector and awaited before the next is handed over, so tables
    // load in the order listed and the end message follows the last one.
    for (engine::Routine& load : loads) co_await CoDelegator::Instance().Coroutine(std::move(load));
    base::Log::Info("RefDataMgr Init End!!!");
}
