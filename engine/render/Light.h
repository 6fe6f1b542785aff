#pragma once
// The scene's directional light (sun): it shines along its node's +z axis. The first
// enabled light lights the scene and casts the shadows; with none, only ambient light.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Light : public Component {
public:
    ~Light() override;

    glm::vec3 color{1.0f, 0.97f, 0.92f};
    // With the default ambient, a face turned to the light shows its own colour.
    float intensity = 0.68f;
    bool shadows = true;
    float shadowStrength = 0.6f;  // 0 = no darkening, 1 = only ambient in the shade

    // World direction the light travels in (unit length).
    glm::vec3 direction() const;
    // The light that draws this frame: the first enabled one, or null.
    static Light* active();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
