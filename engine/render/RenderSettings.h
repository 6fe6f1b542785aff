#pragma once
// Scene-wide look: ambient light, the gradient sky, fog and shadow quality. One set per
// process; scenes change it when they load (the farm may use other colours than a factory).
#include <glm/glm.hpp>

#include "engine/render/Palette.h"

namespace engine {

struct RenderSettings {
    enum class SkyMode {
        Screen,  // top to bottom of the screen: always a gentle gradient, whatever the angle
        World,   // by view direction: zenith, horizon, below the horizon
    };

    // Hemisphere ambient: from above and from below (the bounce off the floor).
    glm::vec3 ambientColor{0.50f, 0.49f, 0.56f};
    glm::vec3 ambientGroundColor{0.40f, 0.34f, 0.36f};

    SkyMode skyMode = SkyMode::Screen;
    glm::vec3 skyTop = glm::vec3(Rgb(0x8CC8F2));
    glm::vec3 skyHorizon = glm::vec3(Rgb(0xDDEFFC));
    glm::vec3 skyBottom = glm::vec3(Rgb(0xFFE3EC));

    bool fog = false;
    glm::vec3 fogColor = glm::vec3(Rgb(0xDDEFFC));
    float fogStart = 40.0f;  // world units from the camera
    float fogEnd = 120.0f;

    // Shadows cover the view up to this distance from the camera.
    float shadowDistance = 70.0f;
    int shadowResolution = 2048;
    float shadowSoftness = 1.5f;  // blur radius in shadow-map texels

    static RenderSettings& Get();
    static void Reset();
};

}  // namespace engine
