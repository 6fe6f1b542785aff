#pragma once
// The prestige window of a level-25 floor: the stage it is at, the next stage with its
// medal and the income bonus that stage brings. Prestiging costs one rewarded ad.
//
//   ResetFloorWindow::OpenWindow(floorInfo, [] { /* the floor was prestiged */ });
#include <functional>

#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine
class FloorInfo;

class ResetFloorWindow : public BaseWindowWrapper<ResetFloorWindow> {
public:
    engine::Text* txtCurStage = nullptr;
    engine::Text* txtNextStage = nullptr;
    engine::Text* txtProfit = nullptr;
    engine::UIImage* imgIcon = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Button* btnReset = nullptr;
    engine::Node* imgAD = nullptr;
    FloorInfo* floorInfo = nullptr;
    std::function<void()> action;  // after a prestige

    static void OpenWindow(FloorInfo* floorInfo, std::function<void()> action);

    void Refresh();
    void OnResetClick();
    void SuccessAD();
    void OnCloseClick();

protected:
    void InitCtrl() override;
    void OnPreOpen() override { Refresh(); }
    void RefreshTexts() override { Refresh(); }
    void InitMsg() override;
    void ClearMsg() override;
};
