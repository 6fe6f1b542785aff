#pragma once
// One mission card of the mission window: the kind's badge, the description with its
// target, the progress bar, the diamond reward and the claim button, covered by its lock
// until the mission is done. A claimed card slides out; the refilled one slides in.
#include <glm/glm.hpp>

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Node;
class Text;
class UIImage;
}  // namespace engine
class MissionInfo;

class MissionView : public engine::Behaviour {
  public:
    static constexpr float kSlideTime = 0.5f;
    // How far (reference pixels) a card travels: past the edge of the list.
    static constexpr float kSlideDistance = 1100.0f;

    MissionInfo* missionInfo = nullptr;
    // The card that slides ("BG"); the entry itself keeps its place in the list.
    engine::Node* card = nullptr;
    engine::UIImage* imgIcon = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::UIImage* imgFill = nullptr;
    engine::Text* txtProgress = nullptr;
    engine::Text* txtReward = nullptr;
    engine::Button* btnClaim = nullptr;
    engine::Node* imgLock = nullptr;
    engine::Tween tweener;

    // Finds the controls and hooks the claim button (once, when the entry is made).
    void InitCtrl();
    // Binds the entry to a slot and refreshes it; an empty slot hides the entry.
    void SetData(MissionInfo* info);
    void Refresh();
    bool IsAnimating() const { return tweener.IsActive(); }
    // The card leaves to the right, then `done` runs.
    void SlideOut(std::function<void()> done);
    // The card comes in from the left.
    void SlideIn();
    // Stops any slide and puts the card back in its place.
    void ResetSlide();

    void OnClaimClick();

    // The entry's text: the description with the target ({0}), or for a table mission with
    // a factory the factory ({0}) and the target ({1}).
    static std::string DescText(const MissionInfo& info);
    // The badge of a mission kind.
    static const char* IconOf(const MissionInfo& info);

  private:
    void SlideTo(glm::vec2 from, glm::vec2 to, engine::Ease ease, std::function<void()> done);
};
