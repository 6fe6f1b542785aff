#pragma once
// Routines: C++20 coroutines resumed once per frame, after Update. A routine function
// returns `Routine` and may co_await:
//   NextFrame{}                     the next frame
//   WaitForSeconds{s}               s seconds of scaled game time
//   WaitForSecondsRealtime{s}       s seconds of unscaled time
//   WaitUntil{[]{ return ...; }}    a condition, checked once per frame
//   handle                          another routine's RoutineHandle, until it has finished
//   AnotherRoutine()                starts it and waits until it has finished
// Starting a routine runs it at once up to its first wait, as the classic engines do.
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Component;
struct RoutineState;

struct NextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool valid() const { return state_ != nullptr; }
    bool done() const;
    explicit operator bool() const { return valid(); }
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, Seconds, Realtime, Until, Other };
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double waitUntilTime = 0;
        std::function<bool()> condition;
        RoutineHandle other;
        int64_t suspendedFrame = 0;
        RoutineState* self = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(RoutineHandle h);
        std::suspend_always await_transform(Routine r);
    };

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

class Routines {
public:
    // Starts a routine owned by `owner` (stopped when the owner is disabled or destroyed).
    static RoutineHandle Start(Routine routine, const Component* owner = nullptr, std::string name = {});
    static void Stop(const RoutineHandle& handle);
    static void StopAll(const Component* owner);
    static void StopByName(const Component* owner, std::string_view name);
    // Resumes every routine whose wait is over; the loop calls it once per frame.
    static void Tick();
    static size_t runningCount();
    static void Reset();
};

}  // namespace engine
