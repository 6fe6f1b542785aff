#pragma once
// A physics body on a node, shaped by the node's colliders. Dynamic bodies are moved by
// the simulation and write their node's world pose after every step; kinematic bodies
// follow their node, or glide to a MovePosition / MoveRotation target during the next step
// (so that they push what they meet and report the velocity of that move). Velocities are
// in units per second, angular velocity in radians per second, in world space.
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace engine {

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody : public Component {
  public:
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    // The body's pose (the node's world pose between steps).
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Teleports: the node is placed at once and the body follows without a sweep.
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    // Kinematic: reach the target during the next physics step. Dynamic: a teleport.
    void MovePosition(const glm::vec3& p);
    void MoveRotation(const glm::quat& q);

    // A kinematic body carried at a steady velocity (a sweet riding a belt): every step
    // moves it by velocity x step without a MovePosition, and because it keeps to a straight
    // line it is not refitted in the broadphase every step and sleeps (bodies that touch it
    // still meet it moving at that velocity). Zero, the default, stops carrying; a dynamic
    // body ignores it.
    void SetCarryVelocity(const glm::vec3& v) { carryVelocity_ = v; }
    const glm::vec3& carryVelocity() const { return carryVelocity_; }
    bool carried() const { return isKinematic_ && carryVelocity_ != glm::vec3(0.0f); }

    bool IsSleeping() const;
    void WakeUp();

    // Pending move targets, taken by the physics world at the next step.
    const std::optional<glm::vec3>& pendingPosition() const { return movePosition_; }
    const std::optional<glm::quat>& pendingRotation() const { return moveRotation_; }
    void ClearPendingMove() {
        movePosition_.reset();
        moveRotation_.reset();
    }

    // Values kept while the body is not in the world (disabled, or not built yet).
    glm::vec3 storedVelocity() const { return velocity_; }
    glm::vec3 storedAngularVelocity() const { return angularVelocity_; }
    void Store(const glm::vec3& v, const glm::vec3& w) {
        velocity_ = v;
        angularVelocity_ = w;
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Changed();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool freezeRotation_ = false;
    glm::vec3 carryVelocity_{0.0f};
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    std::optional<glm::vec3> movePosition_;
    std::optional<glm::quat> moveRotation_;
};

}  // namespace engine
