#pragma once
// The one-time "do you like the game?" prompt: yes hands over to the store's rating flow,
// both answers close it.
#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
}

class RateWindow : public BaseWindowWrapper<RateWindow> {
  public:
    engine::Button* btnYes = nullptr;
    engine::Button* btnNo = nullptr;

    void OnYesClick();
    void OnNoClick();

  protected:
    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
};
