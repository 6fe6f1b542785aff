/*
 * Steps a state machine through time and writes the resulting pose. Advance splits a frame into
 * steps that end at the frame's end, a clip pass's end or an exit time; each step tries a
 * transition, then fires due events, then moves the clock. Parameter values live in values_,
 * indexed like the machine's parameter list and stored as floats whatever their type. Listeners
 * may call back into the controller, so Play, Rebind and SetStateMachine raise generation_, which
 * tells a running Advance to stop.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
// Tolerance in clip seconds, so rounding in the accumulated time does not make an event or exit
// time miss its moment.
constexpr double kEps = 1e-6;
// One frame may pass several states (a short clip with an exit transition), but a machine
// whose conditions keep firing must not spin.
constexpr int kMaxTransitionsPerFrame = 8;
// Bounds the work when a long frame spans many passes of a very short loop; frame time left after
// the last step is dropped.
constexpr int kMaxStepsPerFrame = 256;
// Returned by reference when there is no current state, so it must outlive the call.
const std::string kNoState;
}  // namespace

AnimatorController::AnimatorController(std::shared_ptr<const AnimatorStateMachine> machine) {
    SetStateMachine(std::move(machine));
}

void AnimatorController::SetStateMachine(std::shared_ptr<const AnimatorStateMachine> machine) {
    machine_ = std::move(machine);
    values_.clear();
    if (machine_)
        for (const AnimatorParameter& p : machine_->parameters()) values_.push_back(p.defaultValue);
    // No state is entered yet: the next Advance enters the default one, and until then current()
    // is null.
    state_ = -1;
    ++generation_;
}

// Gives an index valid for both parameters() and values_, or -1 when there is no machine, the name
// is unknown or the type differs.
int AnimatorController::Param(std::string_view name, AnimatorParameterType type) const {
    if (!machine_) return -1;
    const int i = machine_->FindParameter(name);
    if (i < 0 || machine_->parameters()[static_cast<size_t>(i)].type != type) return -1;
    return i;
}

// The trigger stays set across frames until a transition that tests it fires or ResetTrigger
// clears it.
void AnimatorController::SetTrigger(std::string_view name) {
    if (const int i = Param(name, AnimatorParameterType::Trigger); i >= 0)
        values_[static_cast<size_t>(i)] = 1;
}

void AnimatorController::ResetTrigger(std::string_view name) {
    if (const int i = Param(name, AnimatorParameterType::Trigger); i >= 0)
        values_[static_cast<size_t>(i)] = 0;
}

void AnimatorController::SetBool(std::string_view name, bool value) {
    if (const int i = Param(name, AnimatorParameterType::Bool); i >= 0)
        values_[static_cast<size_t>(i)] = value;
}

bool AnimatorController::GetBool(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

void AnimatorController::SetFloat(std::string_view name, float value) {
    if (const int i = Param(name, AnimatorParameterType::Float); i >= 0)
        values_[static_cast<size_t>(i)] = value;
}

float AnimatorController::GetFloat(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}

void AnimatorController::SetInteger(std::string_view name, int value) {
    // Integers share the float storage, which is exact up to 16777216 in magnitude.
    if (const int i = Param(name, AnimatorParameterType::Int); i >= 0)
        values_[static_cast<size_t>(i)] = static_cast<float>(value);
}

int AnimatorController::GetInteger(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}

bool AnimatorController::HasParameter(std::string_view name) const {
    return machine_ && machine_->FindParameter(name) >= 0;
}

// The pointer leads into the machine's state list, so it is good only while that machine is alive.
const AnimatorState* AnimatorController::current() const {
    if (!machine_ || state_ < 0 || state_ >= static_cast<int>(machine_->states().size()))
        return nullptr;
    return &machine_->states()[static_cast<size_t>(state_)];
}

float AnimatorController::ClipLength() const {
    const AnimatorState* s = current();
    return s && s->clip ? s->clip->length() : 0.0f;
}

float AnimatorController::Playhead() const {
    const AnimatorState* s = current();
    const float len = ClipLength();
    if (!s || len <= 0) return 0.0f;
    // Subtracting counted passes, not taking a remainder, lets the playhead stand at the full
    // length at a pass's end, so events there still fire. With length 2, state time 5 and two
    // passes done, the playhead is 1.
    if (s->clip->loop())
        return static_cast<float>(std::clamp(stateTime_ - static_cast<double>(pass_) * len, 0.0,
                                             static_cast<double>(len)));
    return static_cast<float>(std::min(stateTime_, static_cast<double>(len)));
}

// Leaves generation_ alone, because a transition inside Advance must not abort that Advance.
// Callers from outside raise it themselves.
void AnimatorController::Enter(int state, float normalizedTime) {
    state_ = state;
    const float len = ClipLength();
    const AnimatorState* s = current();
    const bool loop = s && s->clip && s->clip->loop() && len > 0;
    normalizedTime = std::max(0.0f, normalizedTime);
    // For a looping clip of length 4, a normalized time of 2.25 gives state time 9, two completed
    // passes and a playhead of 1.
    stateTime_ = static_cast<double>(normalizedTime) * len;
    pass_ = loop ? static_cast<long long>(std::floor(normalizedTime)) : 0;
    nextEvent_ = 0;
    // Starting at 0 skips nothing, so events at time 0 still fire.
    if (normalizedTime > 0 && s && s->clip) {
        // Starting part-way: the events before the playhead belong to a pass not played.
        const float at = Playhead();
        const auto& ev = s->clip->events();
        while (nextEvent_ < ev.size() && ev[nextEvent_].time < at - kEps) ++nextEvent_;
    }
}

void AnimatorController::Rebind() {
    if (!machine_ || machine_->states().empty()) return;
    values_.clear();
    for (const AnimatorParameter& p : machine_->parameters()) values_.push_back(p.defaultValue);
    Enter(machine_->defaultState(), 0);
    ++generation_;
    ApplyPose(0);
}

// Parameters keep their values, unlike in Rebind, and an unknown state name changes nothing.
void AnimatorController::Play(std::string_view stateName, float normalizedTime) {
    if (!machine_) return;
    const int i = machine_->FindState(stateName);
    if (i < 0) return;
    Enter(i, normalizedTime);
    ++generation_;
    ApplyPose(Playhead());
}

// All conditions must hold. An empty list holds, and a condition on an unknown parameter never
// does.
bool AnimatorController::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const int i = machine_->FindParameter(c.parameter);
        if (i < 0) return false;
        const float v = values_[static_cast<size_t>(i)];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v != 0;
                break;
            case ConditionMode::IfNot:
                ok = v == 0;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool AnimatorController::TryTransition() {
    const float len = ClipLength();
    auto ready = [&](const AnimatorTransition& t) {
        // Without this, an any-state transition whose condition stays true would keep restarting
        // its own target.
        if (t.from == -1 && t.to == state_ && !t.canTransitionToSelf) return false;
        // Exit time is compared with the whole time in the state, not with the current pass: 2.5
        // on a loop of length 2 is reached at 5 seconds, in the third pass. Once reached, it stays
        // reached.
        if (t.exitTime && stateTime_ < static_cast<double>(*t.exitTime) * len - kEps) return false;
        // A transition with neither conditions nor exit time would fire forever.
        if (!t.exitTime && t.conditions.empty()) return false;
        return ConditionsHold(t);
    };
    const auto& list = machine_->transitions();
    // Any-state transitions first, then the current state's, each in authored order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : list) {
            // The first pass takes only any-state transitions, the second only those with a real
            // source state.
            if ((pass == 0) != (t.from == -1)) continue;
            if (pass == 1 && t.from != state_) continue;
            if (!ready(t)) continue;
            // Triggers are used up by the transition they fire.
            for (const AnimatorCondition& c : t.conditions) {
                const int i = machine_->FindParameter(c.parameter);
                if (i >= 0 && machine_->parameters()[static_cast<size_t>(i)].type ==
                                  AnimatorParameterType::Trigger)
                    values_[static_cast<size_t>(i)] = 0;
            }
            // The new state starts at its first frame; the rest of the frame's time is then spent
            // in it by Advance.
            Enter(t.to, 0);
            return true;
        }
    }
    return false;
}

void AnimatorController::Dispatch(const AnimationEvent& e) {
    if (listener_) {
        auto listener = listener_;  // it may replace itself
        listener(e);
    }
    // The listener may have destroyed this controller or its node.
    if (destroyed() || !node()) return;
    // Receivers are gathered before any is called, since a callback may change the node's
    // component list.
    std::vector<AnimationEventReceiver*> receivers;
    for (const auto& c : node()->components())
        if (!c->destroyed())
            if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.push_back(r);
    for (AnimationEventReceiver* r : receivers) {
        r->OnAnimationEvent(e);
        if (destroyed()) return;
    }
}

bool AnimatorController::FireEventsUpTo(float clipTime) {
    const AnimatorState* s = current();
    if (!s || !s->clip) return true;
    // Holding the clip also keeps the event list and the event being delivered valid.
    const AnimationClipPtr clip = s->clip;  // a listener may swap the machine
    const uint64_t gen = generation_;
    const auto& ev = clip->events();
    while (nextEvent_ < ev.size() && ev[nextEvent_].time <= clipTime + kEps) {
        // The index moves on before delivery, so a nested Advance from a listener does not fire
        // this event again.
        const AnimationEvent& e = ev[nextEvent_++];
        // Listeners see the node posed at the event's own time, not at the end of the frame.
        ApplyPose(e.time);
        Dispatch(e);
        // After a reset nextEvent_ belongs to another run, so the walk must end without touching
        // it.
        if (generation_ != gen || destroyed()) return false;
    }
    return true;
}

void AnimatorController::Advance(float dt) {
    if (!machine_ || machine_->states().empty()) return;
    if (state_ < 0) Enter(machine_->defaultState(), 0);
    // Keeps the old machine alive while this call runs, even if a listener installs another.
    const auto keep = machine_;
    const uint64_t gen = generation_;
    double remaining = static_cast<double>(std::max(0.0f, dt)) * speed_;
    int transitions = 0;
    for (int step = 0; step < kMaxStepsPerFrame; ++step) {
        // Runs before time moves, so a trigger set between frames acts at once. When the
        // transition limit is used up, the frame still goes on in the current state.
        if (transitions < kMaxTransitionsPerFrame && TryTransition()) {
            ++transitions;
            continue;
        }
        // Delivers events at the very start of a state or pass before the clock leaves it.
        if (!FireEventsUpTo(Playhead())) return;
        const AnimatorState* s = current();
        if (!s) break;
        const double sp = std::max(0.0f, s->speed);
        if (remaining <= 0 || sp <= 0) break;
        const double len = ClipLength();
        const bool loop = s->clip && s->clip->loop() && len > 0;

        // Walk to the nearest of: the end of the frame, the end of this pass, an exit time.
        const double budget = remaining * sp;
        double target = stateTime_ + budget;
        // A one-shot clip past its end has no further boundary, so its state time keeps growing
        // and exit times above 1 can be reached.
        const double passEnd =
            loop ? static_cast<double>(pass_ + 1) * len
                 : (stateTime_ < len ? len : std::numeric_limits<double>::infinity());
        target = std::min(target, passEnd);
        for (const AnimatorTransition& t : machine_->transitions()) {
            if (!t.exitTime || (t.from != state_ && t.from != -1)) continue;
            const double exitAt = static_cast<double>(*t.exitTime) * len;
            // Stops only at exit times still ahead whose conditions hold now; the next step then
            // takes the transition at that exact moment.
            if (exitAt > stateTime_ + kEps && exitAt < target && ConditionsHold(t)) target = exitAt;
        }
        const bool frameEnds = target >= stateTime_ + budget;
        remaining = frameEnds ? 0.0 : remaining - (target - stateTime_) / sp;
        stateTime_ = target;
        // Events up to here go before any transition that this moment allows.
        if (!FireEventsUpTo(Playhead())) return;
        // The next pass starts with all its events pending. Raising the state time to the exact
        // pass start removes a shortfall within the tolerance.
        if (loop && stateTime_ >= passEnd - kEps) {
            ++pass_;
            nextEvent_ = 0;
            stateTime_ = std::max(stateTime_, static_cast<double>(pass_) * len);
        }
    }
    // After a reset or destruction by a listener the pose is no longer this call's to write.
    if (generation_ == gen && !destroyed()) ApplyPose(Playhead());
}

// A state without a clip writes nothing, so the nodes keep their last pose.
void AnimatorController::ApplyPose(float clipTime) {
    const AnimatorState* s = current();
    if (s && s->clip) s->clip->SampleOnto(node(), clipTime);
}

void AnimatorController::Update() {
    Advance(unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime());
}

const std::string& AnimatorController::currentStateName() const {
    const AnimatorState* s = current();
    return s ? s->name : kNoState;
}

bool AnimatorController::IsInState(std::string_view name) const {
    const AnimatorState* s = current();
    return s && s->name == name;
}

// On a loop, 2.5 means halfway through the third pass. A state without a clip, or with one of zero
// length, gives 0.
float AnimatorController::normalizedTime() const {
    const float len = ClipLength();
    return len > 0 ? static_cast<float>(stateTime_ / len) : 0.0f;
}

float AnimatorController::GetClipLength(std::string_view clipName) const {
    if (!machine_) return 0.0f;
    for (const AnimatorState& s : machine_->states())
        if (s.clip && s.clip->name() == clipName) return s.clip->length();
    return 0.0f;
}

// The returned shared pointers keep the clips alive even if the machine is replaced.
std::vector<AnimationClipPtr> AnimatorController::animationClips() const {
    std::vector<AnimationClipPtr> out;
    if (machine_)
        for (const AnimatorState& s : machine_->states())
            if (s.clip) out.push_back(s.clip);
    return out;
}

}  // namespace engine
