#include "engine/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    if (size_ == size) return;
    size_ = size;
    Changed();
}

btCollisionShape* BoxCollider::CreateShape(const glm::vec3& scale) const {
    // Bullet keeps a collision margin inside boxes; a hair of thickness keeps flat ones valid.
    const glm::vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(1e-3f));
    auto* box = new btBoxShape(btVector3(half.x, half.y, half.z));
    box->setMargin(std::min({0.04f, half.x, half.y, half.z}));
    return box;
}

}  // namespace engine
