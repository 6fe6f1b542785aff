#pragma once
// Welcome back: the cash the factories earned while the player was away, to collect as
// it is, doubled after a rewarded ad, or tripled for 50 diamonds. Every way out the player
// takes pays; a close by the game itself (the state switch of a cloud load) pays nothing.
//
//   OfflineWindow::OpenWindow(offTime);   // OfflineMgr's showWindow
#include <cstdint>

#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class OfflineWindow : public BaseWindowWrapper<OfflineWindow> {
  public:
    int diamondCost = 50;
    // The base cash reward of this opening.
    double reward = 0.0;
    engine::Button* btnClose = nullptr;
    engine::Text* txtCount = nullptr;
    engine::Button* btnAD = nullptr;
    engine::Button* btnDiamond = nullptr;
    engine::Text* txtDiamondCount = nullptr;

    // Opens with the reward for offTime seconds at the current total income; nothing
    // opens while there is no income.
    static void OpenWindow(int64_t offTime);

    // The close button: the plain reward.
    void OnCloseClick();
    void OnADClick();
    void SuccessAD();
    void OnDiamondClick();
    void Collect(int mul);

  protected:
    void InitCtrl() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

  private:
    void Close();
};
