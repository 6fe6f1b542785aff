#pragma once
// Base of the collision volumes. A collider on a node with a Rigidbody shapes that body;
// without one it is static (it still follows its node when the node is moved). A trigger
// collider has no contact response and reports bodies that enter it. Enabling and
// disabling the collider or its node adds it to and removes it from the physics world.
#include <functional>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

class btCollisionShape;

namespace engine {

class Rigidbody;

class Collider : public Component {
  public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Offset of the volume from the node's origin, in the node's local space.
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body this collider shapes, if the node has an enabled one.
    Rigidbody* attachedRigidbody() const;

    // Called with the other node when a physics object starts (or stops) overlapping this
    // trigger, after the physics step. Only trigger colliders call them.
    std::function<void(Node* other)> onTriggerEnter;
    std::function<void(Node* other)> onTriggerExit;

    // The Bullet shape for a node of the given world scale; the caller owns it.
    virtual btCollisionShape* CreateShape(const glm::vec3& scale) const = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Changed();  // the shape changed: rebuild before the next step or ray cast

  private:
    glm::vec3 center_{0.0f};
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
    bool isTrigger_ = false;
};

}  // namespace engine
