#pragma once
// The self-closing toast: a short message shown for 1.5 s (game time), then its body plays
// the "Close" animation and the window closes 0.5 s later. Tapping it starts the close at
// once. A second message while it shows only replaces the text. The message is a source
// text of the catalogue, shown in the player's language:
//
//   MsgTipWindow::ShowTip("Not enough cash");
//   MsgTipWindow::ShowTip("Get {0} Cash!", {AcNumMgr::ACNum(gain)});
#include <string>
#include <vector>

#include "base/FormatArg.h"
#include "engine/core/Routine.h"
#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class AnimatorController;
class Button;
class Text;
}  // namespace engine

class MsgTipWindow : public BaseWindowWrapper<MsgTipWindow> {
  public:
    engine::Text* txtTitle = nullptr;
    engine::AnimatorController* m_anim = nullptr;
    engine::Button* btnClose = nullptr;
    float curTime = 0.0f;
    float closeTime = 1.5f;
    engine::Node* BG = nullptr;
    engine::RoutineHandle coDelay;

    // Sets the text (the message's translation; a composite format whose "{0}" placeholders
    // are filled from args) and opens the toast.
    static void ShowTip(const std::string& title, const std::vector<base::FormatArg>& args = {});

    void OnCloseClick();
    // Seconds the body's close animation and the delayed close take.
    static constexpr float kCloseDelay = 0.5f;

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;
    void RefreshTexts() override;

  private:
    void ShowTitle();
    engine::Routine DelayClose();
    std::string title_;
    std::vector<base::FormatArg> args_;

    void StopDelay();
};
