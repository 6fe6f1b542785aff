/*
 * Holds a body's settings and passes them to the node's Bullet body. Mass, drag and similar
 * setters store the value and mark the record dirty, while velocities, forces and waking act on
 * the live body. Without one, the stored velocity is used and the next build starts from it. Poses
 * go through the node, except kinematic moves, which wait as pending targets for the next step.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
btVector3 Bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 Glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// The record must name this component, so a disabled rigidbody does not reach a body it no longer
// owns. A body waiting to be rebuilt is built by the call.
btRigidBody* BodyOf(const Rigidbody* rb) {
    if (!rb->node()) return nullptr;
    PhysicsWorld* w = PhysicsWorld::TryGet();
    if (!w) return nullptr;
    PhysicsBody* b = w->Find(rb->node());
    if (!b || b->rigidbody != rb) return nullptr;
    return w->BodyOf(rb->node());
}
}  // namespace

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().AddRigidbody(this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->RemoveRigidbody(this);
}

void Rigidbody::Changed() {
    if (!node()) return;
    if (PhysicsWorld* w = PhysicsWorld::TryGet()) w->MarkDirty(node());
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    // Read while the body is still dynamic, so it can go on at this speed when it turns dynamic
    // again.
    if (btRigidBody* b = BodyOf(this); b && !isKinematic_)
        Store(Glm(b->getLinearVelocity()), Glm(b->getAngularVelocity()));
    isKinematic_ = kinematic;
    // A target left pending would be applied when the body next becomes kinematic.
    if (!kinematic) ClearPendingMove();
    Changed();
}

void Rigidbody::SetUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    Changed();
}

void Rigidbody::SetMass(float mass) {
    if (mass_ == mass) return;
    // Kept above 0 because AddForce divides by it.
    mass_ = mass > 0 ? mass : 1e-4f;
    Changed();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = drag < 0 ? 0 : drag;
    Changed();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = drag < 0 ? 0 : drag;
    Changed();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    if (freezeRotation_ == freeze) return;
    freezeRotation_ = freeze;
    Changed();
}

glm::vec3 Rigidbody::velocity() const {
    if (btRigidBody* b = BodyOf(this)) return Glm(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    // Stored for a kinematic body too, which takes it up once it becomes dynamic.
    velocity_ = v;
    if (btRigidBody* b = BodyOf(this); b && !isKinematic_) {
        b->setLinearVelocity(Bt(v));
        // Setting zero leaves a sleeping body asleep.
        if (v != glm::vec3(0.0f)) b->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = BodyOf(this)) return Glm(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = w;
    if (btRigidBody* b = BodyOf(this); b && !isKinematic_) {
        b->setAngularVelocity(Bt(w));
        if (w != glm::vec3(0.0f)) b->activate(true);
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody* b = BodyOf(this);
    if (!b) {
        // Not simulated yet: instant changes still count, forces over time do not.
        if (mode == ForceMode::VelocityChange) velocity_ += force;
        // An impulse of 10 on a mass of 2 adds 5 to the velocity.
        if (mode == ForceMode::Impulse) velocity_ += force / mass_;
        return;
    }
    b->activate(true);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(Bt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again, so it cancels out: an acceleration of 3 on a mass
            // of 2 is a force of 6.
            b->applyCentralForce(Bt(force * mass_));
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(Bt(force));
            break;
        case ForceMode::VelocityChange:
            b->setLinearVelocity(b->getLinearVelocity() + Bt(force));
            break;
    }
}

glm::vec3 Rigidbody::position() const {
    return node() ? node()->position() : glm::vec3(0.0f);
}

glm::quat Rigidbody::rotation() const {
    return node() ? node()->rotation() : glm::quat(1, 0, 0, 0);
}

void Rigidbody::SetPosition(const glm::vec3& p) {
    // Placing the body directly cancels a waiting move, which would otherwise override it in the
    // next step.
    movePosition_.reset();
    if (node()) node()->SetPosition(p);
}

void Rigidbody::SetRotation(const glm::quat& q) {
    moveRotation_.reset();
    if (node()) node()->SetRotation(q);
}

void Rigidbody::MovePosition(const glm::vec3& p) {
    // Only an enabled kinematic body waits for the step, where Bullet turns the move into a
    // velocity; otherwise the node jumps at once.
    if (!isKinematic_ || !isActiveAndEnabled()) {
        SetPosition(p);
        return;
    }
    movePosition_ = p;
}

void Rigidbody::MoveRotation(const glm::quat& q) {
    if (!isKinematic_ || !isActiveAndEnabled()) {
        SetRotation(q);
        return;
    }
    moveRotation_ = glm::normalize(q);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = BodyOf(this);
    return b && !b->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = BodyOf(this)) b->activate(true);
}

}  // namespace engine
