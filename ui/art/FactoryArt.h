#pragma once
// Factory buildings ("Prefab/Factory/<MapName>"): the tower's deck with ten floor slots, the
// chute down its right side into the packing yard, the walls, roof and grounds, in the
// colours of the building's world. Children the factory view looks up: "FactoryUI",
// "Floors", "Colliders/Recycle", "CurBoxPoint", "Pack", and under "Env" the chute belts
// "track_Long_Chute" and "track_Long_Ramp".
#include <memory>
#include <string>

#include "engine/scene/Node.h"

class FactoryArt {
  public:
    // A building for the template name; world and number (1..5) pick its colours
    // ("Factory_2_3" is world 2, factory 3; other names get world 1's colours).
    static std::unique_ptr<engine::Node> BuildFactory(const std::string& name, int world,
                                                      int number);
    static void Register(const std::string& name, int world, int number);
};
