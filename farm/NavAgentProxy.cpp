/*
 * SetDestination fetches the corners and starts again at the first; each Update then spends one
 * frame's walking distance along them, records the velocity really achieved and turns the node at
 * a limited rate.
 */
#include "farm/NavAgentProxy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "farm/NavMeshProxy.h"

void NavAgentProxy::SetDestination(const glm::vec3& target) {
    destination_ = target;
    corners_ =
        navMesh ? navMesh->FindPath(node()->position(), target) : std::vector<glm::vec3>{target};
    next_ = 0;
}

void NavAgentProxy::Update() {
    velocity_ = glm::vec3(0.0f);
    if (!moving()) return;
    const float dt = engine::Time::deltaTime();
    if (dt <= 0.0f) return;
    glm::vec3 pos = node()->position();
    // Distance left for this frame: at speed 2.2 and dt 0.1 it is 0.22, so a corner 0.05 away
    // leaves 0.17 for the next lane.
    float budget = speed * dt;
    glm::vec3 heading(0.0f);
    // A short lane may end within one step: go on to the next corner with what is left.
    while (budget > 0.0f && hasPath()) {
        glm::vec3 goal = corners_[next_];
        goal.y = pos.y;  // workers stay on the ground they stand on
        const glm::vec3 to = goal - pos;
        const float length = glm::length(to);
        // Also takes a corner at zero distance, so the division in the other branch never has a
        // zero length.
        if (length <= budget) {
            pos = goal;
            budget -= length;
            ++next_;
            if (length > 1e-4f) heading = to / length;
        } else {
            heading = to / length;
            pos += heading * budget;
            budget = 0.0f;
        }
    }
    velocity_ = (pos - node()->position()) / dt;
    node()->SetPosition(pos);
    if (glm::length(glm::vec2(heading.x, heading.z)) > 1e-4f) {
        const float want = glm::degrees(std::atan2(heading.x, heading.z));
        const float have = node()->eulerAngles().y;
        // Wraps the turn to the short way round: want -170 and have 170 give -340 + 540 = 200,
        // then 200 - 180 = 20 degrees instead of -340.
        float delta = std::fmod(want - have + 540.0f, 360.0f) - 180.0f;
        const float step = angularSpeed * dt;
        delta = std::clamp(delta, -step, step);
        node()->SetEulerAngles({0.0f, have + delta, 0.0f});
    }
}
