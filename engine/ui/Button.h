#pragma once
// A button: click listeners, a pressed look while the pointer holds it (slightly smaller
// and darker) and an interactable switch (a disabled button shows greyed and ignores
// clicks but still blocks the pointer).
#include <glm/glm.hpp>

#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

class Button : public UIBehaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
  public:
    UIEvent onClick;
    bool interactable = true;
    // The graphic tinted by the pressed / disabled look; by default the one on this node.
    Graphic* targetGraphic = nullptr;
    float pressedScale = 0.95f;
    glm::vec4 pressedTint{0.82f, 0.82f, 0.82f, 1.0f};
    glm::vec4 disabledTint{0.65f, 0.65f, 0.65f, 1.0f};

    // Interactable here and in every CanvasGroup above.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }
    // Colour multiplier and scale of the current look.
    glm::vec4 CurrentTint() const;
    float CurrentScale() const { return pressed_ && IsInteractable() ? pressedScale : 1.0f; }
    Graphic* graphic() const;

    // Clicks the button as a tap would (interactable only). The script driver taps through
    // the real input path instead; this is for code and tests.
    void Press();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    // The press was taken over by a drag (a scroll view): drop the pressed look.
    void CancelPress() { pressed_ = false; }

  protected:
    void OnDisable() override;

  private:
    bool pressed_ = false;
};

}  // namespace engine
