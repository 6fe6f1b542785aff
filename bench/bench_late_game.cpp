// The heaviest states a player reaches, from a played save (tests/fixtures/late_factory.store:
// the first factory's ten floors at level 25, every floor throwing, the chute full):
// - the late factory headless: the game's own CPU work per frame, and the wall time one
//   second of headless play costs (the driver's speed);
// - the late factory drawn offscreen at 540x960 and 1080x1920, whole frame (play, UI, the
//   renderer's draw data and the GL driver, finished), and the game's CPU part of it;
// - the main screen of the late game with the research window open;
// - the fully built farm (every area with ten machines, every manager building), its camera
//   at the start.
// Frame figures are medians over the iterations (counters median_ms, p95_ms); cpu_ms is
// the loop, the UI draw list and the renderer's draw-data build, without the GL driver.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/GameView.h"
#include "base/Log.h"
#include "engine/assets/Assets.h"
#include "engine/core/EngineReset.h"
#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutLoader.h"
#include "tests/support/LateGame.h"
#include "ui/art/FarmArt.h"
#include "ui/art/FarmSprites.h"
#include "ui/art/SceneArt.h"
#include "ui/framework/WindowMgr.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void Percentiles(benchmark::State& state, std::vector<double> ms, const char* median,
                 const char* p95) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters[median] = ms[ms.size() / 2];
    if (p95) state.counters[p95] = ms[ms.size() * 95 / 100];
}

void PhysicsCounters(benchmark::State& state, const LateGame& game) {
    state.counters["on_chute"] = game.OnChute();
    if (engine::PhysicsWorld* w = engine::PhysicsWorld::TryGet()) {
        state.counters["bodies"] = w->objectCount();
        state.counters["awake"] = w->awakeCount();
    }
}

bool Start(benchmark::State& state, LateGame& game) {
    std::string error;
    if (game.Start(error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

// The late factory headless (no GL), each iteration `seconds` of play: the wall time of each.
std::vector<double> TimeHeadlessPlay(benchmark::State& state, LateGame& game, float seconds) {
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        game.Play(seconds);
        ms.push_back(Ms(Clock::now() - t0));
    }
    return ms;
}

// One headless frame of the late factory.
void BM_LateFactoryFrame(benchmark::State& state) {
    LateGame game;
    if (!Start(state, game)) return;
    Percentiles(state, TimeHeadlessPlay(state, game, LateGame::kFrame), "median_ms", "p95_ms");
    PhysicsCounters(state, game);
}

// One second of headless play (60 frames) of the late factory: the driver's speed.
void BM_LateFactoryHeadlessSecond(benchmark::State& state) {
    LateGame game;
    if (!Start(state, game)) return;
    Percentiles(state, TimeHeadlessPlay(state, game, 1.0f), "ms_per_second", nullptr);
    state.counters["real_time_factor"] = 1000.0 / state.counters["ms_per_second"];
}

std::unique_ptr<GameView> OpenView(benchmark::State& state, int width, int height) {
    base::Log::SetEcho(false);
    engine::platform::WindowOptions o;
    o.offscreen = true;
    o.width = width;
    o.height = height;
    std::string error;
    auto view = GameView::Create(o, error);
    if (!view) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return nullptr;
    }
    view->renderer().SetFinishEachFrame(true);  // so the frame holds all of the GL work
    return view;
}

// Whole frames: `step` advances the game one frame, then the view draws it.
template <class Step>
void MeasureFrames(benchmark::State& state, GameView& view, Step step) {
    for (int i = 0; i < 10; ++i) {
        step();
        view.Draw();
    }
    std::vector<double> frames, cpu, gl, drawData;
    double triangles = 0, draws = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        step();
        const auto t1 = Clock::now();
        view.Draw();
        const auto t2 = Clock::now();
        const engine::RenderStats& s = view.renderer().stats();
        frames.push_back(Ms(t2 - t0));
        // The UI draw list and the draw data are the game's; the rest is the GL driver.
        cpu.push_back(Ms(t2 - t1) - s.submitMs + Ms(t1 - t0));
        gl.push_back(s.submitMs);
        drawData.push_back(s.buildMs);
        triangles += s.triangles;
        draws += s.drawCalls;
    }
    Percentiles(state, frames, "median_ms", "p95_ms");
    Percentiles(state, cpu, "cpu_ms", nullptr);
    Percentiles(state, gl, "gl_ms", nullptr);
    Percentiles(state, drawData, "draw_data_ms", nullptr);  // the renderer's part of cpu_ms
    const double n = static_cast<double>(state.iterations());
    state.counters["triangles"] = triangles / n;
    state.counters["draw_calls"] = draws / n;
    state.counters["casters"] = view.renderer().stats().casters;
}

void RunLateFactory(benchmark::State& state, int width, int height, const char* window) {
    auto view = OpenView(state, width, height);
    if (!view) return;
    LateGame game;
    if (!Start(state, game)) return;
    if (window) {
        WindowMgr::Instance().OpenWindow(window);
        game.Play(1.0f);  // its opening animation
    }
    MeasureFrames(state, *view, [&] { game.Frame(); });
    PhysicsCounters(state, game);
    game.Stop();
}

void BM_LateFactoryRenderedFrame540x960(benchmark::State& state) {
    RunLateFactory(state, 540, 960, nullptr);
}
void BM_LateFactoryRenderedFrame1080x1920(benchmark::State& state) {
    RunLateFactory(state, 1080, 1920, nullptr);
}
void BM_LateMainScreenResearchWindow540x960(benchmark::State& state) {
    RunLateFactory(state, 540, 960, "UpgradeWindow");
}

// The farm with everything built, at its camera's start, the loop running.
void RunFullFarm(benchmark::State& state, int width, int height) {
    auto view = OpenView(state, width, height);
    if (!view) return;
    engine::ResetEngine();
    engine::Input::SetScreenSize(width, height);
    engine::LayoutLoader::Install();
    RegisterSceneArt();
    FarmSprites::Register();
    FarmArt::Register();
    engine::Node* ctrl = engine::Node::Create("FarmCtrl");
    ctrl->SetPosition({0, 100, 0});
    const engine::Template* tpl = engine::Assets::LoadTemplate(FarmArt::kTemplate);
    if (!tpl) {
        state.SkipWithError("no farm template");
        return;
    }
    engine::Node* farm = engine::Instantiate(*tpl, ctrl);
    for (int a = 1; a <= FarmArt::kAreas; ++a)
        for (const auto& child : farm->Find("FactoryBuild/Area/Area_" + std::to_string(a))->children())
            child->SetActive(true);
    for (const auto& house : farm->Find("FactoryBuild/Building")->children()) house->SetActive(true);
    MeasureFrames(state, *view, [] { engine::Loop::Get().RunFrame(LateGame::kFrame); });
    engine::ResetEngine();
}

void BM_FullFarmFrame540x960(benchmark::State& state) {
    RunFullFarm(state, 540, 960);
}
void BM_FullFarmFrame1080x1920(benchmark::State& state) {
    RunFullFarm(state, 1080, 1920);
}

}  // namespace

BENCHMARK(BM_LateFactoryFrame)->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_LateFactoryHeadlessSecond)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_LateFactoryRenderedFrame540x960)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_LateFactoryRenderedFrame1080x1920)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_LateMainScreenResearchWindow540x960)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_FullFarmFrame540x960)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_FullFarmFrame1080x1920)->Unit(benchmark::kMillisecond)->Iterations(100);
