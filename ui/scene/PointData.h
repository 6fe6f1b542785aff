#pragma once
// A pose (position, Euler angles, scale) read off a scene node in local or world space:
// how a product in flight hands its pose over to the one that slides down the chute.
#include <glm/glm.hpp>

#include "engine/scene/Node.h"

struct PointData {
    glm::vec3 pos{0.0f};
    glm::vec3 euler{0.0f};  // degrees, the engine's z-x-y order
    glm::vec3 scale{1.0f};

    PointData() = default;
    PointData(const glm::vec3& p, const glm::vec3& e, const glm::vec3& s)
        : pos(p), euler(e), scale(s) {}
    // World space: position, world Euler angles and the lossy world scale.
    PointData(const engine::Node& node, bool world) {
        if (world) {
            pos = node.position();
            euler = node.eulerAngles();
            scale = node.lossyScale();
        } else {
            pos = node.localPosition();
            euler = node.localEulerAngles();
            scale = node.localScale();
        }
    }
};
