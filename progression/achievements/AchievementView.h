#pragma once
// One goal in the achievement window: what to make, the world multiplier it gives, the
// count so far with its fill, the claim button (greyed until the target is reached) and
// the mark of a claimed goal.
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Node;
class Text;
class UIImage;
}  // namespace engine
class AchievementData;

class AchievementView : public engine::Behaviour {
  public:
    AchievementData* achData = nullptr;
    // The Index of the goal the static texts were written for (0 = none yet).
    int curIndex = 0;
    engine::Text* txtReward = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtProgress = nullptr;
    engine::UIImage* imgFill = nullptr;
    engine::Node* imgComplete = nullptr;
    engine::Button* btnClaim = nullptr;
    engine::Node* imgDisable = nullptr;

    // "Reward: Cur world profit X1.25" for a goal's multiplier.
    static std::string RewardText(const AchievementData& data);

    // Finds the controls and hooks the claim button (once, when the row is made).
    void InitCtrl();
    void Show(AchievementData& data);
    void Refresh();
    void OnClaimClick();
};
