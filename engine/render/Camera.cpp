/*
 * Registers enabled cameras with RenderRegistry and converts points between world, viewport and
 * screen space. The conversions treat the camera as a position and rotation looking along +z, with
 * an identity pose standing in when there is no node. Screen conversions add the window size and
 * rect, then go through the viewport ones, which apply the field of view and aspect. The drawing
 * matrices start from the same world-to-camera transform.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Camera::~Camera() {
    // main() walks raw pointers held by the registry, so a dying camera has to leave it.
    RenderRegistry::Get().Remove(this);
}

void Camera::OnEnable() {
    RenderRegistry::Get().Add(this);
}

void Camera::OnDisable() {
    RenderRegistry::Get().Remove(this);
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : RenderRegistry::Get().cameras())
        if (!best || c->depth < best->depth) best = c;
    return best;
}

float Camera::aspect() const {
    const float w = static_cast<float>(Input::screenWidth()) * rect.z;
    const float h = static_cast<float>(Input::screenHeight()) * rect.w;
    return h > 0 ? w / h : 1.0f;
}

glm::vec3 Camera::position() const {
    return node() ? node()->position() : glm::vec3(0.0f);
}

glm::vec3 Camera::forward() const {
    return node() ? node()->rotation() * glm::vec3(0, 0, 1) : glm::vec3(0, 0, 1);
}

glm::mat4 Camera::worldToCameraMatrix() const {
    if (!node()) return glm::mat4(1.0f);
    // Built from rotation and translation alone, so scale on the node does not stretch the view.
    glm::mat4 m = glm::mat4_cast(node()->rotation());
    m[3] = glm::vec4(node()->position(), 1.0f);
    return glm::inverse(m);
}

glm::mat4 Camera::viewMatrixGL() const {
    glm::mat4 flip(1.0f);
    flip[2][2] = -1.0f;
    return flip * worldToCameraMatrix();
}

glm::mat4 Camera::projectionMatrixGL(float aspectRatio) const {
    // Near stays above zero and far at least 0.1% beyond it, since the projection divides by their
    // difference.
    const float n = std::max(1e-4f, nearClipPlane);
    const float f = std::max(n * 1.001f, farClipPlane);
    return glm::perspective(glm::radians(fieldOfView), aspectRatio > 0 ? aspectRatio : 1.0f, n, f);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    // At 60 degrees tanV is 0.577, so the viewport's top edge (v.y = 1) at depth 10 lies 5.77
    // units above the axis.
    const float tanV = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float tanH = tanV * aspect();
    const glm::vec3 local((v.x * 2 - 1) * tanH * v.z, (v.y * 2 - 1) * tanV * v.z, v.z);
    if (!node()) return local;
    return node()->position() + node()->rotation() * local;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 local = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f));
    const float tanV = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float tanH = tanV * aspect();
    float z = local.z;
    // Keeps the divisions finite for points in the camera's own plane; the returned z is the
    // untouched depth.
    if (std::abs(z) < 1e-7f) z = z < 0 ? -1e-7f : 1e-7f;
    return {local.x / (z * tanH) * 0.5f + 0.5f, local.y / (z * tanV) * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const float sw = static_cast<float>(Input::screenWidth()),
                sh = static_cast<float>(Input::screenHeight());
    const float w = sw * rect.z, h = sh * rect.w;
    const glm::vec3 v(w > 0 ? (screen.x - rect.x * sw) / w : 0.5f,
                      h > 0 ? (screen.y - rect.y * sh) / h : 0.5f, screen.z);
    return ViewportToWorldPoint(v);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const float sw = static_cast<float>(Input::screenWidth()),
                sh = static_cast<float>(Input::screenHeight());
    const glm::vec3 v = WorldToViewportPoint(world);
    return {rect.x * sw + v.x * sw * rect.z, rect.y * sh + v.y * sh * rect.w, v.z};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    Ray ray;
    ray.origin = position();
    ray.direction = glm::normalize(ScreenToWorldPoint({screen, 1.0f}) - ray.origin);
    return ray;
}

}  // namespace engine
