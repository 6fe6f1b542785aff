#pragma once
// The geometry of one graphic in its node's local rectangle space, kept between frames and
// rebuilt only when the graphic changes. Vertex colours are chosen at drawing time from the
// graphic's colours (fill, outline, shadow), so fades and tints never rebuild it.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct Image;

struct UIMeshVertex {
    glm::vec2 pos;  // node-local canvas pixels
    glm::vec2 uv;
    uint8_t source;  // which colour of the graphic: 0 fill, 1 outline, 2 shadow
};

struct UIMeshSegment {
    const Image* texture = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct UIMesh {
    std::vector<UIMeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIMeshSegment> segments;

    void Clear() {
        vertices.clear();
        indices.clear();
        segments.clear();
    }
    // Starts a new segment unless the last one uses the same texture.
    void UseTexture(const Image* texture);
    // Corners given as lower-left and upper-right; uv0 for the lower-left corner.
    void AddQuad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, uint8_t source = 0);
    void AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 ua, glm::vec2 ub,
                     glm::vec2 uc, uint8_t source = 0);
};

}  // namespace engine
