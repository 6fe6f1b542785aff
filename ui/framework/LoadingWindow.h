#pragma once
// The loading screen: the game's title over a candy factory, a progress bar that fills over
// the loading time, and the timing rules of LoadingTimer (at least one second, three when
// no configuration arrives, never before the managers are ready). When loading completes
// the game switches to the main screen. When reference tables could not be read
// (TableDamage), a notice names them and the switch waits for the player's "Play anyway".
#include "engine/ui/Text.h"
#include "frame/LoadingTimer.h"
#include "frame/Send.h"
#include "ui/framework/BaseWindowWrapper.h"

#include <string>

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
  public:
    LoadingTimer timer;

    float curTime() const { return timer.curTime; }
    float limitTime() const { return timer.limitTime; }
    bool complete() const { return timer.complete; }
    bool outTime() const { return timer.outTime; }
    // What the bar shows, 0..1.
    float progress() const { return shown_; }

    void OnRefreshJson(const MsgArgs& args);
    void OnLoadingProgress(const MsgArgs& args);
    void OnContinueClick();

    // The notice's text for these damaged tables ("floor, shop").
    static std::string DamageText(const std::string& tables);

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;

  private:
    void ShowProgress(float p);
    void Animate(float t);
    void ShowDamage();

    engine::RectTransform* fill_ = nullptr;
    engine::Text* percent_ = nullptr;
    engine::Text* tip_ = nullptr;
    engine::Node* factory_ = nullptr;
    engine::Node* candies_ = nullptr;
    engine::Node* dots_ = nullptr;
    engine::Node* damaged_ = nullptr;
    engine::Text* damageText_ = nullptr;
    engine::Button* continue_ = nullptr;
    size_t damageShown_ = 0;    // tables named by the notice
    bool waitingForPlayer_ = false;
    float barWidth_ = 0.0f;
    float shown_ = 0.0f;
    int shownPercent_ = -1;
    float animTime_ = 0.0f;
};
