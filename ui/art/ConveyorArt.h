#pragma once
// Conveyor belts: a belt bed with side rails and end rollers, and a row of slats that an
// animation controller slides along the belt in a seamless loop (its speed is the belt's
// speed). Used for the chute down the tower and the outgoing line of packed boxes.
#include <glm/glm.hpp>

#include <memory>
#include <string>

#include "engine/scene/Node.h"

class ConveyorArt {
  public:
    struct Belt {
        std::string name;
        float length = 10;      // along the node's local +z, from z = 0
        float width = 2;        // across x, centred
        float slatSpacing = 1;  // slats move towards -z by this much per loop
        float loopSeconds = 0.2f;
        glm::vec4 bed{0.48f, 0.29f, 0.23f, 1};  // chocolate
        glm::vec4 slat{1, 0.96f, 0.9f, 1};
        glm::vec4 frame{1, 0.7f, 0.78f, 1};
        bool rails = true;
    };

    // The belt's node, its top surface at local y = 0; the slats move along -z at
    // slatSpacing / loopSeconds units per second at controller speed 1.
    static std::unique_ptr<engine::Node> BuildBelt(const Belt& belt);
    // The name of the looping clip on every belt.
    static constexpr const char* kLoopClip = "track_Long_Loop";
};
