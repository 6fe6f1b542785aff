#pragma once
// Production floors ("Prefab/Floor/Floor_Candy1_{n}" for n = 1..20 and
// "Prefab/Floor/Floor_Candy{k}_1" for the other floor sets): a tiled slab with the anchors
// the floor view looks up, and under "Road" one cutting machine per star step ("level_1" ..
// "level_5"), each with its knife wheel ("<level>/Machine/KnifeHead/knife") holding seven
// blades "knife_1" .. "knife_7", of which the first `level` are out and spaced evenly.
#include <memory>
#include <string>

#include "engine/scene/Node.h"

class FloorArt {
  public:
    static constexpr int kSteps = 5;
    static constexpr int kBlades = 7;
    static constexpr int kFloorSet1Variants = 20;  // products 1..10 of family 1, then family 2
    static constexpr int kFloorSets = 6;

    static void Register();

    // Floor set 1: variant 1..20. Other sets: set 2..6, variant 1.
    static std::string FloorName(int set, int variant);
    static std::unique_ptr<engine::Node> BuildFloor(int set, int variant);
    // One star step's machine alone (the floor's "Road/level_<step>").
    static std::unique_ptr<engine::Node> BuildStepModel(int step);
};
