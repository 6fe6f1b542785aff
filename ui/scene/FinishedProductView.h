#pragma once
// A product on the chute: thrown on with the velocity it had at the end of its arc, it then
// slides down the tower (towards lower z) at a pace that grows with the open floors and
// doubles during a speed boost, until the catch volume at the chute's end takes it.
//
// Once it has come to rest on the belt (or on a sweet that rides it) and moves with the
// flow, it rides: kinematic, carried down along the chute's belt and then the ramp's at the
// slide's pace without being simulated, so a full chute costs the physics little more than
// the sweets still landing. Where the last belt ends it is a free body again and drops into
// the box. One that fell off the chute, past everything it could land on, goes back to the
// pool.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "ui/scene/PointData.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine
class FactoryView;
class TimeDelayProxy;

class FinishedProductView : public engine::Behaviour {
  public:
    FactoryView* factoryView = nullptr;
    engine::Rigidbody* m_rig = nullptr;
    engine::Collider* m_collider = nullptr;
    float moveTime = 0.25f;  // free flight before the slide takes over
    float productSpeed = 1.25f;
    float curDis = 0.0f;
    bool run = false;
    float baseSpeed = 5.0f;
    glm::vec3 curVelocity{0.0f};

    void Init(FactoryView* _factoryView, const PointData& pointData, const glm::vec3& velocity);
    // Body kinematic, collision off, behaviour off.
    void Reset();
    // Reset, then back to the pool.
    void Recycle();
    // The z velocity of the slide for the factory's current state.
    float SlideSpeed() const;
    // Resting on the belt and carried along it (kinematic).
    bool riding() const { return riding_; }

  protected:
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void FindParts();
    void StopDelay();
    void StartRiding(const glm::vec3& flow);
    void StopRiding(const glm::vec3& flow);
    TimeDelayProxy* runDelay_ = nullptr;
    bool riding_ = false;
    int settledSteps_ = 0;  // fixed steps in a row spent resting, moving with the flow
    float lastVerticalSpeed_ = 0.0f;
};
