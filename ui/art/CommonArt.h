#pragma once
// Shared pieces of the procedural scene art: the mesh cache (every mesh is built once and
// shared by all copies of a template), the few materials the models use, and helpers that
// hang parts and anchors on a template tree.
#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Palette.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class CommonArt {
  public:
    using BuildFn = std::function<void(engine::MeshBuilder&)>;

    // The mesh cached under key, built by `build` on first use.
    static std::shared_ptr<engine::Mesh> Mesh(const std::string& key, const BuildFn& build);
    // Small things the scene shows by the dozen (sweets, coins) get a far cut: drawn where
    // they span less than this share of the view's height (a few dozen pixels).
    static constexpr float kFarBelow = 0.08f;
    static size_t CachedMeshCount();

    // Candy surfaces: a strong soft highlight.
    static std::shared_ptr<engine::Material> Candy();
    // Painted walls, floors and machines: a faint highlight.
    static std::shared_ptr<engine::Material> Paint();
    // Grass and ground: no highlight.
    static std::shared_ptr<engine::Material> Matte();
    // Thin parts seen from both sides (petals, ribbons, blades).
    static std::shared_ptr<engine::Material> Thin();
    // Lamps and signs that glow a little.
    static std::shared_ptr<engine::Material> Glow();
    // Large surfaces mostly hidden under others (the tower's deck): vertex colours as they
    // are, no lighting, so the pixels a floor covers again cost little.
    static std::shared_ptr<engine::Material> Backdrop();

    // A child node drawing `mesh`; castShadow false for flat parts that hug the ground.
    static engine::Node* Part(engine::Node* parent, std::string name,
                              std::shared_ptr<engine::Mesh> mesh,
                              std::shared_ptr<engine::Material> material = Paint(),
                              const glm::vec3& pos = glm::vec3(0),
                              const glm::vec3& euler = glm::vec3(0), bool castShadow = true);
    // An empty child node (an anchor the game code looks up by name).
    static engine::Node* Anchor(engine::Node* parent, std::string name,
                                const glm::vec3& pos = glm::vec3(0),
                                const glm::vec3& euler = glm::vec3(0));

    // Colour with a second colour mixed in (t = 0 gives a).
    static glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t);
};
