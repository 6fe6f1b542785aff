#pragma once
// The game's pastel colours and a hex helper, so models, particles and the sky agree on
// one palette.
#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

// 0xRRGGBB to a colour with alpha 1.
constexpr glm::vec4 Rgb(uint32_t hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f,
            static_cast<float>((hex >> 8) & 0xff) / 255.0f, static_cast<float>(hex & 0xff) / 255.0f,
            alpha};
}

struct Palette {
    static constexpr glm::vec4 Pink = Rgb(0xFFB3C7);
    static constexpr glm::vec4 Mint = Rgb(0xA8E6CF);
    static constexpr glm::vec4 Lemon = Rgb(0xFFE58F);
    static constexpr glm::vec4 Sky = Rgb(0x9AD0F5);
    static constexpr glm::vec4 Lavender = Rgb(0xC3B1E1);
    static constexpr glm::vec4 Chocolate = Rgb(0x7B4B3A);
    static constexpr glm::vec4 Cream = Rgb(0xFFF6E5);
    static constexpr glm::vec4 White = Rgb(0xFFFFFF);
};

// Lighter (t > 0, towards white) or darker (t < 0, towards black) shade of a colour.
inline glm::vec4 Shade(const glm::vec4& c, float t) {
    const glm::vec3 target = t >= 0 ? glm::vec3(1.0f) : glm::vec3(0.0f);
    const float k = t >= 0 ? t : -t;
    return {glm::mix(glm::vec3(c), target, k), c.a};
}

}  // namespace engine
