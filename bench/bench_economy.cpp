// The economy's hot paths: one fixed-step tick of a full world, the start-up of the
// economy's managers, and the short money text.
#include <benchmark/benchmark.h>

#include "app/sim/EconomyStartup.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "engine/core/EngineReset.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "frame/AcNumMgr.h"
#include "frame/Send.h"

namespace {
// Measures three economy costs, each from a fresh state: engine reset, log echo off, clock set by
// hand and preferences opened in memory. The tick and start-up runs then load the tables, apply
// the config and start the managers, in that order. The tick run also puts listeners on the bus,
// so the per-step messages have a receiver.
void FreshGame() {
    engine::ResetEngine();
    base::Log::SetEcho(false);
    base::Log::Clear();
    base::Clock::SetManual(1767225600.0);
    engine::Prefs::Get().OpenInMemory();
}

// What the factory scene does with the per-step messages of the factory on screen.
struct SceneStandIn {
    double seen = 0;
    void Progress(const MsgArgs& a) { seen += MsgArg<float>(a, 1); }
    void Move(const MsgArgs& a) { seen += MsgArg<float>(a, 2); }
    void Earn(const MsgArgs& a) { seen += MsgArg<double>(a, 1); }
    void Coin(const MsgArgs& a) { seen += MsgArg<int>(a, 0); }
    // The bus is handed this object, so it must outlive the sending; the tick benchmark resets the
    // engine while its listener is still in scope.
    void Listen() {
        Send::Listen<&SceneStandIn::Progress>(SendType::ProduceProgress, this);
        Send::Listen<&SceneStandIn::Move>(SendType::ProductMoveProgress, this);
        Send::Listen<&SceneStandIn::Earn>(SendType::FloorEarn, this);
        Send::Listen<&SceneStandIn::Coin>(SendType::FactoryCoinChange, this);
    }
};

void BM_EconomyTick(benchmark::State& state) {
    FreshGame();
    if (!EconomyStartup::LoadTables()) {
        state.SkipWithError("the packaged tables are missing");
        return;
    }
    EconomyStartup::ApplyConfig();
    EconomyStartup::InitManagers();
    FactoryMgr& m = FactoryMgr::Instance();
    // Every floor of the first world's five factories unlocked at level 10.
    int floors = 0;
    for (const auto& f : m.factoryDic) {
        if (!m.IsThisWorld(f->factoryID)) continue;
        for (const auto& floor : f->floorDic) {
            floor->SetLv(10);
            floor->RefreshData();
            ++floors;
        }
    }
    SceneStandIn scene;
    scene.Listen();
    for (int i = 0; i < 500; ++i) m.m_Update();  // products on the belts
    for (auto _ : state) {
        // The clock moves one fixed step ahead of each tick; the warm-up steps above leave it
        // standing.
        base::Clock::Advance(engine::Time::kFixedStep);
        m.m_Update();
    }
    benchmark::DoNotOptimize(scene.seen);
    state.counters["floors"] = floors;
    engine::ResetEngine();
}
BENCHMARK(BM_EconomyTick)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_EconomyStartup(benchmark::State& state) {
    for (auto _ : state) {
        // Reset, table loading and config stay off the timer, so only InitManagers is measured.
        state.PauseTiming();
        FreshGame();
        const bool loaded = EconomyStartup::LoadTables();
        EconomyStartup::ApplyConfig();
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError("the packaged tables are missing");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        EconomyStartup::InitManagers();
        benchmark::DoNotOptimize(FactoryMgr::Instance().secondIncome);
    }
    engine::ResetEngine();
}
// Fixed counts: 20 iterations times 3 repetitions make 60 fresh starts.
BENCHMARK(BM_EconomyStartup)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_ACNum(benchmark::State& state) {
    FreshGame();
    EconomyStartup::LoadTables();
    const AcNumMgr& num = AcNumMgr::Instance();
    double amount = 1.23456789e45;
    for (auto _ : state) {
        benchmark::DoNotOptimize(num.ACNum(amount, false, 3));
        // Changes the input on each pass but hardly its size: a billion passes add 1e45, giving
        // about 2.23e45.
        amount += 1e36;
    }
    engine::ResetEngine();
}
BENCHMARK(BM_ACNum)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace
