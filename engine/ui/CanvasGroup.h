#pragma once
// Transparency and input switch for a whole subtree: alpha multiplies everything below,
// interactable false disables the buttons below, blocksRaycasts false lets the pointer
// pass through the subtree to whatever lies behind it.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasGroup : public UIBehaviour {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
