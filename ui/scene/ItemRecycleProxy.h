#pragma once
// The catch volume at the end of a chute: whatever physics object enters it loses its
// collision volume and is handed to the listeners (the packing line).
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}

class ItemRecycleProxy : public engine::Behaviour {
  public:
    std::vector<std::function<void(engine::Node*)>> recycleAction;

    // What the trigger volume reports; public so that a catch can be played without physics.
    void OnItemEnter(engine::Node* other);

  protected:
    void Awake() override;
};
