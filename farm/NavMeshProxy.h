#pragma once
// The walkable lanes of the farm: corners (in the node's own space) joined by straight
// lanes. Workers follow the lanes from the corner nearest to them to the corner nearest to
// their goal, so they keep to the paths and never cut through a fence or a machine.
#include <glm/glm.hpp>

#include <utility>
#include <vector>

#include "engine/scene/Component.h"

class NavMeshProxy : public engine::Behaviour {
  public:
    std::vector<glm::vec3> vertices;
    std::vector<std::pair<int, int>> edges;

    // Adds a corner; returns its index.
    int AddVertex(const glm::vec3& local);
    void Connect(int a, int b);

    // World positions from `from` to `to`: the nearest corner, the lanes between, the goal
    // (the start itself is left out). Without corners, or with the goal off the lanes'
    // network, the goal alone.
    std::vector<glm::vec3> FindPath(const glm::vec3& from, const glm::vec3& to) const;
    // Index of the corner nearest to a world position on the ground plane; -1 without any.
    int Nearest(const glm::vec3& world) const;
    glm::vec3 VertexWorld(int index) const;
};
