#pragma once
// Base of the UI kit's components. The event system keeps pointers to the components that
// are being pressed or dragged; a UI component tells it when it goes away, so a window
// destroyed in the middle of a press never leaves a dangling target behind. Components that
// handle pointer events should derive from it.
#include "engine/scene/Component.h"

namespace engine {

class UIBehaviour : public Component {
  public:
    ~UIBehaviour() override;

  protected:
    // Overrides must call the base so that a hidden component stops receiving the press.
    void OnDisable() override;
};

}  // namespace engine
