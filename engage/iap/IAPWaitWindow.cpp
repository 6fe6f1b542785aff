/*
 * Each opening resets the window to a waiting state and starts a timed routine for the "Close"
 * button, while bus messages for purchases, restores and cloud saves all end in ShowResult. That
 * stores the outcome in isSuccess, and the callback hears of it only when the player presses the
 * button. The delay handle is shared by opening, answering and closing, so each of them stops the
 * old routine first. Texts are kept untranslated so that RefreshTexts can translate them again.
 */
#include "engage/iap/IAPWaitWindow.h"

#include "base/Translations.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/CoDelegator.h"
#include "ui/settings/SoundMgr.h"

void IAPWaitWindow::ShowWindow(std::function<void(bool)> _callback) {
    // Stored before the window opens, replacing any earlier callback; an empty one also replaces
    // it, so a previous caller is not called for this request.
    if (IAPWaitWindow* win = Instance()) win->callback = std::move(_callback);
    WindowMgr::Instance().OpenWindow<IAPWaitWindow>();
}

void IAPWaitWindow::InitCtrl() {
    txtDesc = Ctrl<engine::Text>("BG/txtDesc");
    btnClose = Ctrl<engine::Button>("BG/btnClose");
    txtClose = Ctrl<engine::Text>("BG/btnClose/Text");
    spinner = node()->Find("BG/spinner");
}

void IAPWaitWindow::OnPreOpen() {
    // With false as the starting value, pressing "Close" before an answer reports failure to the
    // callback.
    isSuccess = false;
    if (btnClose) btnClose->node()->SetActive(false);
    // Set here rather than when the open animation ends: the store may answer sooner.
    ShowDesc(base::MsgId("Waiting..."));
    if (spinner) spinner->SetActive(true);
    // Must come before the new routine is stored: overwriting the handle would leave the earlier
    // routine running, and it would show the button too soon.
    StopDelay();
    delay_ = CoDelegator::Instance().Coroutine(DelayShowClose());
}

engine::Routine IAPWaitWindow::DelayShowClose() {
    // Counts real time, so a paused or slowed game still gets its button.
    co_await engine::WaitForSecondsRealtime{kCloseDelay};
    // Forgets the handle while the routine finishes, so a later StopDelay has nothing to stop.
    delay_ = {};
    ShowCloseButton(base::MsgId("Close"));
}

void IAPWaitWindow::StopDelay() {
    if (!delay_) return;
    // The delegator may already be gone when the window closes during shutdown; the handle is
    // cleared either way.
    if (CoDelegator::HasInstance()) CoDelegator::Instance().StopCoroutineEx(delay_);
    delay_ = {};
}

void IAPWaitWindow::InitMsg() {
    if (btnClose) btnClose->onClick.AddListener(this, &IAPWaitWindow::OnCloseClick);
    Send::Listen<&IAPWaitWindow::PurchaseSuccess>(SendType::PurchaseSuccess, this);
    Send::Listen<&IAPWaitWindow::PurchaseFail>(SendType::PurchaseFail, this);
    Send::Listen<&IAPWaitWindow::PurchaseRestoreResult>(SendType::PurchaseRestoreResult, this);
    Send::Listen<&IAPWaitWindow::SaveCloudData>(SendType::SaveCloudData, this);
    Send::Listen<&IAPWaitWindow::LoadCloudData>(SendType::LoadCloudData, this);
}

// Mirrors InitMsg: every listener added there needs its removal here, with the same method and
// message type.
void IAPWaitWindow::ClearMsg() {
    if (btnClose) btnClose->onClick.RemoveListener(this, &IAPWaitWindow::OnCloseClick);
    Send::Unlisten<&IAPWaitWindow::PurchaseSuccess>(SendType::PurchaseSuccess, this);
    Send::Unlisten<&IAPWaitWindow::PurchaseFail>(SendType::PurchaseFail, this);
    Send::Unlisten<&IAPWaitWindow::PurchaseRestoreResult>(SendType::PurchaseRestoreResult, this);
    Send::Unlisten<&IAPWaitWindow::SaveCloudData>(SendType::SaveCloudData, this);
    Send::Unlisten<&IAPWaitWindow::LoadCloudData>(SendType::LoadCloudData, this);
}

void IAPWaitWindow::OnClose() {
    StopDelay();
    BaseWindow::OnClose();
}

void IAPWaitWindow::Update() {
    // The ring turns in steps of one dot, ten times a second.
    if (spinner && spinner->activeSelf()) {
        // The cast drops the fraction: at 1.27 s, 12.7 becomes 12 and the angle -432, one full
        // turn plus two dots. Ten steps of 36 degrees make a turn.
        const float step =
            static_cast<float>(static_cast<int>(engine::Time::unscaledTime() * 10.0));
        spinner->SetLocalEulerAngles({0.0f, 0.0f, -36.0f * step});
    }
}

void IAPWaitWindow::PurchaseSuccess(const MsgArgs&) {
    ShowResult(base::MsgId("Purchase successful"), true);
}

void IAPWaitWindow::PurchaseFail(const MsgArgs&) {
    ShowResult(base::MsgId("Purchase failed"), false);
}

void IAPWaitWindow::PurchaseRestoreResult(const MsgArgs& args) {
    // A message without an argument counts as a failed restore, the opposite of LoadCloudData.
    const bool ok = !args.empty() && MsgArg<bool>(args, 0);
    ShowResult(ok ? base::MsgId("Purchases restored") : base::MsgId("Restore failed"), ok);
}

void IAPWaitWindow::SaveCloudData(const MsgArgs&) {
    ShowResult(base::MsgId("Game saved"), true);
}

void IAPWaitWindow::LoadCloudData(const MsgArgs& args) {
    // Without an argument the load is taken as done; [false]: nothing could be restored.
    const bool ok = args.empty() || MsgArg<bool>(args, 0);
    ShowResult(ok ? base::MsgId("Game loaded") : base::MsgId("Load failed"), ok);
}

void IAPWaitWindow::ShowResult(const char* text, bool success) {
    ShowDesc(text);
    isSuccess = success;
    if (spinner) spinner->SetActive(false);
    // Without this, an answer within the delay would later have its "OK" relabelled "Close". An
    // answer after the delay simply changes the label of the visible button.
    StopDelay();
    ShowCloseButton(base::MsgId("OK"));
}

void IAPWaitWindow::ShowDesc(const char* text) {
    // Keeps the pointer, not a copy, so callers must pass text that outlives the window's use of
    // it, such as a literal.
    desc_ = text;
    if (txtDesc) txtDesc->text = base::Tr(text);
}

void IAPWaitWindow::ShowCloseButton(const char* label) {
    closeLabel_ = label;
    if (txtClose) txtClose->text = base::Tr(label);
    if (btnClose) btnClose->node()->SetActive(true);
}

void IAPWaitWindow::RefreshTexts() {
    if (desc_ && txtDesc) txtDesc->text = base::Tr(desc_);
    if (closeLabel_ && txtClose) txtClose->text = base::Tr(closeLabel_);
}


void IAPWaitWindow::OnCloseClick() {
    SoundMgr::Instance().PlaySound("click");
    if (callback) {
        // Taken out first: the callback may open the window again with a new one.
        std::function<void(bool)> done = std::move(callback);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly to keep
        // a second press from calling it again.
        callback = nullptr;
        done(isSuccess);
    }
    CloseWindow();
}
