#pragma once
// A tappable scene object: a thin box volume on the "Ray" layer that the camera's touch
// handling finds under the pointer.
#include <functional>

#include "engine/scene/Component.h"

class RayButtonProxy : public engine::Behaviour {
  public:
    std::function<void()> clickAction;

    void OnClick();

  protected:
    void Awake() override;
};
