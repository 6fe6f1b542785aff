#pragma once
// Portals to the next world ("Prefab/Portal/Portal_{world index}"): a candy island with a
// swirling ring, seen through the portal's own camera (the factory camera is off while a
// portal shows). The stage sits far below the factories so that camera sees nothing else.
#include <glm/glm.hpp>

#include <memory>

#include "engine/scene/Node.h"

class PortalArt {
  public:
    // The portal's stage, relative to the template's root.
    static constexpr glm::vec3 kStageOffset{0.0f, -400.0f, 0.0f};
    static constexpr const char* kSwirlClip = "PortalSwirl";

    // order: 0 for the first world in the world table, 1 for the next... (picks colours).
    static void Register(int worldIndex, int order);
    static std::unique_ptr<engine::Node> BuildPortal(int worldIndex, int order);
};
