#pragma once
// One farm worker: walks to a way point, stands there a while, then strolls to another
// (when the one drawn is free), its animation switching between standing and walking.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "farm/AIState.h"

namespace engine {
class AnimatorController;
}
class FarmAICtrl;
class NavAgentProxy;

class FarmCharAIProxy : public engine::Behaviour {
  public:
    static constexpr const char* kAnimNode = "manWorker 1";
    // Within this distance of its target a worker counts as arrived.
    static constexpr float kArriveDistance = 2.0f;

    FarmAICtrl* aiCtrl = nullptr;
    NavAgentProxy* agent = nullptr;
    engine::AnimatorController* m_anim = nullptr;
    glm::vec3 lastTarget{0.0f};
    glm::vec3 target{0.0f};
    AIState aiState = AIState::Idle;
    float curTime = 0.0f;
    float idleTime = 5.0f;

    // Finds the agent (stopped) and the animation.
    void Init(FarmAICtrl* ctrl);
    void SetTarget(const glm::vec3& t);
    // Re-applies the state: "Walk" as it walks, the agent stopped only while idle.
    void Reset();

  protected:
    void Update() override;

  private:
    void SetWalk(bool walk);
};
