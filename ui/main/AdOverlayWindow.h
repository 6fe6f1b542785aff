#pragma once
// The on-screen ad of the local ad bundle: a full-screen overlay with the placement, a
// countdown bar and a close control. It follows the bundle: opens when an ad starts
// playing, closes when the ad has ended. Closing before the countdown has run out
// abandons the ad (no reward); the bundle pays only a finished ad.
//
//   AdOverlayWindow::Install();   // once per run, after the window framework is up
#include <string_view>

#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

class AdOverlayWindow : public BaseWindowWrapper<AdOverlayWindow> {
  public:
    engine::Text* txtTitle = nullptr;
    engine::Text* txtPlacement = nullptr;
    engine::Text* txtCountdown = nullptr;
    engine::UIImage* imgFill = nullptr;
    engine::Node* imgCandy = nullptr;
    engine::Button* btnClose = nullptr;

    // Listens to the ad bundle of this run.
    static void Install();
    // Opens or closes the overlay to match the bundle.
    static void Sync();

    // The close control (and Escape): abandons an unfinished ad, ends a finished one.
    void OnCloseClick();
    // Any other close waits while an ad plays.
    void CloseWindow() override;
    // The countdown line for the seconds left ("Reward in 5"), or the finished line.
    static std::string CountdownText(float remaining, bool finished, bool rewarded);
    // What a rewarded video of a placement (an ADType name) gives, as a source text; "" for
    // a placement the game does not know.
    static const char* RewardText(std::string_view placement);

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void RefreshTexts() override { OnPreOpen(); }
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;

  private:
    void Refresh();
    float length_ = 1.0f;
    float spin_ = 0.0f;
};
