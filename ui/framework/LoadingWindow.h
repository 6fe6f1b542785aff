#pragma once
// The loading screen: the game's title over a candy factory, a progress bar that fills over
// the loading time, and the timing rules of LoadingTimer (at least one second, three when
// no configuration arrives, never before the managers are ready). When loading completes
// the game switches to the main screen.
#include "engine/ui/Text.h"
#include "frame/LoadingTimer.h"
#include "frame/Send.h"
#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class RectTransform;
}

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

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;

  private:
    void ShowProgress(float p);
    void Animate(float t);

    engine::RectTransform* fill_ = nullptr;
    engine::Text* percent_ = nullptr;
    engine::Text* tip_ = nullptr;
    engine::Node* factory_ = nullptr;
    engine::Node* candies_ = nullptr;
    engine::Node* dots_ = nullptr;
    float barWidth_ = 0.0f;
    float shown_ = 0.0f;
    int shownPercent_ = -1;
    float animTime_ = 0.0f;
};
