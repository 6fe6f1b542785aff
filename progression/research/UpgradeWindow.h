#pragma once
// The research window: a tab of cash research (this world's, and the next world's shown
// locked) and a tab of diamond research, one UpgradePanel each. Prices and greyed buttons
// follow the player's cash and diamonds while it is open.
//
//   WindowMgr::Instance().OpenWindow("UpgradeWindow");
#include <map>

#include "frame/Send.h"
#include "refdata/RefEnums.h"
#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
class Node;
}  // namespace engine
class UpgradePanel;

class UpgradeWindow : public BaseWindowWrapper<UpgradeWindow> {
  public:
    // The tab shown; kept between openings.
    UpgradeType upgradeType = UpgradeType::Common;
    std::map<UpgradeType, UpgradePanel*> panels;
    std::map<UpgradeType, engine::Button*> tabButtons;
    engine::Button* btnClose = nullptr;

    // Shows only the panel of `type` (nothing happens when it is shown already).
    void ChangeUpgradeType(UpgradeType type);
    UpgradePanel* Panel(UpgradeType type) const;

    void OnCommonTabClick();
    void OnEpicTabClick();
    void OnCloseClick();

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void RefreshTexts() override;
    void InitMsg() override;
    void ClearMsg() override;

  private:
    void GoldChange(const MsgArgs&);
    void DiamondChange(const MsgArgs&);
    void ResearchRefresh(const MsgArgs&);
    // Panels shown for the selected type, tabs drawn selected or not.
    void ShowSelected();
    void HookButtons(bool add);
};
