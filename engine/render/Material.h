#pragma once
// How a mesh's surface looks. Materials are shared (std::shared_ptr) by the renderers that
// use them; the renderer draws renderers with the same material and mesh together.
#include <glm/glm.hpp>

#include <string>

namespace engine {

struct Material {
    std::string name;
    glm::vec4 color{1.0f};       // multiplied with the vertex colours; alpha used when transparent
    glm::vec3 emissive{0.0f};    // added after lighting (glowing lamps, signs)
    bool useVertexColor = true;  // false: the vertex colours are ignored
    bool unlit = false;          // colour as is: no light, no shadow
    bool transparent = false;    // alpha-blended, drawn after opaque things, back to front
    bool doubleSided = false;    // thin parts (flowers, ribbons) seen from both sides
    bool receiveShadows = true;
    float gloss = 0.25f;  // strength of the soft highlight that makes candy shine

    static Material Lit(const glm::vec4& color = glm::vec4(1.0f)) {
        Material m;
        m.color = color;
        return m;
    }
    static Material Unlit(const glm::vec4& color = glm::vec4(1.0f)) {
        Material m;
        m.color = color;
        m.unlit = true;
        return m;
    }
    static Material Transparent(const glm::vec4& color) {
        Material m;
        m.color = color;
        m.transparent = true;
        return m;
    }
};

}  // namespace engine
