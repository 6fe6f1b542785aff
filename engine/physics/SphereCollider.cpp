/*
 * Keeps a sphere's radius and turns it into a Bullet shape, floored at 0.001 so that a zero radius
 * or scale still gives one.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    Changed();
}

btCollisionShape* SphereCollider::CreateShape(const glm::vec3& scale) const {
    const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return new btSphereShape(std::max(1e-3f, std::abs(radius_) * s));
}

}  // namespace engine
