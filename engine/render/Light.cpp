/*
 * Keeps enabled lights in RenderRegistry, whose first entry is the active one, and turns the
 * node's +z axis into a light direction, or straight down without a node.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

Light::~Light() {
    RenderRegistry::Get().Remove(this);
}

void Light::OnEnable() {
    RenderRegistry::Get().Add(this);
}

void Light::OnDisable() {
    RenderRegistry::Get().Remove(this);
}

glm::vec3 Light::direction() const {
    if (!node()) return {0, -1, 0};
    return glm::normalize(node()->rotation() * glm::vec3(0, 0, 1));
}

Light* Light::active() {
    const auto& lights = RenderRegistry::Get().lights();
    return lights.empty() ? nullptr : lights.front();
}

}  // namespace engine
