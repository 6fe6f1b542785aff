#pragma once
// The authored part of an animation controller: named parameters with defaults, states that
// each play one clip, and transitions between them on parameter conditions or at an exit
// time. Built in code once and shared by every controller that uses it:
//   auto m = std::make_shared<AnimatorStateMachine>();
//   m->AddTrigger("Pack").AddBool("IsPack")
//    .AddState("Open", openClip).AddState("Pack", packClip).AddState("Packed", packedClip)
//    .AddTransition("Open", "Pack", {AnimatorCondition::If("Pack")})
//    .AddTransition("Pack", "Packed", {}, /*exitTime=*/1.0f);
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: non-zero = set
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    ConditionMode mode = ConditionMode::If;
    std::string parameter;
    float threshold = 0;

    static AnimatorCondition If(std::string parameter) {
        return {ConditionMode::If, std::move(parameter), 0};
    }
    static AnimatorCondition IfNot(std::string parameter) {
        return {ConditionMode::IfNot, std::move(parameter), 0};
    }
    static AnimatorCondition Greater(std::string parameter, float v) {
        return {ConditionMode::Greater, std::move(parameter), v};
    }
    static AnimatorCondition Less(std::string parameter, float v) {
        return {ConditionMode::Less, std::move(parameter), v};
    }
    static AnimatorCondition Equals(std::string parameter, float v) {
        return {ConditionMode::Equals, std::move(parameter), v};
    }
    static AnimatorCondition NotEqual(std::string parameter, float v) {
        return {ConditionMode::NotEqual, std::move(parameter), v};
    }
};

struct AnimatorTransition {
    int from = -1;  // state index; -1 = from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    // Set: the transition waits until the state's normalized time reaches exitTime (1 = the
    // clip's end) and then fires once its conditions hold.
    std::optional<float> exitTime;
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    AnimationClipPtr clip;
    float speed = 1;
};

class AnimatorStateMachine {
  public:
    AnimatorStateMachine& AddFloat(std::string name, float defaultValue = 0);
    AnimatorStateMachine& AddInt(std::string name, int defaultValue = 0);
    AnimatorStateMachine& AddBool(std::string name, bool defaultValue = false);
    AnimatorStateMachine& AddTrigger(std::string name);

    // The first state added is the default state.
    AnimatorStateMachine& AddState(std::string name, AnimationClipPtr clip, float speed = 1);
    AnimatorStateMachine& SetDefaultState(std::string_view name);
    // from = "" (or "Any") makes an any-state transition. Unknown state names are ignored.
    AnimatorStateMachine& AddTransition(std::string_view from, std::string_view to,
                                        std::vector<AnimatorCondition> conditions,
                                        std::optional<float> exitTime = std::nullopt,
                                        bool canTransitionToSelf = false);

    // One looping (or one-shot) state playing `clip`.
    static std::shared_ptr<AnimatorStateMachine> SingleClip(AnimationClipPtr clip);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }
    int FindState(std::string_view name) const;      // -1 when missing
    int FindParameter(std::string_view name) const;  // -1 when missing

  private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = 0;
};

}  // namespace engine
