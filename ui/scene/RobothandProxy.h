#pragma once
// On the packing arm: turns the arm clip's "AnimatorState" events into packing states for
// its owner.
#include <functional>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/scene/Component.h"
#include "ui/scene/RobothandState.h"

class RobothandProxy : public engine::Behaviour, public engine::AnimationEventReceiver {
  public:
    std::function<void(RobothandState)> action;

    void AnimatorState(RobothandState state);
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
};
