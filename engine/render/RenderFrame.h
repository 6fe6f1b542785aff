#pragma once
// Everything one frame draws, worked out on the CPU without touching the GPU: the views of
// the enabled cameras (by depth) with their visible meshes culled, sorted and merged into
// instanced batches, the world-space UI canvases each camera sees (back to front), the shadow caster batches fitted to each view, camera-facing particle
// quads, and the 3D models that UI windows show. The GL renderer only submits this; the
// same data will feed the GLES port. Buffers are kept between frames, so a steady frame
// allocates nothing.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasFit.h"

namespace engine {

struct Image;
struct Material;
struct UIDrawList;
class Mesh;
class MeshRenderer;
class Node;
class ParticleSystem;

class RenderFrame {
public:
    struct Range {
        uint32_t first = 0;
        uint32_t count = 0;
    };

    // Per-instance data of an instanced draw.
    struct Instance {
        glm::mat4 model{1.0f};
        glm::vec4 normal0{1, 0, 0, 0};  // columns of the normal matrix
        glm::vec4 normal1{0, 1, 0, 0};
        glm::vec4 normal2{0, 0, 1, 0};
        glm::vec4 tint{1.0f};  // times the material colour (particles fade with it)
    };

    // Instances [firstInstance, +instanceCount) of one mesh with one material.
    struct Batch {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;  // never null (a default white material)
        uint32_t firstInstance = 0;
        uint32_t instanceCount = 0;
    };

    struct BillboardVertex {
        glm::vec3 position;
        glm::vec2 uv;
        uint32_t color;  // RGBA8
    };
    // Quads [firstQuad, +quadCount) of billboardVertices (four vertices each).
    struct BillboardBatch {
        const Image* texture = nullptr;  // null: the built-in soft dot
        bool additive = false;
        uint32_t firstQuad = 0;
        uint32_t quadCount = 0;
    };

    struct Lighting {
        bool lightOn = false;
        glm::vec3 toLight{0, 1, 0};  // unit vector towards the light
        glm::vec3 lightColor{1.0f};  // colour times intensity
        glm::vec3 ambientSky{0.6f};
        glm::vec3 ambientGround{0.4f};
        bool fog = false;
    };

    struct Shadow {
        bool enabled = false;
        glm::mat4 viewProj{1.0f};  // world to the shadow map's clip space
        float strength = 0;
        float texelWorld = 0;  // size of one shadow-map texel in world units
        int resolution = 0;
        Range casters;  // in casterBatches
        // The first settledBatches of them hold the casters that look as they did the frame
        // before; settledKey tells what those draw and where (0: none), so a renderer can
        // keep their part of the map while the key stays the same and draw the rest over it.
        uint32_t settledBatches = 0;
        uint64_t settledKey = 0;
        // The texels (x0, y0, x1, y1, x1 and y1 excluded) that the other casters can
        // darken, their filtering included: all a renderer has to redraw of that part.
        glm::ivec4 movingTexels{0};
    };

    struct View {
        const Camera* camera = nullptr;  // null for a model shown in a UI window
        glm::ivec4 viewport{0};          // x, y, width, height in framebuffer pixels
        bool scissor = false;
        glm::ivec4 scissorRect{0};
        Camera::ClearFlags clear = Camera::ClearFlags::Sky;
        glm::vec4 clearColor{0.0f};
        glm::mat4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
        glm::vec3 eye{0.0f};
        Lighting lighting;
        Shadow shadow;
        Range opaque, transparent;  // in batches
        Range billboards;           // in billboardBatches
        // World-space UI canvases this camera sees (indices into ui->world, in
        // worldUiOrder), farthest first: drawn after the transparent meshes.
        Range worldUi;
        uint32_t uiCommand = 0;     // UI models: index of their command in the draw list
    };

    struct Counts {
        uint32_t renderers = 0;  // mesh renderers drawn by some view
        uint32_t culled = 0;     // in a view's layers but outside its frustum
        uint32_t casters = 0;
        uint32_t particles = 0;
    };

    // Builds the frame for a framebuffer of the given size and the UI's draw list (may be
    // null).
    void Build(const glm::ivec2& framebufferSize, const UIDrawList* ui);

    glm::ivec2 framebufferSize{0};
    std::vector<View> sceneViews;  // by camera depth
    std::vector<View> modelViews;  // one per UI model command that has something to draw
    std::vector<uint32_t> worldUiOrder;  // per view, ranges of indices into ui->world
    std::vector<Batch> batches;
    std::vector<Batch> casterBatches;
    std::vector<Instance> instances;  // shared by batches and casterBatches
    std::vector<BillboardVertex> billboardVertices;
    std::vector<BillboardBatch> billboardBatches;
    // Framebuffer rectangles (x, y, w, h) that opaque UI covers: the scene views leave them.
    std::vector<glm::ivec4> occluders;
    const UIDrawList* ui = nullptr;
    CanvasFit uiFit;  // canvas to framebuffer
    Counts counts;

    // The framebuffer rectangle (x, y, w, h) of a canvas rectangle, rounded outwards, or
    // inwards (the whole pixels inside it).
    glm::ivec4 CanvasRectToFramebuffer(float x, float y, float w, float h,
                                       bool inwards = false) const;

    static const Material& DefaultMaterial();

private:
    struct Item {
        const Mesh* mesh;
        const Material* material;
        uint64_t key;  // opaque: material and mesh; transparent: distance
        float depth;        // eye to the bounds' centre
        float order;        // opaque drawing order, nearest first
        uint64_t look;      // shadow casters: mesh, culling and world matrix, hashed
        uint32_t instance;  // in scratchInstances_
    };
    // The opaque items of one batch: where they start in opaque_ (sorted by key).
    struct Group {
        float order;
        uint32_t first;
    };
    void BuildSceneView(const Camera& cam);
    void BuildShadow(View& view, const Camera& cam);
    void BuildModelView(const Node& model, uint32_t cmdIndex, const glm::ivec4& viewport,
                        const glm::ivec4* clip);
    void AddParticles(const ParticleSystem& ps, const glm::vec3& camRight, const glm::vec3& camUp);
    void PushItem(const Mesh* mesh, const Material* material, const glm::mat4& model,
                  const glm::vec4& tint, const glm::vec3& eye, bool withNormals);
    void FlushItems(View& view);

    std::vector<Camera*> cameras_;
    std::vector<Item> opaque_, transparent_, casterItems_;
    std::vector<Group> groups_;
    Bounds receivers_;  // world bounds of what the view being built draws
    struct CasterLook {
        uint64_t look;   // as it was last seen
        uint32_t still;  // frames since it changed (up to the settling time)
    };
    std::vector<CasterLook> casterLook_;  // per mesh renderer, in the registry's order
    std::vector<Instance> scratchInstances_;
    std::vector<MeshRenderer*> subtree_;
    std::vector<const ParticleSystem*> particleOrder_;
    std::vector<float> particleDepth_;
    std::vector<std::pair<float, uint32_t>> worldUiScratch_;
};

}  // namespace engine
