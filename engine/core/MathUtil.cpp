/*
 * Converts between Euler degrees and quaternions and supplies interpolation and smoothing helpers.
 * Both conversions must keep the same y * x * z order, or angles would not survive a round trip.
 * Nothing is stored here; SmoothDamp's caller keeps the velocity and passes it back on the next
 * call.
 */
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

glm::quat EulerToQuat(const glm::vec3& d) {
    const glm::quat qx = AngleAxis(d.x, {1, 0, 0});
    const glm::quat qy = AngleAxis(d.y, {0, 1, 0});
    const glm::quat qz = AngleAxis(d.z, {0, 0, 1});
    return qy * qx * qz;
}

// fmod keeps the sign, so -90 becomes 270. Results within 0.0005 of 360 snap to 0, so a rounding
// error such as -0.0001 does not read as 359.9999.
static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 359.9995f) a = 0.0f;
    return a;
}

glm::vec3 QuatToEuler(const glm::quat& qIn) {
    const glm::quat q = glm::normalize(qIn);
    // Rotation matrix of q = Ry * Rx * Rz; read the angles back.
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    const float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 degrees either way, y and z turn about the same axis, so z is fixed at 0
        // and y takes the whole turn.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x and stays between 0 and 1 for non-negative steps, so long frames do not
    // blow up.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    glm::vec3 out = target + (change + temp) * exp;
    // Do not overshoot.
    if (glm::dot(target - current, out - target) > 0) {
        // The result passed the target as seen from the start, so it lands there and the velocity
        // becomes zero.
        out = target;
        velocity = deltaTime > 0 ? (out - target) / deltaTime : glm::vec3(0);
    }
    return out;
}

}  // namespace engine
