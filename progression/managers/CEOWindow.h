#pragma once
// The manager list: hiring a random manager for diamonds (the first one is free) while
// some are still to hire, and every manager in table order with its level-up. Rebuilt
// before opening and on every CEOUpgrade while open.
//
//   WindowMgr::Instance().OpenWindow("CEOWindow");
#include <vector>

#include "frame/Send.h"
#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine
class CEOView;

class CEOWindow : public BaseWindowWrapper<CEOWindow> {
  public:
    static constexpr const char* kItemTemplate = "Prefab/ui/CEOView";

    engine::Node* listParent = nullptr;
    // Entries made so far (named "item0", …); surplus ones are hidden.
    std::vector<CEOView*> viewList;
    engine::Node* hireBlock = nullptr;
    engine::Button* btnHire = nullptr;
    engine::Text* txtHireCost = nullptr;
    engine::Button* btnClose = nullptr;

    void Refresh();
    void OnHireClick();
    void OnCloseClick();

  protected:
    void InitCtrl() override;
    void OnPreOpen() override { Refresh(); }
    void RefreshTexts() override { Refresh(); }
    void InitMsg() override;
    void ClearMsg() override;

  private:
    void CEOUpgrade(const MsgArgs&) { Refresh(); }
    CEOView* ViewAt(size_t i);
};
