#pragma once
// A worker's legs: walks its node to a destination at a steady pace along the lanes of a
// NavMeshProxy (straight when it has none), turning to face where it goes. The farm floor is
// open, so steering is straight from corner to corner.
#include <glm/glm.hpp>

#include <vector>

#include "engine/scene/Component.h"

class NavMeshProxy;

class NavAgentProxy : public engine::Behaviour {
  public:
    float speed = 2.2f;           // units per second
    float angularSpeed = 480.0f;  // degrees per second
    NavMeshProxy* navMesh = nullptr;
    // A stopped agent keeps its route and goes on from where it stood when resumed.
    bool isStopped = true;

    void SetDestination(const glm::vec3& target);
    const glm::vec3& destination() const { return destination_; }
    // The corners still ahead, the destination last.
    const std::vector<glm::vec3>& corners() const { return corners_; }
    bool hasPath() const { return next_ < corners_.size(); }
    // Walking this frame: not stopped and somewhere left to go.
    bool moving() const { return !isStopped && hasPath(); }
    glm::vec3 velocity() const { return velocity_; }

  protected:
    void Update() override;

  private:
    glm::vec3 destination_{0.0f};
    std::vector<glm::vec3> corners_;
    size_t next_ = 0;
    glm::vec3 velocity_{0.0f};
};
