#pragma once
// A handle to a running tween. Cheap to copy and safe to keep after the tween has ended:
// a finished, killed or default-made handle is simply not active, and every call on it is a
// no-op. Options are set by chaining right after creation:
//   Tween t = Tweens::LocalMove(node, {0, 5, 0}, 0.3f).SetEase(Ease::OutBack).SetUpdate(true)
//                 .OnComplete([this] { OnOpen(); });
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenState.h"

namespace engine {

class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseFunction curve);
    Tween& SetDelay(float seconds);
    // true: advance with unscaled time (keeps running while the game's time scale is 0).
    Tween& SetUpdate(bool unscaledTime);
    // The end value is an offset from the start value, taken when the tween starts.
    Tween& SetRelative(bool relative = true);
    // loops < 0 repeats forever; Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);

    // Stops the tween where it is. A killed tween never completes and never calls back;
    // with complete = true it jumps to its end and completes first.
    void Kill(bool complete = false);
    // Jumps to the end value and completes now (OnComplete runs). Infinite loops end at the
    // end of their current loop.
    void Complete();
    void Pause();
    void Play();

    // Running or waiting for its delay; false once completed or killed.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const { return state_ && state_->completed; }
    float Elapsed() const { return state_ ? state_->elapsed : 0.0f; }
    float Duration() const { return state_ ? state_->duration : 0.0f; }

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& o) const { return state_ == o.state_; }

  private:
    std::shared_ptr<TweenState> state_;
};

}  // namespace engine
