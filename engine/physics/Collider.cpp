/*
 * Enabling a collider registers it with PhysicsWorld and disabling unregisters it, while a setter
 * stores its value and marks the node's record dirty. No Bullet object is touched here: the world
 * reads the settings back when it next builds the node's shape.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Node.h"

namespace engine {

void Collider::OnEnable() {
    PhysicsWorld::Get().AddCollider(this);
}

void Collider::OnDisable() {
    // TryGet, not Get: a collider disabled after the world is gone must not create a new one.
    if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->RemoveCollider(this);
}

void Collider::Changed() {
    if (!node()) return;
    if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->MarkDirty(node());
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    Changed();
}

void Collider::SetCenter(const glm::vec3& center) {
    if (center_ == center) return;
    center_ = center;
    Changed();
}

void Collider::SetFriction(float friction) {
    friction_ = friction;
    Changed();
}

void Collider::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    Changed();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!node()) return nullptr;
    Rigidbody* rb = node()->GetComponent<Rigidbody>();
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

}  // namespace engine
