#pragma once
// The physics scene's public face: set-up, gravity, stepping and ray casts. The world is a
// Bullet dynamics world, left-handed like the rest of the engine (+y up), with gravity
// (0, -9.81, 0). Call engine::Physics::Init() once at start-up: it steps the world in the
// loop's FixedStep phase with Time::fixedDeltaTime(), right after the components'
// FixedUpdate. (Adding the first collider or body hooks in as well, should a loop reset
// have dropped the hook.)
#include <initializer_list>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
  public:
    static void Init();

    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);

    // One step of `dt` seconds (the loop calls this; tests may too).
    static void Simulate(float dt);

    // Nearest collider hit by the ray within maxDistance whose node's layer is in layerMask
    // (bit n = layer n, for example 1 << Layers::Ray). Triggers are hit unless hitTriggers is
    // false. Colliders moved since the last step are found where they are now.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        int layerMask, RaycastHit& hit, bool hitTriggers = true);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kAllLayers);

    // Layer mask of the named layers ("Default", "UI", "Ray"); unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> layerNames);

    static constexpr int kAllLayers = ~0;
    static constexpr float kInfinity = 1e30f;

    // Objects in the world (tests and diagnostics).
    static int objectCount();
    // Destroys the world (tests); components still in the scene are forgotten.
    static void Reset();
};

}  // namespace engine
