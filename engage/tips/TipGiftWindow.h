#pragma once
// The cash gift a tip button brings: take it as it is, or watch an ad for ten times as
// much. The plain collect button only appears a moment after the window opens, so the
// ad offer is seen first.
//
//   TipGiftWindow::OpenWindow(record);   // a TipGiftInfo of the Cash kind
#include "engage/tips/TipGiftInfo.h"
#include "engine/core/Routine.h"
#include "ui/framework/TipInfoWindow.h"

class TipGiftWindow : public TipInfoWindow<TipGiftWindow, TipGiftInfo> {
  public:
    static constexpr int adMul = 10;
    // Seconds before the plain collect button shows.
    static constexpr float kOKDelay = 2.0f;

    engine::UIImage* imgRewardIcon = nullptr;
    engine::UIImage* imgCountIcon = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtCount = nullptr;
    engine::Button* btnAD = nullptr;
    engine::Text* txtMul = nullptr;
    engine::Text* txtADCount = nullptr;
    // Drawn anew each time the window opens.
    double reward = 0.0;
    engine::RoutineHandle coShowOK;

    // Keeps the record, draws the reward and opens; a record of another kind is refused.
    static void OpenWindow(TipInfo& info);

    void Refresh() override;
    void OnOKClick() override;
    void OnCloseClick() override;
    void OnADClick();
    void SuccessAD();
    // Flies coins from the ad button, pays reward x mul and closes.
    void CollectReward(float mul);

  protected:
    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    // A window closed before the collect button showed starts the wait again next time.
    void OnPreClose() override;
    void OnDestroy() override;

  private:
    engine::Routine ShowOK();
};
