#pragma once
// Implemented by components that take animation events (for example the packing arm's
// forwarder). The controller delivers each event to every receiver on its own node.
#include "engine/animation/AnimationClip.h"

namespace engine {

class AnimationEventReceiver {
  public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
