#pragma once
// A named region of an atlas page. Texture coordinates follow engine::Image: (0, 0) is the
// page's first pixel (top-left), v grows downwards.
#include <glm/glm.hpp>

#include <string>

namespace engine {

struct Image;

struct Sprite {
    std::string name;
    const Image* texture = nullptr;
    glm::vec2 uvMin{0};    // top-left corner in the page
    glm::vec2 uvMax{0};    // bottom-right corner
    glm::vec2 size{0};     // pixels; SetNativeSize uses it
    glm::vec4 border{0};   // 9-slice insets in pixels: left, bottom, right, top
    uint64_t version = 0;  // bumps when the sprite is painted again
};

}  // namespace engine
