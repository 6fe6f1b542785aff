// One whole frame of the game with the loading screen and the settings window open, at
// 540x960 offscreen: the loop (updates, routines, tweens), the UI layout and draw list,
// then the renderer. Reports the median frame, the median of the game's own CPU work
// (loop + UI draw list + the renderer's draw-data build, without the GL driver) and the
// heap allocations of the steady UI pass, which must be none (the benchmark binary links the
// tests' allocation counter, which counts only while a frame's UI pass runs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/GameUI.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "engine/core/EngineReset.h"
#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/Window.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/AllocationCount.h"
#include "ui/framework/LoadingWindow.h"
#include "ui/framework/UIRootTwoD.h"
#include "ui/framework/WindowMgr.h"
#include "ui/settings/SettingWindow.h"
#include "ui/settings/SettingsMgr.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_FrameLoadingAndSettings540x960(benchmark::State& state) {
    base::Log::SetEcho(false);
    engine::platform::WindowOptions o;
    o.offscreen = true;
    std::string error;
    auto window = engine::platform::Window::Create(o, error);
    auto renderer = window ? engine::platform::Renderer::Create(*window, error) : nullptr;
    if (!renderer) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }

    // A fresh game with the two windows open over the sky.
    engine::ResetEngine();
    base::Clock::SetManual(1767225600.0);
    engine::Prefs::Get().OpenInMemory();
    engine::Input::SetScreenSize(540, 960);
    engine::TweenManager::Init();
    engine::EventSystem::InstallInLoop();
    RegisterGameUI();
    UIRootTwoD::Ensure();
    SettingsMgr::Instance().Init();
    engine::Node::Create("Main Camera")->AddComponent<engine::Camera>();
    WindowMgr::Instance().OpenWindow<SettingWindow>();
    WindowMgr::Instance().OpenWindow<LoadingWindow>();
    engine::Canvas* canvas = UIRootTwoD::Instance()->canvas();
    renderer->SetFinishEachFrame(true);
    engine::UIDrawList ui;
    constexpr float kDt = 1.0f / 60.0f;
    auto frame = [&] {
        engine::Input::BeginFrame();
        base::Clock::Advance(kDt);
        engine::Loop::Get().RunFrame(kDt);
        ui.Clear();
        canvas->BuildDrawList(ui);
    };
    // Until the windows have popped in and the loading bar rests at its waiting mark.
    for (int i = 0; i < 300; ++i) {
        frame();
        renderer->Render(&ui);
    }

    std::vector<double> frames, cpu, gl;
    long uiAllocations = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        AllocationCount::Start();
        frame();
        uiAllocations = std::max(uiAllocations, AllocationCount::Stop());
        const auto t1 = Clock::now();
        renderer->Render(&ui);
        const auto t2 = Clock::now();
        frames.push_back(Ms(t2 - t0));
        cpu.push_back(Ms(t1 - t0) + renderer->stats().buildMs);
        gl.push_back(renderer->stats().submitMs);
    }
    state.counters["median_frame_ms"] = Median(frames);
    state.counters["median_cpu_ms"] = Median(cpu);
    state.counters["median_gl_ms"] = Median(gl);
    state.counters["ui_allocs_per_frame"] = static_cast<double>(uiAllocations);
    state.counters["ui_triangles"] = static_cast<double>(ui.indices.size() / 3);
    state.counters["ui_cmds"] = static_cast<double>(ui.cmds.size());
    if (uiAllocations > 0) state.SkipWithError("the steady UI pass allocated");

    engine::ResetEngine();
    renderer.reset();
    window.reset();
}

}  // namespace

BENCHMARK(BM_FrameLoadingAndSettings540x960)->Unit(benchmark::kMillisecond)->Iterations(600);
