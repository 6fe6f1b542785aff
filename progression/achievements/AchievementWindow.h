#pragma once
// The achievement window: the current world's goals in a scroll list that recycles its
// rows, the claim of a reached goal and the pop-up that follows it. Counts keep moving
// while it is open, so the rows in view are refreshed a few times a second.
//
//   WindowMgr::Instance().OpenWindow("AchievementWindow");
#include <vector>

#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
class Node;
class RecyclingList;
class ScrollRect;
}  // namespace engine
class AchievementCompletePanel;
class AchievementData;
class AchievementView;

class AchievementWindow : public BaseWindowWrapper<AchievementWindow> {
  public:
    static constexpr const char* kRowTemplate = "Prefab/ui/AchievementView";
    static constexpr float kRowHeight = 310.0f;
    static constexpr float kRowSpacing = 18.0f;
    // Seconds between two refreshes of the rows in view.
    static constexpr float kRefreshInterval = 0.25f;

    engine::ScrollRect* scroll = nullptr;
    engine::RecyclingList* list = nullptr;
    // The current world's goals, fetched before every opening.
    std::vector<AchievementData*> dataList;
    // Every row made so far (named "item0", …).
    std::vector<AchievementView*> views;
    AchievementCompletePanel* completePanel = nullptr;
    engine::Node* emptyHint = nullptr;
    engine::Button* btnClose = nullptr;

    void RefreshRows();
    // The pop-up for a goal just claimed.
    void ShowComplete(const AchievementData& data);
    // The row showing entry `index`, or nullptr when it is not in view.
    AchievementView* ViewOf(int index) const;
    void OnCloseClick();

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void RefreshTexts() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;

  private:
    float sinceRefresh_ = 0.0f;
};
