#pragma once
// The countdowns of the main screen, under the manager bar: one entry for auto-collect and
// one for the speed boost, each shown while its effect runs and refreshed once a second.
#include "engine/scene/Component.h"
#include "frame/Send.h"

class CEOPanel;
class TimeProgressView;

class TimeProgressPanel : public engine::Behaviour {
  public:
    static constexpr float refreshTime = 1.0f;
    static constexpr float kGap = 16.0f;  // reference pixels below the manager bar

    TimeProgressView* autoCollectView = nullptr;
    TimeProgressView* boostView = nullptr;
    // The bar this panel sits under.
    CEOPanel* ceoPanel = nullptr;
    float curTime = 0.0f;

    void InitCtrl();
    void OnPreOpen();
    void OnOpen() {}
    void InitMsg();
    void ClearMsg();
    // Moves the panel just below the manager bar.
    void RefreshPos();
    void RefreshTime();

  protected:
    void Update() override;

  private:
    void AutoCollectOpen(const MsgArgs& args);
    void SpeedBoostOpen(const MsgArgs& args);
    void CEOUpgrade(const MsgArgs&) { RefreshPos(); }
};
