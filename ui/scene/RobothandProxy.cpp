/*
 * Filters animation events by name and passes valid ones to action.
 */
#include "ui/scene/RobothandProxy.h"

void RobothandProxy::AnimatorState(RobothandState state) {
    if (action) action(state);
}

void RobothandProxy::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.function != "AnimatorState") return;
    // The cast below needs a value from 0 to 5; others are dropped.
    if (event.intParameter < 0 ||
        event.intParameter > static_cast<int>(RobothandState::LayDownFlower))
        return;
    AnimatorState(static_cast<RobothandState>(event.intParameter));
}
