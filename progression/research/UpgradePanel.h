#pragma once
// One tab of the research window: the upgrades of one type in a scroll list that recycles
// its rows (row i shows entry i of the type's listing).
#include <vector>

#include "engine/scene/Component.h"
#include "refdata/RefEnums.h"

namespace engine {
class Node;
class RecyclingList;
class ScrollRect;
}  // namespace engine
class UpgradeInfo;
class UpgradeView;

class UpgradePanel : public engine::Behaviour {
  public:
    static constexpr const char* kRowTemplate = "Prefab/ui/UpgradeView";
    static constexpr float kRowHeight = 330.0f;
    static constexpr float kRowSpacing = 18.0f;

    UpgradeType upgradeType = UpgradeType::Common;
    engine::ScrollRect* scroll = nullptr;
    engine::RecyclingList* list = nullptr;
    // The listing shown, fetched before every opening.
    std::vector<UpgradeInfo*> infoList;
    // Every row made so far, in the order they were made (rows are named "item0", …).
    std::vector<UpgradeView*> views;

    void InitCtrl(UpgradeType type);
    void Show(bool show);
    // Fetches the type's listing and fills the list from its top.
    void RefreshList();
    // Rebinds the rows on screen (prices, levels and affordability changed).
    void RefreshRows();
    // Every row written again in the language now in use.
    void RefreshTexts();
    // The row showing entry `index`, or nullptr when it is not in view.
    UpgradeView* ViewOf(int index) const;

  private:
    void OnBind(engine::Node* row, int index);
};
