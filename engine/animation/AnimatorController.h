#pragma once
// Plays an AnimatorStateMachine on its node: keeps the named parameters, moves between
// states, samples the current clip onto the node's children and delivers the clip's timed
// events. It advances in its Update with the frame time times `speed` (unscaled time on
// request); a disabled controller holds its pose. Events fire in time order, each once per
// pass through the clip, even when one frame spans several of them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorStateMachine.h"
#include "engine/scene/Component.h"

namespace engine {

class AnimatorController : public Component {
  public:
    AnimatorController() = default;
    explicit AnimatorController(std::shared_ptr<const AnimatorStateMachine> machine);

    // Takes a new machine and starts it from its default state (parameters at defaults).
    void SetStateMachine(std::shared_ptr<const AnimatorStateMachine> machine);
    const AnimatorStateMachine* stateMachine() const { return machine_.get(); }

    // Parameters. Unknown names (or the wrong kind) are ignored; getters then give 0/false.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }
    bool unscaledTime() const { return unscaled_; }
    void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }

    // Back to the default state's first frame, parameters at their defaults; the pose of that
    // frame is written at once (also while the controller is disabled).
    void Rebind();
    // Jumps to a state at a normalized time (0 = its first frame); the pose is written now.
    void Play(std::string_view state, float normalizedTime = 0);

    // Advances by `dt` seconds of frame time (before `speed`). Update calls it; tests and
    // tools may call it directly.
    void Advance(float dt);

    const std::string& currentStateName() const;
    bool IsInState(std::string_view name) const;
    // Time in the current state over its clip's length (keeps growing past 1).
    float normalizedTime() const;

    // Length in seconds of the first clip of that name among the states; 0 when none.
    float GetClipLength(std::string_view clipName) const;
    // The clips of every state, in state order (a clip used twice is listed twice).
    std::vector<AnimationClipPtr> animationClips() const;

    // Called for every event, before the node's AnimationEventReceiver components.
    void SetEventListener(std::function<void(const AnimationEvent&)> listener) {
        listener_ = std::move(listener);
    }

  protected:
    void Update() override;

  private:
    const AnimatorState* current() const;
    float ClipLength() const;
    float Playhead() const;
    void Enter(int state, float normalizedTime);
    bool TryTransition();
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool FireEventsUpTo(float clipTime);  // false when a listener reset or destroyed us
    void Dispatch(const AnimationEvent& e);
    void ApplyPose(float clipTime);
    int Param(std::string_view name, AnimatorParameterType type) const;

    std::shared_ptr<const AnimatorStateMachine> machine_;
    std::vector<float> values_;
    int state_ = -1;
    double stateTime_ = 0;  // clip seconds since the state was entered
    long long pass_ = 0;    // loops completed in the current state
    size_t nextEvent_ = 0;  // next event of the current pass
    uint64_t generation_ = 0;
    float speed_ = 1;
    bool unscaled_ = false;
    std::function<void(const AnimationEvent&)> listener_;
};

}  // namespace engine
