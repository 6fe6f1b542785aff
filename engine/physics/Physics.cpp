/*
 * Forwards the static physics calls to the single PhysicsWorld. Set-up, gravity and stepping go
 * through Get, which creates the world on demand, while ray casts and the object count use TryGet
 * and answer false or 0 when there is none.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {

void Physics::Init() {
    PhysicsWorld::Get();
    PhysicsWorld::Hook();
}

glm::vec3 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}

void Physics::SetGravity(const glm::vec3& g) {
    PhysicsWorld::Get().SetGravity(g);
}

void Physics::Simulate(float dt) {
    PhysicsWorld::Get().Step(dt);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      int layerMask, RaycastHit& hit, bool hitTriggers) {
    PhysicsWorld* w = PhysicsWorld::TryGet();
    return w && w->Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask) {
    return Raycast(origin, direction, maxDistance, layerMask, hit, true);
}

int Physics::GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (std::string_view name : layerNames) {
        const int layer = Layers::NameToLayer(name);
        // A name on layer 2 adds 4 to the mask. Layers 0 to 30 are the bits that keep an int
        // positive; a result outside them adds nothing.
        if (layer >= 0 && layer < 31) mask |= 1 << layer;
    }
    return mask;
}

int Physics::objectCount() {
    PhysicsWorld* w = PhysicsWorld::TryGet();
    return w ? w->objectCount() : 0;
}

void Physics::Reset() {
    PhysicsWorld::Reset();
}

}  // namespace engine
