/*
 * Recomputes a mesh's bounds and stamps each change with the next value of a process-wide atomic
 * counter; recolouring takes a new version too but leaves the bounds alone.
 */
#include "engine/render/Mesh.h"

#include <atomic>

#include "engine/render/DrawList.h"

namespace engine {
namespace {
uint64_t NextVersion() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}
}  // namespace

Mesh::Mesh() : version_(NextVersion()) {}

void Mesh::MarkChanged() {
    bounds_ = Bounds();
    for (const MeshVertex& v : vertices) bounds_.Encapsulate(v.position);
    version_ = NextVersion();
}

void Mesh::SetColor(const glm::vec4& color) {
    const uint32_t c = PackColor(color);
    for (MeshVertex& v : vertices) v.color = c;
    version_ = NextVersion();
}

}  // namespace engine
