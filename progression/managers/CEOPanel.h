#pragma once
// The manager bar of the main screen: its own button into the manager list, and one icon
// per hired manager in table order, rebuilt before opening and on every CEOUpgrade.
#include <vector>

#include "engine/scene/Component.h"
#include "frame/Send.h"

namespace engine {
class Button;
class GridLayoutGroup;
class Node;
}  // namespace engine
class CEOPanelBtnView;

class CEOPanel : public engine::Behaviour {
  public:
    static constexpr const char* kItemTemplate = "Prefab/ui/CEOPanelBtn";
    // The bar button's label hangs this far below the button.
    static constexpr float kLabelHeight = 40.0f;

    engine::Button* btnCEO = nullptr;
    engine::Node* listParent = nullptr;
    engine::GridLayoutGroup* grid = nullptr;
    std::vector<CEOPanelBtnView*> viewList;
    // Icons shown now.
    int activeCount = 0;

    void InitCtrl();
    void OnPreOpen() { Refresh(); }
    void OnOpen() {}
    void InitMsg();
    void ClearMsg();
    void Refresh();
    // The bar's lower edge (anchored y, reference pixels): the countdowns sit below it.
    float Bottom() const;
    void OnCEOClick();

  private:
    void CEOUpgrade(const MsgArgs&) { Refresh(); }
    CEOPanelBtnView* ViewAt(size_t i);
};
