#include "engine/render/RenderRegistry.h"

#include <algorithm>

namespace engine {
namespace {

template <typename T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Order does not matter for meshes and particles (the renderer sorts them): swap with the
// last one, so pooled objects that blink on and off cost O(1) after the search.
template <typename T>
void RemoveUnordered(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

template <typename T>
void RemoveOrdered(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

RenderRegistry& RenderRegistry::Get() {
    // Never destroyed: components still unregister while the scene is torn down at exit,
    // after function statics made later than the scene are gone.
    static RenderRegistry* registry = new RenderRegistry();
    return *registry;
}

void RenderRegistry::Add(MeshRenderer* r) {
    AddOnce(meshRenderers_, r);
}
void RenderRegistry::Remove(MeshRenderer* r) {
    RemoveUnordered(meshRenderers_, r);
}
void RenderRegistry::Add(Camera* c) {
    AddOnce(cameras_, c);
}
void RenderRegistry::Remove(Camera* c) {
    RemoveOrdered(cameras_, c);
}
void RenderRegistry::Add(Light* l) {
    AddOnce(lights_, l);
}
void RenderRegistry::Remove(Light* l) {
    RemoveOrdered(lights_, l);
}
void RenderRegistry::Add(ParticleSystem* p) {
    AddOnce(particles_, p);
}
void RenderRegistry::Remove(ParticleSystem* p) {
    RemoveUnordered(particles_, p);
}

}  // namespace engine
