/*
 * Turns calls on a handle into changes to the shared TweenState. Setters write fields that
 * TweenManager reads when it next advances the tween, while Kill and Complete go through the
 * manager and take effect at once. A default-made handle has no state, so the methods test state_
 * first and setters still return the handle for chaining.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (state_) {
        state_->ease = ease;
        // Eased prefers customEase whenever it is set, so a leftover curve would hide the named
        // ease.
        state_->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(EaseFunction curve) {
    if (state_) state_->customEase = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (state_ && !state_->started) state_->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (state_) state_->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (state_ && !state_->started) state_->relative = relative;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (state_) {
        // Zero becomes a single play; negative counts pass through as endless.
        state_->loops = loops == 0 ? 1 : loops;
        state_->loopType = type;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    // Finish has already dropped the closures of an ended tween; storing one now would keep its
    // captures alive as long as a handle exists.
    if (state_ && !state_->finished) state_->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (state_ && !state_->finished) state_->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (state_ && !state_->finished) state_->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (state_) TweenManager::Kill(*state_, complete);
}

void Tween::Complete() {
    if (state_) TweenManager::Complete(*state_);
}

void Tween::Pause() {
    if (state_) state_->paused = true;
}

void Tween::Play() {
    if (state_) state_->paused = false;
}

bool Tween::IsActive() const {
    return state_ && !state_->finished && !state_->targetGone();
}

bool Tween::IsPlaying() const {
    return IsActive() && !state_->paused && state_->started;
}

}  // namespace engine
