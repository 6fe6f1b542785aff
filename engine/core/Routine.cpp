/*
 * Schedules coroutines from one shared list. Start takes the coroutine frame over from its Routine
 * and runs it to its first wait; each co_await records in the promise what to wait for, and Tick
 * resumes those that Ready accepts. Ending, stopping and resetting all go through Finish, which
 * destroys the frame, while the state lives on for the handles that still point to it.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <vector>

#include "base/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Owns the coroutine frame through h, which is null once done is true.
struct RoutineState {
    Routine::Handle h;
    const Component* owner = nullptr;
    std::string name;
    bool done = false;
    bool running = false;
    bool stopRequested = false;
};

namespace {
std::vector<std::shared_ptr<RoutineState>>& List() {
    static std::vector<std::shared_ptr<RoutineState>> list;
    return list;
}

void Finish(RoutineState& s) {
    s.done = true;
    if (s.h) {
        s.h.destroy();
        s.h = nullptr;
    }
}

// A coroutine must not be destroyed while it executes, so Stop only sets stopRequested while
// running is true, and the frame is destroyed here once control returns.
void ResumeOnce(const std::shared_ptr<RoutineState>& s) {
    if (s->done || !s->h) return;
    s->running = true;
    s->h.promise().wait = Routine::WaitKind::None;
    s->h.resume();
    s->running = false;
    if (s->stopRequested || s->h.done()) Finish(*s);
}

bool Ready(const Routine::promise_type& p) {
    // A wait lasts at least until a later frame: one begun during Update in frame 10 is refused by
    // that frame's Tick and first considered in frame 11, even for zero seconds.
    if (Time::frameCount() <= p.suspendedFrame) return false;
    switch (p.wait) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::Frame: return true;
        case Routine::WaitKind::Seconds: return Time::time() >= p.waitUntilTime;
        case Routine::WaitKind::Realtime: return Time::unscaledTime() >= p.waitUntilTime;
        case Routine::WaitKind::Until: return !p.condition || p.condition();
        case Routine::WaitKind::Other: return !p.other.valid() || p.other.done();
    }
    return true;
}

void Sweep() {
    auto& list = List();
    std::erase_if(list, [](const std::shared_ptr<RoutineState>& s) { return s->done; });
}
}  // namespace

bool RoutineHandle::done() const { return !state_ || state_->done; }

// The exception ends this routine only. It then reaches its final suspend, so ResumeOnce finishes
// it like a normal return and anything waiting on it continues.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        base::Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        base::Log::Error("Routine failed");
    }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    suspendedFrame = Time::frameCount();
    return {};
}
// The deadline is absolute: 0.5 s requested at time 2.0 resumes at the first Tick at or after 2.5.
// A timeScale of 0 freezes this wait but not the realtime one.
std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    waitUntilTime = Time::time() + w.seconds;
    suspendedFrame = Time::frameCount();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::Realtime;
    waitUntilTime = Time::unscaledTime() + w.seconds;
    suspendedFrame = Time::frameCount();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    condition = std::move(w.condition);
    suspendedFrame = Time::frameCount();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(RoutineHandle h) {
    wait = WaitKind::Other;
    other = std::move(h);
    suspendedFrame = Time::frameCount();
    return {};
}
// The child inherits the owner, so StopAll on that owner ends both. A child that is stopped counts
// as done and lets the parent continue.
std::suspend_always Routine::promise_type::await_transform(Routine r) {
    const Component* owner = self ? self->owner : nullptr;
    return await_transform(Routines::Start(std::move(r), owner));
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

RoutineHandle Routines::Start(Routine routine, const Component* owner, std::string name) {
    auto s = std::make_shared<RoutineState>();
    s->h = routine.release();
    s->owner = owner;
    s->name = std::move(name);
    if (!s->h) {
        s->done = true;
        return RoutineHandle(s);
    }
    s->h.promise().self = s.get();
    // Listed before its first run, so code in that run can already find it by owner or name and
    // stop it.
    List().push_back(s);
    ResumeOnce(s);
    return RoutineHandle(s);
}

void Routines::Stop(const RoutineHandle& handle) {
    const auto& s = handle.state();
    if (!s || s->done) return;
    if (s->running) {
        s->stopRequested = true;
        return;
    }
    Finish(*s);
}

void Routines::StopAll(const Component* owner) {
    if (!owner) return;
    for (auto& s : List())
        if (s->owner == owner && !s->done) Stop(RoutineHandle(s));
}

void Routines::StopByName(const Component* owner, std::string_view name) {
    for (auto& s : List())
        if (s->owner == owner && s->name == name && !s->done) Stop(RoutineHandle(s));
}

void Routines::Tick() {
    auto& list = List();
    const size_t n = list.size();
    // Routines started during this pass land beyond n and wait for the next Tick. The size check
    // covers a list that shrinks meanwhile, and the copied pointer keeps the state alive.
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        std::shared_ptr<RoutineState> s = list[i];
        if (s->done || s->running || !s->h) continue;
        if (Ready(s->h.promise())) ResumeOnce(s);
    }
    Sweep();
}

size_t Routines::runningCount() {
    size_t n = 0;
    for (auto& s : List())
        if (!s->done) ++n;
    return n;
}

void Routines::Reset() {
    // The list is moved out first, because destroying frames runs destructors that may start or
    // stop routines and so touch List().
    auto list = std::move(List());
    List().clear();
    for (auto& s : list) Finish(*s);
}

}  // namespace engine
