#pragma once
// The farm's upgrade dialog, for both kinds of farm building: a production area (buy it, then
// level it up with diamonds; closing after level-ups showers cash icons from its collect
// button) and a manager building (hire the manager, then level them up). It belongs to the
// farm: leaving the farm closes it.
//
//     FarmUpgradeWindow::OpenAnimasWindow(itemView, itemView->farmItemInfo);
//     FarmUpgradeWindow::OpenBuildingWindow(ceoInfo, [view] { view->SuccessUpgrade(); });
#include <functional>

#include "farm/FarmUpgradeType.h"
#include "frame/Send.h"
#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine
class CEOInfo;
class FarmItemInfo;
class FarmItemView;

class FarmUpgradeWindow : public BaseWindowWrapper<FarmUpgradeWindow> {
  public:
    engine::Button* btnClose = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::UIImage* imgIcon = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtSkillDesc = nullptr;
    engine::Button* btnHire = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Text* txtLv = nullptr;
    CEOInfo* ceoInfo = nullptr;
    std::function<void()> upgradeAction;
    FarmUpgradeType upgradeType = FarmUpgradeType::Building;
    FarmItemView* itemView = nullptr;
    FarmItemInfo* itemInfo = nullptr;
    // Area level-ups bought while the window is open (the purchase itself not counted).
    int lvCount = 0;

    static void OpenBuildingWindow(CEOInfo* _info, std::function<void()> _action);
    static void OpenAnimasWindow(FarmItemView* _view, FarmItemInfo* _info);

    void Refresh();
    void RefreshAnimal();
    void RefreshBuilding();
    void OnHireClick();
    void OnCloseClick();
    // [bool isFarm]: leaving the farm closes the dialog, so that it never stays over the
    // factory with its buy button live.
    void OnShowFarm(const MsgArgs& args);

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void RefreshTexts() override { Refresh(); }
    void InitMsg() override;
    void ClearMsg() override;
    void OnClose() override;

  private:
    void SetIcon(const std::string& sprite);
    void SetShown(engine::Button* b, bool shown) const;
};
