#pragma once
// One hired manager up close, opened from the manager bar: face, name, story, skills and
// the diamond level-up ("Max" once the top level is reached).
//
//   CEOUpgradeWindow::OpenWindow(*CEOMgr::Instance().GetInfo(1));
#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
class Node;
class Text;
class UIImage;
}  // namespace engine
class CEOInfo;

class CEOUpgradeWindow : public BaseWindowWrapper<CEOUpgradeWindow> {
  public:
    CEOInfo* ceoInfo = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::UIImage* imgIcon = nullptr;
    engine::Text* txtLv = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtSkill = nullptr;
    engine::Node* imgPriceIcon = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Button* btnUpgrade = nullptr;
    engine::Button* btnClose = nullptr;

    // Registers the window and routes the manager bar's icons to it.
    static void Install();
    static void OpenWindow(CEOInfo& info);

    void Refresh();
    void OnUpgradeClick();
    void OnCloseClick();

  protected:
    void InitCtrl() override;
    void OnPreOpen() override { Refresh(); }
    void RefreshTexts() override { Refresh(); }
    void InitMsg() override;
    void ClearMsg() override;
};
