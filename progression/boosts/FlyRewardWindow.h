#pragma once
// The reward the flying balloon carried: free cash, a speed boost or auto-collect, each
// granted after a rewarded ad. Closing without watching grants nothing.
//
//   FlyRewardWindow::OpenWindow(FlyRewardType::Coin, 1500.0);
#include <string>

#include "engage/ADType.h"
#include "progression/boosts/FlyRewardType.h"
#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

class FlyRewardWindow : public BaseWindowWrapper<FlyRewardWindow> {
  public:
    // The fixed look of one kind of reward.
    struct Look {
        const char* title;
        const char* desc;  // "" for none
        const char* icon;
        ADType adType;
    };
    static const Look& LookOf(FlyRewardType type);

    FlyRewardType curType = FlyRewardType::Coin;
    double reward = 0.0;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::UIImage* imgIcon = nullptr;
    engine::Text* txtCount = nullptr;
    engine::Button* btnCollect = nullptr;
    engine::Button* btnBoost = nullptr;
    engine::Button* btnAutoCollect = nullptr;
    engine::Button* btnClose = nullptr;

    static void OpenWindow(FlyRewardType type, double reward);

    void OnADClick();
    void SuccessAD();
    void OnCloseClick();

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void RefreshTexts() override { OnPreOpen(); }
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
};
