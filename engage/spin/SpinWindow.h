#pragma once
// The prize wheel: every spin is paid for by a rewarded ad. The prize is drawn by weight
// before the wheel turns; the wheel makes three turns in 3 s and stops with that prize
// under the pointer, then pays it. While it turns, both buttons do nothing.
#include <vector>

#include "engage/spin/SpinView.h"
#include "engine/tween/Tween.h"
#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class SpinWindow : public BaseWindowWrapper<SpinWindow> {
  public:
    static constexpr float kSpinTime = 3.0f;
    // Whole turns before the wheel settles, in degrees.
    static constexpr float kExtraTurns = 1080.0f;

    engine::Button* btnClose = nullptr;
    engine::Button* btnSpin = nullptr;
    // The turning wheel ("Root/BG/spinBg"); one segment per child.
    engine::Node* spinParent = nullptr;
    std::vector<SpinView> viewList;
    // The running wheel animation (named apart from the window's own open/close tween).
    engine::Tween spinTweener;
    // The row drawn for the spin in progress.
    int spinIndex = 0;

    bool IsSpinning() const { return spinTweener.IsActive(); }
    // Lays the table's rows onto the segments.
    void RefreshList();

    void OnSpinClick();
    void SuccessAD();
    void StartSpin();
    void OnCloseClick();
    // Ignored while the wheel turns (the close button, Escape and a tap outside all come
    // here).
    void CloseWindow() override;

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

  private:
    void OnSpinEnd(int idx);
};
