#pragma once
// The pop-up over the achievement window after a claim: the multiplier just won, and OK,
// which closes it and asks for an interstitial.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class AchievementCompletePanel : public engine::Behaviour {
  public:
    engine::Text* txtReward = nullptr;
    engine::Button* btnOK = nullptr;

    void InitCtrl();
    void Open(const std::string& rewardText);
    void Close();
    bool IsShown() const;
    void OnOKClick();
};
