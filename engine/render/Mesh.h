#pragma once
// CPU-side triangle mesh with a colour per vertex. Meshes are shared (std::shared_ptr) by
// every renderer that shows them; the renderer uploads one to the GPU once and again only
// after MarkChanged() gave it a new version.
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Bounds.h"

namespace engine {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit length
    uint32_t color = 0xffffffffu;        // RGBA8, R in the low byte (see PackColor)
};

class Mesh {
public:
    Mesh();

    std::string name;
    std::vector<MeshVertex> vertices;
    // Triangles, three indices each. Seen from the outside a triangle (a, b, c) has its
    // normal along cross(b - a, c - a) in the game's left-handed world.
    std::vector<uint32_t> indices;

    // Call after editing vertices or indices: recomputes the bounds, takes a new version.
    void MarkChanged();
    const Bounds& bounds() const { return bounds_; }
    // Unique across all meshes of the process, so a renderer's cache never mistakes a new
    // mesh for an old one that lived at the same address.
    uint64_t version() const { return version_; }
    size_t triangleCount() const { return indices.size() / 3; }

    // Recolours every vertex (keeps the shape).
    void SetColor(const glm::vec4& color);

private:
    Bounds bounds_;
    uint64_t version_ = 0;
};

}  // namespace engine
