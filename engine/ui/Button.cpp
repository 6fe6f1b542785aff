/*
 * Turns pointer events into a pressed flag and click callbacks. Interactability is worked out
 * afresh on each query, so a group switched off in mid-press blocks the click at once.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Button::IsInteractable() const {
    if (!interactable) return false;
    // Starts at the button's own node, so a group there counts too; disabled groups are skipped.
    for (const Node* n = node(); n; n = n->parent())
        if (const CanvasGroup* g = n->GetComponent<CanvasGroup>();
            g && g->enabled() && !g->interactable)
            return false;
    return true;
}

glm::vec4 Button::CurrentTint() const {
    if (!IsInteractable()) return disabledTint;
    return pressed_ ? pressedTint : glm::vec4(1);
}

Graphic* Button::graphic() const {
    return targetGraphic ? targetGraphic : GetComponent<Graphic>();
}

void Button::Press() {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    pressed_ = IsInteractable();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnDisable() {
    // EventSystem sends no pointer-up to a disabled component, so without this the flag would
    // outlive the press.
    pressed_ = false;
    UIBehaviour::OnDisable();
}

}  // namespace engine
