#pragma once
// Rotation conventions of the game's design: world space is left-handed (+x right, +y up,
// +z forward) and Euler angles are in degrees, applied z first, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);  // each angle in [0, 360)
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
float Clamp01(float v);
float Lerp(float a, float b, float t);         // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
float MoveTowards(float current, float target, float maxDelta);
// Critically damped spring follow (the classic SmoothDamp), carrying velocity.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float deltaTime);

}  // namespace engine
