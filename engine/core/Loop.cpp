/*
 * Drives the game frame by frame from one lazily created Loop. RunFrame updates the shared Time
 * state first, because the scene, routines and hooks it then calls read it. Hooks of one phase run
 * in the order they were added.
 */
#include "engine/core/Loop.h"

#include <algorithm>
#include <memory>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
std::unique_ptr<Loop>& Slot() {
    static std::unique_ptr<Loop> loop;
    return loop;
}
}  // namespace

Loop& Loop::Get() {
    auto& s = Slot();
    if (!s) s = std::make_unique<Loop>();
    return *s;
}

void Loop::Reset() {
    Slot().reset();
    Time::Reset();
}

void Loop::AddPhase(Phase phase, std::function<void()> fn) { hooks_.emplace_back(phase, std::move(fn)); }

void Loop::Run(Phase phase) {
    for (size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].first == phase) hooks_[i].second();
}

void Loop::RunFrame(float unscaledDt) {
    TimeState& t = Time::s;
    t.frameCount += 1;
    t.unscaledDeltaTime = std::max(0.0f, unscaledDt);
    t.unscaledTime += t.unscaledDeltaTime;
    // A one-second hitch adds 1 s to unscaledTime but at most 0.333 s, times timeScale, to game
    // time.
    t.deltaTime = std::min(t.unscaledDeltaTime, Time::kMaxCatchUp) * t.timeScale;

    Run(Phase::Input);
    Scene& scene = Scene::Get();
    scene.RunPendingStarts();

    // Fixed steps: the accumulator holds the scaled time not yet stepped.
    t.accumulator += t.deltaTime;
    const float step = t.fixedDeltaTime;
    // Steps move t.time to their own ends: from an empty accumulator, a 0.05 s frame steps at
    // +0.02 and +0.04, carries 0.01 over and still ends at +0.05.
    const double frameStart = t.time;
    double fixedTime = frameStart;
    while (t.accumulator >= step - 1e-6f) {
        t.accumulator -= step;
        t.inFixedStep = true;
        fixedTime += step;
        t.time = fixedTime;
        scene.FixedUpdate();
        Run(Phase::FixedStep);
        t.inFixedStep = false;
    }
    if (t.accumulator < 0) t.accumulator = 0;
    t.time = frameStart + t.deltaTime;

    scene.Update();
    Routines::Tick();
    scene.LateUpdate();
    Run(Phase::Tweens);
    Run(Phase::Render);
    Run(Phase::EndOfFrame);
    scene.FlushDestroyed();
}

void Loop::Focus(bool focus) {
    // Repeats are dropped, so Quit after a focus loss broadcasts only the quit.
    if (focus == focused_) return;
    focused_ = focus;
    Scene::Get().BroadcastFocus(focus);
}

void Loop::Quit() {
    Focus(false);
    Scene::Get().BroadcastQuit();
    quitRequested_ = true;
}

}  // namespace engine
