/*
 * Runs a worker as a loop of two states. Idle waits out idleTime and asks aiCtrl for a point, and
 * SetTarget starts the walk; on arrival Update stops the agent, goes idle and gives back the point
 * before. While walking, a worker thus holds both the point it left and the one ahead.
 */
#include "farm/FarmCharAIProxy.h"

#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "farm/FarmAICtrl.h"
#include "farm/NavAgentProxy.h"

void FarmCharAIProxy::Init(FarmAICtrl* ctrl) {
    aiCtrl = ctrl;
    agent = GetComponent<NavAgentProxy>();
    if (agent) agent->isStopped = true;
    engine::Node* anim = node()->Find(kAnimNode);
    m_anim = anim ? anim->GetComponent<engine::AnimatorController>() : nullptr;
    aiState = AIState::Idle;
    curTime = 0.0f;
}

void FarmCharAIProxy::SetWalk(bool walk) {
    if (m_anim) m_anim->SetBool("Walk", walk);
}

void FarmCharAIProxy::SetTarget(const glm::vec3& t) {
    // The old target stays reserved until arrival, so it has to be remembered here.
    lastTarget = target;
    target = t;
    if (agent) {
        agent->SetDestination(t);
        agent->isStopped = false;
    }
    SetWalk(true);
    aiState = AIState::Walk;
}

void FarmCharAIProxy::Reset() {
    SetWalk(aiState == AIState::Walk);
    if (!agent) return;
    agent->isStopped = aiState == AIState::Idle;
    if (aiState == AIState::Walk) agent->SetDestination(target);
}

void FarmCharAIProxy::Update() {
    if (aiState == AIState::Walk) {
        if (!agent || agent->isStopped) return;
        // Height is left out of the distance: offsets of 1 and 1 give about 1.41 and count as
        // arrived, 2 and 1 give about 2.24 and do not.
        const glm::vec3 p = node()->position();
        // Near enough, or at the end of the lanes (a target beside the last corner).
        if (agent->hasPath() &&
            glm::length(glm::vec2(p.x - target.x, p.z - target.z)) > kArriveDistance)
            return;
        agent->isStopped = true;
        SetWalk(false);
        aiState = AIState::Idle;
        curTime = 0.0f;
        // The point it came from is free again; the one it stands on stays its own.
        if (aiCtrl) aiCtrl->FreePoint(lastTarget);
        return;
    }
    curTime += engine::Time::deltaTime();
    if (curTime < idleTime) return;
    // Restarted before the draw, so a refused point costs a full wait instead of a new try every
    // frame.
    curTime = 0.0f;
    glm::vec3 next(0.0f);
    if (aiCtrl && aiCtrl->RandomTarget(next, false)) SetTarget(next);
}
