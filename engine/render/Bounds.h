#pragma once
// An axis-aligned box in some space (a mesh's local space, or world space): culling, shadow
// fitting and framing models in UI windows.
#include <glm/glm.hpp>

namespace engine {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool empty = true;  // nothing encapsulated yet

    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return {lo, hi, false}; }
    static Bounds FromCenterSize(const glm::vec3& center, const glm::vec3& size) {
        return {center - size * 0.5f, center + size * 0.5f, false};
    }

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }

    void Encapsulate(const glm::vec3& p);
    void Encapsulate(const Bounds& b);
    bool Contains(const glm::vec3& p) const;
    bool Intersects(const Bounds& b) const;
    // The box around this box after an affine transform (the corners, not a tight hull).
    Bounds Transformed(const glm::mat4& m) const;
};

}  // namespace engine
