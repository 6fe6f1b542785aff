#pragma once
// A box-shaped collision volume, `size` across in the node's local space (scaled with it).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size);

    btCollisionShape* CreateShape(const glm::vec3& scale) const override;

  private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine
