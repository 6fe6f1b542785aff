#pragma once
// A sphere-shaped collision volume; the radius scales with the node's largest scale axis.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    btCollisionShape* CreateShape(const glm::vec3& scale) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
