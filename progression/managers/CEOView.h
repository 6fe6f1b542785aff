#pragma once
// One manager in the manager list: face, level, name and skills, the level-up price button
// (hired managers below the top level), the top-level mark, and the lock over a manager not
// hired yet.
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Node;
class Text;
class UIImage;
}  // namespace engine
class CEOInfo;

class CEOView : public engine::Behaviour {
  public:
    CEOInfo* ceoInfo = nullptr;
    engine::UIImage* imgIcon = nullptr;
    engine::Text* txtLv = nullptr;
    engine::Text* txtName = nullptr;
    engine::Text* txtSkill = nullptr;
    engine::Button* btnUpgrade = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Node* imgMax = nullptr;
    engine::Node* imgLock = nullptr;

    // Finds the controls and hooks the level-up button (once, when the entry is made).
    void InitCtrl();
    void Show(CEOInfo& info);
    void Refresh();
    void OnUpgradeClick();
};
