/*
 * Keeps the renderer in RenderRegistry from enable until disable or destruction, as a raw pointer,
 * and works out its world bounds afresh on each call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

MeshRenderer::~MeshRenderer() {
    RenderRegistry::Get().Remove(this);
}

void MeshRenderer::OnEnable() {
    RenderRegistry::Get().Add(this);
}

void MeshRenderer::OnDisable() {
    RenderRegistry::Get().Remove(this);
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh || !node()) return Bounds();
    return mesh->bounds().Transformed(node()->localToWorld());
}

}  // namespace engine
