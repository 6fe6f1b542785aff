#pragma once
// A perspective camera on its node: looks along the node's +z with +y up (the game's
// left-handed world). Enabled cameras draw in order of depth; each draws the nodes whose
// layer bit is in cullingMask. Screen coordinates are window pixels with the origin at the
// bottom-left, as Input::mousePosition() reports them, over the screen size Input knows.
#include <glm/glm.hpp>

#include <cstdint>

#include "engine/render/Palette.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
public:
    enum class ClearFlags { Sky, SolidColor, DepthOnly, Nothing };

    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    uint32_t cullingMask = ~(1u << Layers::UI);  // every layer but "UI"
    float depth = 0.0f;                          // lower draws first
    ClearFlags clearFlags = ClearFlags::Sky;
    glm::vec4 backgroundColor = Palette::Sky;  // for ClearFlags::SolidColor
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};    // viewport: x, y, width, height in 0..1

    // The enabled camera with the lowest depth (first enabled on a tie), or null.
    static Camera* main();

    bool DrawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u;
    }
    // Width over height of this camera's part of the screen.
    float aspect() const;
    glm::vec3 position() const;
    glm::vec3 forward() const;

    // World to the camera's own left-handed space (+z in front).
    glm::mat4 worldToCameraMatrix() const;
    // For drawing: the view matrix turned right-handed (z flipped) and an OpenGL projection
    // for the given aspect, so the left-handed world appears unmirrored.
    glm::mat4 viewMatrixGL() const;
    glm::mat4 projectionMatrixGL(float aspect) const;

    // Screen point (pixels, bottom-left origin) to a ray from the camera through it.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    // Screen x, y and z = distance in front of the camera (along its forward) to world.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // World to screen x, y and z = distance in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The same in viewport units (0..1 across the camera's rect).
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
