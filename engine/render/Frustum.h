#pragma once
// The six planes of a view volume, taken from an OpenGL view-projection matrix; used to
// skip what a camera cannot see.
#include <glm/glm.hpp>

#include <cmath>

#include "engine/render/Bounds.h"

namespace engine {

struct Frustum {
    glm::vec4 planes[6];  // inside where dot(plane.xyz, p) + plane.w >= 0

    static Frustum FromMatrix(const glm::mat4& viewProj) {
        Frustum f;
        const glm::mat4 t = glm::transpose(viewProj);  // rows of viewProj as columns
        f.planes[0] = t[3] + t[0];
        f.planes[1] = t[3] - t[0];
        f.planes[2] = t[3] + t[1];
        f.planes[3] = t[3] - t[1];
        f.planes[4] = t[3] + t[2];
        f.planes[5] = t[3] - t[2];
        return f;
    }
    // False only when the box is wholly outside one plane (conservative).
    bool Intersects(const Bounds& b) const {
        if (b.empty) return false;
        const glm::vec3 c = b.center(), e = b.extents();
        for (const glm::vec4& p : planes) {
            const float r = e.x * std::abs(p.x) + e.y * std::abs(p.y) + e.z * std::abs(p.z);
            if (glm::dot(glm::vec3(p), c) + p.w + r < 0) return false;
        }
        return true;
    }
};

}  // namespace engine
