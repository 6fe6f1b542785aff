/*
 * Appends shapes as indexed triangles: a shape adds its own corners to the vertex list, indices
 * pointing at them, and its index count to the last segment. Segments therefore cover the index
 * list in consecutive runs, and a texture has to be chosen before the shapes that use it.
 */
#include "engine/ui/UIMesh.h"

namespace engine {

void UIMesh::UseTexture(const Image* texture) {
    if (!segments.empty() && segments.back().texture == texture) return;
    segments.push_back(UIMeshSegment{texture, static_cast<uint32_t>(indices.size()), 0});
}

void UIMesh::AddQuad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, uint8_t source) {
    if (segments.empty()) UseTexture(nullptr);
    const uint32_t b = static_cast<uint32_t>(vertices.size());
    vertices.push_back({p0, uv0, source});
    vertices.push_back({{p1.x, p0.y}, {uv1.x, uv0.y}, source});
    vertices.push_back({p1, uv1, source});
    vertices.push_back({{p0.x, p1.y}, {uv0.x, uv1.y}, source});
    // The corners go round from the lower left, so with b = 4 the two triangles are 4 5 6 and 4 6
    // 7.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(b + i);
    segments.back().indexCount += 6;
}

void UIMesh::AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 ua, glm::vec2 ub,
                         glm::vec2 uc, uint8_t source) {
    if (segments.empty()) UseTexture(nullptr);
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({a, ua, source});
    vertices.push_back({b, ub, source});
    vertices.push_back({c, uc, source});
    for (uint32_t i : {0u, 1u, 2u}) indices.push_back(base + i);
    segments.back().indexCount += 3;
}

}  // namespace engine
