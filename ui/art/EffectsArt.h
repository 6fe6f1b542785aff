#pragma once
// Small scene effects and the flying rewards: the floor's earn pop-up
// ("Prefab/Particle/coinCount", a coin that pops up beside the anchor "Text" where the
// amount is written), the flying reward icon ("Prefab/Particle/FxFly", a UI node with the
// image "imgIcon"), the money burst over the waiting box ("Prefab/Particle/FX_money") and
// the three flying-reward balloons ("Prefab/Bonus/Bonus_1" auto-collect magnet,
// "Bonus_2" boost bolt, "Bonus_3" cash).
#include <memory>

#include "engine/scene/Node.h"

class EffectsArt {
  public:
    static constexpr const char* kEarnClip = "EarnPop";
    static constexpr float kFlyIconSize = 96.0f;  // canvas pixels

    static void Register();
    static std::unique_ptr<engine::Node> BuildEarnPopup();
    static std::unique_ptr<engine::Node> BuildFlyIcon();
    static std::unique_ptr<engine::Node> BuildMoneyBurst();
    // kind 1 auto-collect, 2 boost, 3 cash.
    static std::unique_ptr<engine::Node> BuildBonus(int kind);
};
