#pragma once
// Draws a shared mesh with a shared material at its node's world pose, on its node's layer.
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), material(std::move(material)) {}
    ~MeshRenderer() override;

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;  // null: plain white lit
    bool castShadow = true;
    // A lighter mesh drawn instead of `mesh` where the renderer looks small to a scene
    // camera: its bounds span less than farBelow of the view's height. The models that UI
    // windows show always get `mesh`.
    std::shared_ptr<Mesh> farMesh;
    float farBelow = 0.0f;

    // The mesh's bounds in world space (empty without a mesh).
    Bounds worldBounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
