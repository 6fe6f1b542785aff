#pragma once
// One row of the research window: the upgrade's icon, name and one-level bonus, its level
// and fill, the bonus it gives now, the price button (greyed while unaffordable), the free
// level by rewarded ad on cash rows, the completion mark and the lock of a later world.
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Node;
class Text;
class UIImage;
}  // namespace engine
class UpgradeInfo;

class UpgradeView : public engine::Behaviour {
  public:
    UpgradeInfo* upgradeInfo = nullptr;
    // The Index of the row the static texts were written for (0 = none yet).
    int curIndex = 0;
    // The answer of CanUpgrade() at the last refresh: a press acts on what the player saw.
    bool canUpgrade = false;

    engine::UIImage* imgIcon = nullptr;
    engine::Text* txtName = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtLv = nullptr;
    engine::UIImage* imgFill = nullptr;
    engine::Text* txtProfit = nullptr;
    engine::Button* btnUpgrade = nullptr;
    engine::UIImage* imgPriceIcon = nullptr;
    engine::Text* txtPrice = nullptr;
    engine::Node* imgDisable = nullptr;
    engine::Node* imgComplete = nullptr;
    engine::Button* btnFree = nullptr;
    engine::Text* txtFree = nullptr;
    engine::Node* imgLock = nullptr;

    // Finds the controls and hooks the two buttons (once, when the row is made; the buttons
    // live and die with the row).
    void InitCtrl();
    // Binds the row to an upgrade and refreshes it.
    void Show(UpgradeInfo& info);
    void Refresh();

    void OnUpgradeClick();
    void OnFreeClick();
};
