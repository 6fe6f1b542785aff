/*
 * Brings up tables, configuration and managers for runs without the usual start-up. Loading is a
 * coroutine, so LoadTables drives the engine loop itself until it ends.
 */
#include "app/sim/EconomyStartup.h"

#include "config/JsonMgr.h"
#include "economy/card/FloorCardMgr.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/offline/OfflineMgr.h"
#include "engage/KelAdManager.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "frame/CoDelegator.h"
#include "progression/achievements/AchievementMgr.h"
#include "progression/boosts/BoostMgr.h"
#include "progression/managers/CEOMgr.h"
#include "progression/missions/MissionMgr.h"
#include "progression/research/UpgradeMgr.h"
#include "refdata/LocalAssetMgr.h"
#include "refdata/RefDataMgr.h"
#include "refdata/RefFloor.h"

bool EconomyStartup::LoadTables() {
    RefDataMgr& tables = RefDataMgr::Instance();
    tables.InitBasic();
    engine::RoutineHandle loading = CoDelegator::Instance().Coroutine(tables.Init(), "RefDataMgr");
    // The loader waits a frame between tables.
    for (int frame = 0; frame < 1000 && !loading.done(); ++frame)
        engine::Loop::Get().RunFrame(engine::Time::kFixedStep);
    return loading.done() && !RefFloor::cacheMap.empty();
}

void EconomyStartup::ApplyConfig() {
    JsonMgr& config = JsonMgr::Instance();
    config.Init();
    // Init has already run, so the packaged document is applied on top of an initialised JsonMgr.
    // If the asset is absent, this step is skipped.
    if (const auto text = LocalAssetMgr::Instance().Load_Asset("Json", "Brightmill"))
        config.ReadyJson(*text);
}

void EconomyStartup::InitManagers() {
    // Keep this order when adding a manager; it follows the game's own start-up.
    Kel::KelAdManager::Instance().Init();
    CurrencyMgr::Instance().Init();
    CEOMgr::Instance().Init();
    UpgradeMgr::Instance().Init();
    AchievementMgr::Instance().Init();
    FloorCardMgr::Instance().Init();
    FactoryMgr::Instance().Init();
    MissionMgr::Instance().Init();
    BoostMgr::Instance().Init();
    OfflineMgr::Instance().Init();
}
