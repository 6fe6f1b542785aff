/*
 * Makes the event system forget the component when it is disabled or destroyed.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/ui/EventSystem.h"

namespace engine {

UIBehaviour::~UIBehaviour() {
    EventSystem::Get().Forget(this);
}

void UIBehaviour::OnDisable() {
    EventSystem::Get().Forget(this);
}

}  // namespace engine
