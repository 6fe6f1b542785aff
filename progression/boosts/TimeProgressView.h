#pragma once
// One countdown entry of the main screen: the icon of a running factory effect and the
// minutes and seconds it has left.
#include "engine/scene/Component.h"
#include "progression/boosts/FlyRewardType.h"

namespace engine {
class Text;
}

class TimeProgressView : public engine::Behaviour {
  public:
    FlyRewardType type = FlyRewardType::Boost;
    engine::Text* txtTime = nullptr;

    // Finds the label ("Text").
    void InitCtrl(FlyRewardType _type);
    // The seconds left of the effect, as "mm:ss".
    void RefreshTime();
};
