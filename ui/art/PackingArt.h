#pragma once
// The packing line at the foot of the tower: gift boxes "Prefab/Box/box_{1..5}" with their
// fitted lid, flower and product slots, the loose lids and flowers the robot carries
// ("Prefab/Box/gift_box_lid_{id}", "Prefab/Box/flower_{id}"), and the building's "Pack"
// subtree: the robot arm "robotHand/robotHand_1" whose packing clip fires the six
// "AnimatorState" events, the lid feeder from "StartPoint" to "TargetPoint" and the
// outgoing conveyor "track_Long".
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

class PackingArt {
  public:
    static constexpr int kBoxes = 5;
    // The arm's clip: started by the trigger "Pack", six events "AnimatorState" with the
    // state number as their int parameter, in the order of the robot's states.
    static constexpr const char* kPackState = "Pack";
    static constexpr const char* kPackTrigger = "Pack";
    static constexpr const char* kEventFunction = "AnimatorState";
    static constexpr float kArmSpeed = 2.0f;  // the speed the packing line plays the arm at
    // The arm's carry point, below robotHand_1.
    static constexpr const char* kCarryPath = "Turret/Lift/Wrist/boxParent";

    static void Register();

    static int SlotCount(int boxID);
    static std::unique_ptr<engine::Node> BuildBox(int boxID);
    static std::unique_ptr<engine::Node> BuildLid(int boxID);
    static std::unique_ptr<engine::Node> BuildFlower(int boxID);
    // "CurBoxPoint" and "Pack" with everything below them, for a building's root.
    static void AddPackingLine(engine::Node* building);
    // The yard's fixed dressing (box pad, lid dispenser) for the building's "Env".
    static void AddYardDressing(engine::Node* env);

    // Where the arm's carry point is at each packing event, in robotHand_1's space.
    static std::vector<glm::vec3> EventCarryPoints();
};
