/*
 * Looks up the prompt's two buttons, ties them to their handlers and closes the window on either
 * answer. InitCtrl has to come before InitMsg, which skips a button that was not found.
 */
#include "engage/RateWindow.h"

#include "engage/RateMgr.h"
#include "engine/ui/Button.h"
#include "ui/settings/SoundMgr.h"

void RateWindow::InitCtrl() {
    btnYes = Ctrl<engine::Button>("Root/BG/btnYes");
    btnNo = Ctrl<engine::Button>("Root/BG/btnNo");
}

void RateWindow::InitMsg() {
    if (btnYes) btnYes->onClick.AddListener(this, &RateWindow::OnYesClick);
    if (btnNo) btnNo->onClick.AddListener(this, &RateWindow::OnNoClick);
}

// Mirrors InitMsg; a listener added there needs its removal here.
void RateWindow::ClearMsg() {
    if (btnYes) btnYes->onClick.RemoveListener(this, &RateWindow::OnYesClick);
    if (btnNo) btnNo->onClick.RemoveListener(this, &RateWindow::OnNoClick);
}

void RateWindow::OnYesClick() {
    SoundMgr::Instance().PlaySound("click");
    RateMgr::Instance().ShowRate();
    WindowMgr::Instance().CloseWindow<RateWindow>();
}

void RateWindow::OnNoClick() {
    SoundMgr::Instance().PlaySound("click");
    WindowMgr::Instance().CloseWindow<RateWindow>();
}
