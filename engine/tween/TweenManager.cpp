#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Lifetime.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
std::unique_ptr<TweenManager>& Slot() {
    static std::unique_ptr<TweenManager> manager;
    return manager;
}

constexpr float kEpsilon = 1e-5f;

// Lives inside the loop's hook: when the loop is reset the hook dies with it, and the weak
// reference below tells Init to hook in again.
std::weak_ptr<int>& LoopToken() {
    static std::weak_ptr<int> token;
    return token;
}
}  // namespace

TweenManager& TweenManager::Get() {
    auto& s = Slot();
    if (!s) {
        s = std::make_unique<TweenManager>();
        Lifetime::AtTeardown([] { Slot().reset(); });
    }
    return *s;
}

void TweenManager::Init() {
    if (!LoopToken().expired()) return;
    auto token = std::make_shared<int>(0);
    LoopToken() = token;
    Loop::Get().AddPhase(Loop::Phase::Tweens, [token] {
        if (auto& s = Slot()) s->Step(Time::deltaTime(), Time::unscaledDeltaTime());
    });
}

void TweenManager::Reset() {
    Slot().reset();
}

void TweenManager::Add(std::shared_ptr<TweenState> state) {
    // A tween made before the application's Init (or after a loop reset) still runs.
    Init();
    tweens_.push_back(std::move(state));
}

void TweenManager::Step(float scaledDt, float unscaledDt) {
    if (stepping_) return;
    stepping_ = true;
    // Tweens added by callbacks land past `count` and wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy: callbacks that start tweens may grow (and move) the list.
        std::shared_ptr<TweenState> s = tweens_[i];
        if (!s->finished) Advance(*s, s->unscaled ? unscaledDt : scaledDt);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return s->finished; });
    stepping_ = false;
}

void TweenManager::Start(TweenState& s) {
    s.started = true;
    if (s.begin) s.begin(s);
    if (s.onStart) s.onStart();
}

void TweenManager::Finish(TweenState& s, bool callBack) {
    s.finished = true;
    s.completed = callBack;
    std::function<void()> done = callBack ? std::move(s.onComplete) : nullptr;
    // Drop every closure now: they may hold the target's owners alive.
    s.onComplete = nullptr;
    s.onUpdate = nullptr;
    s.onStart = nullptr;
    s.begin = nullptr;
    s.apply = nullptr;
    if (done) done();
}

void TweenManager::Advance(TweenState& s, float dt) {
    if (s.targetGone()) {
        Finish(s, false);
        return;
    }
    if (s.paused) return;
    if (!s.started) {
        s.delayElapsed += dt;
        if (s.delayElapsed < s.delay - kEpsilon) return;
        dt = std::max(0.0f, s.delayElapsed - s.delay);
        Start(s);
        if (s.finished || s.targetGone()) return;
    }
    s.elapsed += dt;
    const bool endless = s.loops < 0;
    const int loops = endless ? 1 : std::max(1, s.loops);
    // Frame times summed in floats fall a hair short of round durations: 3 x 0.1 s must
    // finish a 0.3 s tween.
    if (s.duration <= 0.0f || (!endless && s.elapsed >= s.duration * loops - kEpsilon)) {
        Complete(s);
        return;
    }
    const double loopIndex = std::floor(s.elapsed / s.duration);
    float p = static_cast<float>((s.elapsed - loopIndex * s.duration) / s.duration);
    if (s.loopType == LoopType::Yoyo && static_cast<long long>(loopIndex) % 2 == 1) p = 1.0f - p;
    if (s.apply) s.apply(s.Eased(p));
    if (!s.finished && s.onUpdate) s.onUpdate();
}

void TweenManager::Complete(TweenState& s) {
    if (s.finished) return;
    if (s.targetGone()) {
        Finish(s, false);
        return;
    }
    if (!s.started) {
        Start(s);
        if (s.finished || s.targetGone()) return;
    }
    // The last loop's end: a yoyo that played an even number of loops is back at its start.
    long long lastLoop = 0;
    if (s.loops > 1) {
        lastLoop = s.loops - 1;
    } else if (s.loops < 0 && s.duration > 0) {
        lastLoop = static_cast<long long>(std::floor(s.elapsed / s.duration));
    }
    const bool atStart = s.loopType == LoopType::Yoyo && lastLoop % 2 == 1;
    if (s.apply) s.apply(atStart ? 0.0f : 1.0f);
    if (s.onUpdate) s.onUpdate();
    Finish(s, true);
}

void TweenManager::Kill(TweenState& s, bool complete) {
    if (s.finished) return;
    if (complete) {
        Complete(s);
        return;
    }
    Finish(s, false);
}

int TweenManager::Kill(const void* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // Copy: completing may start new tweens.
    std::vector<std::shared_ptr<TweenState>> list = tweens_;
    for (auto& s : list) {
        if (s->finished || s->target != target) continue;
        Kill(*s, complete);
        ++n;
    }
    return n;
}

void TweenManager::CompleteShakes(const void* target) {
    std::vector<std::shared_ptr<TweenState>> list = tweens_;
    for (auto& s : list)
        if (!s->finished && s->shake && s->target == target) Complete(*s);
}

void TweenManager::KillAll() {
    std::vector<std::shared_ptr<TweenState>> list = tweens_;
    for (auto& s : list) Kill(*s, false);
}

size_t TweenManager::activeCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) {
        return !s->finished && !s->targetGone();
    }));
}

}  // namespace engine
