/*
 * Collects parameters, states and transitions into three vectors through calls that return the
 * machine itself, so they can be chained. State names are turned into indexes when a transition or
 * default state is set, so those states have to be added first. Names that match no state are
 * dropped without an error.
 */
#include "engine/animation/AnimatorStateMachine.h"

namespace engine {

AnimatorStateMachine& AnimatorStateMachine::AddFloat(std::string name, float defaultValue) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Float, defaultValue});
    return *this;
}

AnimatorStateMachine& AnimatorStateMachine::AddInt(std::string name, int defaultValue) {
    // Defaults of every kind share one float field, so whole numbers are all exact only up to
    // 16777216 in magnitude.
    parameters_.push_back(
        {std::move(name), AnimatorParameterType::Int, static_cast<float>(defaultValue)});
    return *this;
}

AnimatorStateMachine& AnimatorStateMachine::AddBool(std::string name, bool defaultValue) {
    parameters_.push_back(
        {std::move(name), AnimatorParameterType::Bool, defaultValue ? 1.0f : 0.0f});
    return *this;
}

AnimatorStateMachine& AnimatorStateMachine::AddTrigger(std::string name) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Trigger, 0.0f});
    return *this;
}

AnimatorStateMachine& AnimatorStateMachine::AddState(std::string name, AnimationClipPtr clip,
                                                     float speed) {
    states_.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

AnimatorStateMachine& AnimatorStateMachine::SetDefaultState(std::string_view name) {
    const int i = FindState(name);
    // An unknown name leaves the earlier choice in place.
    if (i >= 0) defaultState_ = i;
    return *this;
}

AnimatorStateMachine& AnimatorStateMachine::AddTransition(std::string_view from,
                                                          std::string_view to,
                                                          std::vector<AnimatorCondition> conditions,
                                                          std::optional<float> exitTime,
                                                          bool canTransitionToSelf) {
    const bool any = from.empty() || from == "Any";
    const int f = any ? -1 : FindState(from);
    const int t = FindState(to);
    // Index -1 means both "any state" and "not found", so the flag is needed to tell a wildcard
    // from an unknown source.
    if ((!any && f < 0) || t < 0) return *this;
    transitions_.push_back({f, t, std::move(conditions), exitTime, canTransitionToSelf});
    return *this;
}

std::shared_ptr<AnimatorStateMachine> AnimatorStateMachine::SingleClip(AnimationClipPtr clip) {
    auto m = std::make_shared<AnimatorStateMachine>();
    // The name is read before the clip is moved away; a null clip still gives a state, called
    // "Default".
    const std::string name = clip ? clip->name() : std::string("Default");
    m->AddState(name, std::move(clip));
    return m;
}

int AnimatorStateMachine::FindState(std::string_view name) const {
    // The lowest index wins, so a second state with the same name can't be reached by name.
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorStateMachine::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
