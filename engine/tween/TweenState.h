#pragma once
// The shared record behind a Tween handle. Handles and the tween manager both hold it, so a
// handle stays valid (and simply reports "not active") after the tween has ended.
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

struct TweenState {
    float duration = 0;
    float delay = 0;
    float delayElapsed = 0;
    float elapsed = 0;  // time since the tween started (after its delay)
    Ease ease = Ease::OutQuad;
    EaseFunction customEase;
    int loops = 1;  // -1 = forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;
    bool started = false;
    bool finished = false;  // completed or killed: the manager drops it
    bool completed = false;
    bool paused = false;

    // The target node's liveness flag (null when the tween has no node): false once the node
    // is gone, and the tween then stops without a word.
    std::shared_ptr<const bool> targetAlive;
    const void* target = nullptr;  // identity for Tweens::Kill(target)
    bool shake = false;            // a position shake (a new one ends the old one first)

    // Captures the start value (when the delay has run out) and applies eased progress.
    std::function<void(TweenState&)> begin;
    std::function<void(float eased)> apply;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    bool targetGone() const { return targetAlive && !*targetAlive; }
    float Eased(float t) const { return customEase ? customEase(t) : EaseValue(ease, t); }
};

}  // namespace engine
