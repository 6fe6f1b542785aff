#pragma once
// A floor's earn pop-up ("+12K", with the boost multiplier under it while one runs): shown
// for two seconds, then parked on its floor for the next earning. The text is rebuilt
// only when the amount changes.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class AnimatorController;
class Text;
}  // namespace engine
class FloorView;

class FxEarnProxy : public engine::Behaviour {
  public:
    engine::AnimatorController* animEarn = nullptr;
    engine::Text* txtEarn = nullptr;
    FloorView* floorView = nullptr;
    bool canUse = true;
    double lastShow = 0.0;
    float curTime = 0.0f;
    float waitTime = 2.0f;

    void Init(FloorView* _floorView);
    void Use(double gain);
    // Forgets its floor and goes back to the pool.
    void Recycle();

    // "+" and the rounded amount, then "\nx" and the total boost multiplier above 1.
    static std::string EarnText(double gain, float totalMul);

  protected:
    void Update() override;
};
