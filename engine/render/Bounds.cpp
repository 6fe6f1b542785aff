/*
 * Grows, tests and transforms axis-aligned boxes; a box flagged empty contains and intersects
 * nothing, and the first point added becomes both its corners.
 */
#include "engine/render/Bounds.h"

#include <cmath>

namespace engine {

void Bounds::Encapsulate(const glm::vec3& p) {
    if (empty) {
        min = max = p;
        empty = false;
        return;
    }
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Bounds::Encapsulate(const Bounds& b) {
    if (b.empty) return;
    Encapsulate(b.min);
    Encapsulate(b.max);
}

bool Bounds::Contains(const glm::vec3& p) const {
    return !empty && p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y &&
           p.z <= max.z;
}

// Comparisons are inclusive, so boxes that only share a face intersect.
bool Bounds::Intersects(const Bounds& b) const {
    if (empty || b.empty) return false;
    return min.x <= b.max.x && max.x >= b.min.x && min.y <= b.max.y && max.y >= b.min.y &&
           min.z <= b.max.z && max.z >= b.min.z;
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
    if (empty) return *this;
    // Centre plus the absolute matrix applied to the extents: exact for the 8 corners.
    const glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
    const glm::vec3 e = extents();
    glm::vec3 r;
    // glm indexes column first, so each row sums what the three local axes contribute. Half
    // extents of 1 turned 45 degrees about z reach 0.707 + 0.707 = 1.414 along x.
    for (int row = 0; row < 3; ++row)
        r[row] = std::abs(m[0][row]) * e.x + std::abs(m[1][row]) * e.y + std::abs(m[2][row]) * e.z;
    return FromMinMax(c - r, c + r);
}

}  // namespace engine
