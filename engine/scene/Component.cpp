/*
 * Turns a change of the component's own flag into a Scene activation or deactivation when its
 * node's state allows it.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so a later activation of the node still honours it.
    if (destroyed_ || !node_) return;
    if (enabled) {
        if (node_->activeInHierarchy()) Scene::Get().Activate(this);
    } else if (live_) {
        Scene::Get().Deactivate(this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && node_ && node_->activeInHierarchy();
}

}  // namespace engine
