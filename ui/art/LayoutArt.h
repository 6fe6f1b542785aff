#pragma once
// Where things stand in the factory scene, shared by the building, floor and packing-line
// models and by the tests that check them. Units are world units; the building's origin is
// the centre of the ground floor's slab top, its local +z runs up the tower and y is up.
#include <glm/glm.hpp>

struct LayoutArt {
    // Floors: slot a (1..10) stands at local z = kFloorHeight * (a - 1), plus kUpperGap from
    // the sixth slot on.
    static constexpr float kFloorHeight = 9.0f;
    static constexpr float kUpperGap = 5.0f;
    static constexpr int kSlots = 10;
    static constexpr float SlotZ(int a) {
        return kFloorHeight * static_cast<float>(a - 1) + (a >= 6 ? kUpperGap : 0.0f);
    }

    // One floor's slab (floor-local): x from kFloorLeft to kFloorRight, z +-kFloorHalfDepth.
    static constexpr float kFloorLeft = -9.3f;
    static constexpr float kFloorRight = 5.55f;
    static constexpr float kFloorHalfDepth = 4.35f;
    static constexpr float kSlabThickness = 0.32f;

    // The cutting machine (floor-local): the candy rope lies along +x on the table and the
    // knife wheel turns in the x-y plane above the rope's end.
    static constexpr float kMachineZ = 0.9f;
    static constexpr float kTableTop = 1.55f;
    static constexpr glm::vec3 kItemPoint{-1.75f, 1.9f, kMachineZ};
    static constexpr glm::vec3 kKnifeCenter{1.2f, 3.4f, kMachineZ - 0.05f};
    static constexpr glm::vec3 kProducePoint{1.6f, 2.6f, kMachineZ - 0.15f};
    static constexpr glm::vec3 kEarnPoint{-0.6f, 5.2f, kMachineZ};
    static constexpr glm::vec3 kPanelPoint{-6.9f, 0.05f, -1.2f};

    // The chute runs down the tower along -z at x = produce point + 5.5 (where a product's
    // arc ends), then a ramp drops it into the waiting box.
    static constexpr float kChuteX = kProducePoint.x + 5.5f;
    static constexpr float kChuteHalfWidth = 1.2f;
    static constexpr float kChuteTopZ = 95.0f;
    static constexpr float kChuteTopY = 1.0f;     // belt surface at the top end
    static constexpr float kChuteFrontZ = -4.9f;  // where the ramp starts
    static constexpr float kChuteFrontY = 0.6f;
    static constexpr float kRampEndZ = -8.3f;
    static constexpr float kRampEndY = 0.1f;

    // The yard in front of the building, one step below the floors.
    static constexpr float kGroundY = -1.5f;
    static constexpr float kDeckTop = -kSlabThickness;
    static constexpr float kBuildingFrontZ = -5.0f;
    static constexpr float kBuildingBackZ = 101.0f;
    static constexpr float kBuildingLeft = -10.3f;
    static constexpr float kBuildingRight = 9.6f;
    // Neighbouring factories slide in from 75 units aside: the ground tiles at that width.
    static constexpr float kGroundWidth = 75.0f;

    // Packing line: the robot's base, the waiting box, the spot on the outgoing conveyor
    // (the robot's reach from its base in three directions) and the lid feeder.
    static constexpr float kRobotReach = 3.5f;
    static constexpr glm::vec3 kRobotBase{kChuteX - kRobotReach, kGroundY, -9.7f};
    static constexpr float kBoxPadHeight = 0.2f;
    static constexpr glm::vec3 kBoxPoint{kChuteX, kGroundY + kBoxPadHeight, -9.7f};
    static constexpr float kConveyorHeight = 0.5f;
    static constexpr glm::vec3 kLayDownPoint{kRobotBase.x - kRobotReach, kGroundY + kConveyorHeight,
                                             kRobotBase.z};
    static constexpr float kFeederHeight = 0.45f;
    static constexpr glm::vec3 kTargetPoint{kRobotBase.x, kGroundY + kFeederHeight,
                                            kRobotBase.z + kRobotReach};
    static constexpr glm::vec3 kStartPoint{kTargetPoint.x - 3.2f, kTargetPoint.y, kTargetPoint.z};
    static constexpr float kBoxStep = 5.0f;  // packed boxes move this far per cycle

    // Every gift box is this tall; lids and flowers sit on top with their origin at the bottom.
    static constexpr float kBoxHeight = 1.1f;
    static constexpr float kLidHeight = 0.34f;
    static constexpr float kFlowerHeight = 0.7f;
};
