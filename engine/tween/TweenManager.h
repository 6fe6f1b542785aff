#pragma once
// Runs every tween once per frame in the loop's Tweens phase (after LateUpdate). Tweens
// made by callbacks during a step start with the next frame.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/TweenState.h"

namespace engine {

class TweenManager {
  public:
    static TweenManager& Get();

    // Hooks the manager into engine::Loop's Tweens phase. The application calls it once at
    // start-up; a second call on the same loop is ignored. Adding a tween also hooks in when
    // the current loop lacks the hook (after engine::Loop::Reset in tests, for example).
    static void Init();

    void Add(std::shared_ptr<TweenState> state);
    // Advances every tween: scaled ones by scaledDt, unscaled ones by unscaledDt.
    void Step(float scaledDt, float unscaledDt);

    // Kills (or completes, then kills) every tween whose target is `target`; returns how many.
    int Kill(const void* target, bool complete = false);
    // Completes the running position shakes of `target` (each puts it back where it began).
    void CompleteShakes(const void* target);
    void KillAll();
    size_t activeCount() const;

    // Jumps a tween to its end and completes it.
    static void Complete(TweenState& s);
    static void Kill(TweenState& s, bool complete);

    // Drops every tween without calling back (tests).
    static void Reset();

  private:
    static void Advance(TweenState& s, float dt);
    static void Start(TweenState& s);
    static void Finish(TweenState& s, bool callBack);

    std::vector<std::shared_ptr<TweenState>> tweens_;
    bool stepping_ = false;
};

}  // namespace engine
