#pragma once
// What the UI kit hands the renderer each frame: textured, coloured triangles in canvas
// pixels (origin at the canvas's lower-left corner, +y up), grouped into commands that
// share a texture and a clip rectangle, in drawing order (the four window layers in order,
// back to front). A command may instead ask for a 3D subtree to be drawn inside a
// rectangle (product models shown in a window). Colours are straight (not premultiplied)
// alpha. The renderer fits the canvas onto the framebuffer as CanvasFit describes.
//
// Canvases placed in the 3D world (the floor and factory panels) add one list each to
// `world`: the same triangles in that canvas's pixels plus the matrix that puts them in the
// world. The renderer draws them inside each camera's scene pass that sees their layer.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct Image;
class Node;

struct UIVertex {
    glm::vec2 pos;   // canvas pixels
    glm::vec2 uv;    // 0..1 in the command's texture; (0, 0) is the image's first (top) row
    uint32_t color;  // RGBA8, R in the low byte
};

struct UIClip {
    float x = 0, y = 0, width = 0, height = 0;  // canvas pixels; width < 0 = no clip
    bool enabled() const { return width >= 0; }
};

struct UIDrawCmd {
    enum class Kind { Triangles, Model };
    Kind kind = Kind::Triangles;
    const Image* texture = nullptr;  // nullptr = plain colour
    UIClip clip{0, 0, -1, -1};
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    // Kind::Model: draw the meshes below `model` (layer "UI") into `viewport`, seen by a
    // fixed front camera that frames the subtree.
    const Node* model = nullptr;
    UIClip viewport;
};

struct UIWorldDrawList;

struct UIDrawList {
    glm::vec2 canvasSize{1080, 1920};
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIDrawCmd> cmds;
    // World-space canvases: the first worldCount entries are this frame's; the rest keep
    // their storage for later frames, so a steady scene builds without allocating.
    std::vector<UIWorldDrawList> world;
    size_t worldCount = 0;
    // Opaque UI covers the whole canvas (a full-screen window): the 3D scene, world-space
    // canvases included, is not drawn under it.
    bool coversScene = false;
    // Rectangles (canvas pixels) that opaque UI covers: the 3D scene is not shaded there.
    std::vector<UIClip> occluders;

    // Empties the screen list (the world lists are rebuilt by whoever fills them).
    void Clear() {
        vertices.clear();
        indices.clear();
        cmds.clear();
        occluders.clear();
    }
};

// One world-space canvas: its triangles in its own canvas pixels (origin lower-left, +y up)
// and where they sit in the world. Model commands and clip rectangles do not apply here.
struct UIWorldDrawList {
    glm::mat4 canvasToWorld{1.0f};  // canvas pixels to world units
    glm::vec3 center{0.0f};         // world centre of the canvas (back-to-front sorting)
    float radius = 0;               // world radius around the centre (frustum culling)
    int layer = 0;                  // the canvas node's layer: which cameras draw it
    UIDrawList list;
};

inline uint32_t PackColor(const glm::vec4& c) {
    auto b = [](float v) { return static_cast<uint32_t>((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

}  // namespace engine
