// The factory scene at full production: a building with all ten floors producing, products
// in flight and sliding down the chute, the packing line busy. One headless frame (economy
// step, scene views, physics, animation, tweens) against the same frame without the scene,
// and, when an OpenGL context can be had, the whole frame drawn offscreen at 540x960.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/sim/EconomyStartup.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "economy/factory/FactoryMgr.h"
#include "engine/core/EngineReset.h"
#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/Window.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "frame/ObjectPool.h"
#include "ui/art/SceneArt.h"
#include "ui/scene/CameraCtrl.h"
#include "ui/scene/FactoryCtrl.h"
#include "ui/scene/FactoryView.h"
#include "ui/scene/PackRobotProxy.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The in-game driver's fixed-step work: the economy ticks.
class EconomyDriver : public engine::Behaviour {
  protected:
    void FixedUpdate() override { FactoryMgr::Instance().m_Update(); }
};

// A fresh game with the packaged tables, every floor of the first factory at level 10,
// and (withScene) the camera and the factory scene started as play starts them.
bool StartGame(benchmark::State& state, bool withScene) {
    engine::ResetEngine();
    base::Log::SetEcho(false);
    base::Log::Clear();
    base::Clock::SetManual(1767225600.0);
    engine::Prefs::Get().OpenInMemory();
    if (!EconomyStartup::LoadTables()) {
        state.SkipWithError("the packaged tables are missing");
        return false;
    }
    EconomyStartup::ApplyConfig();
    EconomyStartup::InitManagers();
    engine::TweenManager::Init();
    engine::Physics::Init();
    engine::Input::SetScreenSize(540, 960);
    FactoryMgr& m = FactoryMgr::Instance();
    FactoryInfo* factory = m.GetInfo(m.CurFactoryID());
    if (!factory) {
        state.SkipWithError("no current factory");
        return false;
    }
    for (const auto& floor : factory->floorDic) {
        floor->SetLv(10);
        floor->RefreshData();
    }
    engine::Node::Create("EconomyDriver")->AddComponent<EconomyDriver>();
    if (withScene) {
        RegisterSceneArt();
        SceneArt::ApplyFactoryLook();
        CameraCtrl::Ensure().Init();
        FactoryCtrl::Instance().Init();
    }
    return true;
}

void Frame() {
    base::Clock::Advance(kFrame);
    engine::Loop::Get().RunFrame(kFrame);
}

// Warm: every floor throws, the chute is full, the robot has packed a few boxes.
void WarmUp() {
    for (int i = 0; i < 60 * 30; ++i) Frame();
}

void Report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
    state.counters["max_ms"] = ms.back();
}

void SceneCounters(benchmark::State& state) {
    FactoryView* view = FactoryCtrl::Instance().CurView();
    if (!view) return;
    state.counters["floors"] = view->unlockFloorCount;
    state.counters["on_chute"] = static_cast<double>(view->finishList.size());
    state.counters["packed_row"] =
        view->packRobot ? static_cast<double>(view->packRobot->boxList.size()) : 0.0;
    state.counters["pool_made"] = static_cast<double>(ObjectPool::Instance().createdCount());
}

void RunHeadless(benchmark::State& state, bool withScene) {
    if (!StartGame(state, withScene)) return;
    WarmUp();
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        Frame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    Report(state, ms);
    if (withScene) SceneCounters(state);
    engine::ResetEngine();
}

void BM_FactorySceneFrame(benchmark::State& state) {
    RunHeadless(state, true);
}
void BM_EconomyOnlyFrame(benchmark::State& state) {
    RunHeadless(state, false);
}

// The same frame, then drawn offscreen at 540x960 (GL finished every frame).
void BM_FactorySceneRenderedFrame540x960(benchmark::State& state) {
    base::Log::SetEcho(false);
    engine::platform::WindowOptions o;
    o.offscreen = true;
    std::string error;
    auto window = engine::platform::Window::Create(o, error);
    if (!window) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    auto renderer = engine::platform::Renderer::Create(*window, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!StartGame(state, true)) return;
    renderer->SetFinishEachFrame(true);
    WarmUp();
    for (int i = 0; i < 10; ++i) {
        Frame();
        renderer->Render(nullptr);
    }
    std::vector<double> ms;
    double build = 0, gl = 0, triangles = 0, draws = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        Frame();
        renderer->Render(nullptr);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
        build += renderer->stats().buildMs;
        gl += renderer->stats().submitMs;
        triangles += renderer->stats().triangles;
        draws += renderer->stats().drawCalls;
    }
    Report(state, ms);
    const double n = static_cast<double>(state.iterations());
    state.counters["draw_data_ms"] = build / n;  // the renderer's CPU side
    state.counters["gl_ms"] = gl / n;  // the GL driver (on a software rasteriser: all of it)
    SceneCounters(state);
    state.counters["renderers"] = static_cast<double>(renderer->frame().counts.renderers);
    // Per frame, both passes; the shadow pass draws only what moved most frames.
    state.counters["draw_calls"] = draws / n;
    state.counters["triangles"] = triangles / n;
    state.counters["casters"] = renderer->stats().casters;
    renderer.reset();
    window.reset();
    engine::ResetEngine();
}

}  // namespace

BENCHMARK(BM_FactorySceneFrame)->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_EconomyOnlyFrame)->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_FactorySceneRenderedFrame540x960)->Unit(benchmark::kMillisecond)->Iterations(300);
