// Loading and parsing every packaged reference table, as the loading screen does.
#include <benchmark/benchmark.h>

#include "base/Log.h"
#include "engine/core/EngineReset.h"
#include "refdata/RefAchievement.h"
#include "refdata/RefBoost.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"
#include "refdata/RefDataMgr.h"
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

namespace {

// Goes through the single RefDataMgr instance and fills the static cacheMap of one table after
// another. A table is part of the measurement only if it has a line here.
void LoadAllTables() {
    RefDataMgr& m = RefDataMgr::Instance();
    m.LoadGeneric(RefShop::cacheMap);
    m.LoadGeneric(RefUnits::cacheMap);
    m.LoadGeneric(RefWorld::cacheMap);
    m.LoadGeneric(RefMap::cacheMap);
    m.LoadGeneric(RefFloor::cacheMap);
    m.LoadGeneric(RefProduceSpeed::cacheMap);
    m.LoadGeneric(RefSpin::cacheMap);
    m.LoadGeneric(RefMission::cacheMap);
    m.LoadGeneric(RefCEO::cacheMap);
    m.LoadGeneric(RefCEOSkill::cacheMap);
    m.LoadGeneric(RefBoost::cacheMap);
    m.LoadGeneric(RefTipGift::cacheMap);
    m.LoadGeneric(RefTipGuide::cacheMap);
    m.LoadGeneric(RefTipNews::cacheMap);
    m.LoadGeneric(RefFarm::cacheMap);
    m.LoadGeneric(RefUpgrade::cacheMap);
    m.LoadGeneric(RefAchievement::cacheMap);
}

// Every iteration starts from empty caches: file reads, parsing and row building.
void BM_LoadAllTables(benchmark::State& state) {
    base::Log::SetEcho(false);
    // Declared outside the loop so that the counter below can report the total from the last pass.
    size_t rows = 0;
    for (auto _ : state) {
        // The reset happens with the clock stopped, so only the loading is timed. Without it,
        // later passes would start with the rows the previous one left behind.
        state.PauseTiming();
        engine::ResetEngine();
        base::Log::Clear();
        state.ResumeTiming();
        LoadAllTables();
        // The sum of three table sizes gives DoNotOptimize a result that depends on the loading.
        rows = RefFloor::cacheMap.size() + RefUnits::cacheMap.size() + RefUpgrade::cacheMap.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["floor+units+upgrade rows"] = static_cast<double>(rows);
    // The loaded tables are dropped again so that a benchmark run afterwards in the same process
    // does not start with them.
    engine::ResetEngine();
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

}  // namespace
