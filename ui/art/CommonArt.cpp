/*
 * Builds meshes and materials on first use, keeps them for the rest of the process and hangs them
 * on nodes. Callers receive the shared object itself, so a change to a returned mesh or material
 * shows on every part that uses it. Part gets its node from Anchor and then adds the renderer.
 */
#include "ui/art/CommonArt.h"

#include <unordered_map>

#include "engine/render/MeshRenderer.h"

using engine::Material;
using engine::Node;

namespace {
std::unordered_map<std::string, std::shared_ptr<engine::Mesh>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<engine::Mesh>> cache;
    return cache;
}

// The specular argument ends up in the material's gloss.
std::shared_ptr<Material> MakeMaterial(const char* name, float specular) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->gloss = specular;
    return m;
}
}  // namespace

std::shared_ptr<engine::Mesh> CommonArt::Mesh(const std::string& key, const BuildFn& build) {
    auto& cache = Cache();
    // Only the key decides. On a hit, build isn't run, so two different shapes under one key would
    // both give the first.
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    engine::MeshBuilder b;
    build(b);
    auto mesh = b.BuildShared();
    mesh->name = key;
    // Stored only after building, so a builder that throws leaves no entry behind.
    cache.emplace(key, mesh);
    return mesh;
}

size_t CommonArt::CachedMeshCount() {
    return Cache().size();
}

std::shared_ptr<Material> CommonArt::Candy() {
    static const auto m = MakeMaterial("Candy", 0.55f);
    return m;
}

std::shared_ptr<Material> CommonArt::Paint() {
    static const auto m = MakeMaterial("Paint", 0.18f);
    return m;
}

std::shared_ptr<Material> CommonArt::Matte() {
    static const auto m = MakeMaterial("Matte", 0.0f);
    return m;
}

std::shared_ptr<Material> CommonArt::Thin() {
    // The lambda finishes the material before the static is set, so the extra setting is made once
    // and no caller sees it without.
    static const auto m = [] {
        auto t = MakeMaterial("Thin", 0.2f);
        t->doubleSided = true;
        return t;
    }();
    return m;
}

std::shared_ptr<Material> CommonArt::Glow() {
    static const auto m = [] {
        auto t = MakeMaterial("Glow", 0.3f);
        t->emissive = glm::vec3(0.28f, 0.25f, 0.18f);
        return t;
    }();
    return m;
}

std::shared_ptr<Material> CommonArt::Backdrop() {
    static const auto m = [] {
        auto t = MakeMaterial("Backdrop", 0.0f);
        t->unlit = true;
        return t;
    }();
    return m;
}

Node* CommonArt::Part(Node* parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                      std::shared_ptr<Material> material, const glm::vec3& pos,
                      const glm::vec3& euler, bool castShadow) {
    Node* n = Anchor(parent, std::move(name), pos, euler);
    auto* mr = n->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    mr->castShadow = castShadow;
    return n;
}

Node* CommonArt::Anchor(Node* parent, std::string name, const glm::vec3& pos,
                        const glm::vec3& euler) {
    // The node is created without a parent, and Adopt then places it under the given one, which
    // must not be null.
    Node* n = parent->Adopt(Node::CreateDetached(std::move(name)));
    n->SetLocalPosition(pos);
    // With zero angles the node keeps the rotation it was created with.
    if (euler != glm::vec3(0)) n->SetLocalEulerAngles(euler);
    return n;
}

glm::vec4 CommonArt::Mix(const glm::vec4& a, const glm::vec4& b, float t) {
    // Alpha is mixed as well, and t isn't clamped: 0.25 gives three quarters of a and one quarter
    // of b, while values outside 0 to 1 overshoot.
    return glm::mix(a, b, t);
}
