#pragma once
// The farm's workers: the way points they stroll between (the children of its node) and
// which of them a worker has reserved, so that two workers never head for the same spot.
#include <glm/glm.hpp>

#include <vector>

#include "engine/scene/Component.h"

class FarmCharAIProxy;
class NavMeshProxy;

class FarmAICtrl : public engine::Behaviour {
  public:
    std::vector<glm::vec3> pointList;
    std::vector<FarmCharAIProxy*> charAIList;
    std::vector<glm::vec3> inUsePointList;

    // Way points = the world positions of the node's children; the lanes, when the node
    // carries them, guide every worker added later.
    void Init();
    // Makes `node` a worker: stops its agent, reserves a free way point and walks there.
    void AddCharAI(engine::Node* node);
    // Picks a way point into `pos` and reserves it. With checkCanUseList only free points
    // are drawn (none free: pos = zero, false); without, any point is drawn and a reserved
    // one is refused (false).
    bool RandomTarget(glm::vec3& pos, bool checkCanUseList);
    bool InUse(const glm::vec3& point) const;
    void FreePoint(const glm::vec3& point);
    // Re-applies every worker's state (after the farm was shown again).
    void Reset();

  private:
    NavMeshProxy* navMesh_ = nullptr;
};
