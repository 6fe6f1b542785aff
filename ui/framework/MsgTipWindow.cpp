/*
 * Shows a short toast message that closes itself. ShowTip stores the text and its arguments on the
 * single window instance, then opens it through WindowMgr. Update counts the display time, fires
 * the shrink animation and starts a coroutine that closes the window after a delay. The
 * coroutine's handle, coDelay, doubles as the "closing" flag that Update and the close button
 * check.
 */
#include "ui/framework/MsgTipWindow.h"

#include "base/StringFormat.h"
#include "base/Translations.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/CoDelegator.h"

namespace {
// The toast body pops in (slight overshoot), and on "Close" shrinks away.
std::shared_ptr<const engine::AnimatorStateMachine> ToastAnimation() {
    // Built on the first call and shared by later ones, so it must stay free of per-window state.
    static const auto machine = [] {
        auto open = std::make_shared<engine::AnimationClip>("MsgTipOpen", 0.25f);
        open->Scale("", {{0.0f, {0.6f, 0.6f, 1}}, {0.15f, {1.08f, 1.08f, 1}}, {0.25f, {1, 1, 1}}},
                    engine::Interpolation::Smooth);
        auto close = std::make_shared<engine::AnimationClip>("MsgTipClose", 0.4f);
        close->Scale("", {{0.0f, {1, 1, 1}}, {0.12f, {1.06f, 1.06f, 1}}, {0.4f, {0.0f, 0.0f, 1}}},
                     engine::Interpolation::Smooth);
        auto m = std::make_shared<engine::AnimatorStateMachine>();
        m->AddTrigger("Close")
            .AddState("Open", open)
            .AddState("Close", close)
            .AddTransition("Open", "Close", {engine::AnimatorCondition::If("Close")});
        return m;
    }();
    return machine;
}
}  // namespace

void MsgTipWindow::ShowTip(const std::string& title, const std::vector<base::FormatArg>& args) {
    MsgTipWindow* win = Instance();
    if (!win) {
        // The manager logs the missing window in its own words.
        WindowMgr::Instance().OpenWindow<MsgTipWindow>();
        return;
    }
    win->title_ = title;
    win->args_ = args;
    win->ShowTitle();
    WindowMgr::Instance().OpenWindow<MsgTipWindow>();
}

void MsgTipWindow::ShowTitle() {
    if (!txtTitle) return;
    const std::string& shown = base::Tr(title_);
    // Arguments go in after translation, so placeholders follow the translated word order; without
    // arguments, braces in the text stay as written.
    txtTitle->text = args_.empty() ? shown : base::Format(shown, args_);
}

void MsgTipWindow::RefreshTexts() {
    ShowTitle();
}


void MsgTipWindow::InitCtrl() {
    txtTitle = Ctrl<engine::Text>("imgBG/txtTitle");
    BG = CtrlNode("imgBG");
    btnClose = Ctrl<engine::Button>("btnClose");
    if (BG) {
        m_anim = BG->GetOrAddComponent<engine::AnimatorController>();
        m_anim->SetStateMachine(ToastAnimation());
    }
}

void MsgTipWindow::OnPreOpen() {
    curTime = 0.0f;
}

void MsgTipWindow::OnOpen() {
    // The state machine has no transition from Close back to Open, so a reused toast needs the
    // rebind to pop in again.
    if (m_anim) m_anim->Rebind();
    // A close still pending from an earlier showing would otherwise hide this one early.
    StopDelay();
}

void MsgTipWindow::InitMsg() {
    if (btnClose) btnClose->onClick.AddListener(this, &MsgTipWindow::OnCloseClick);
}

void MsgTipWindow::ClearMsg() {
    if (btnClose) btnClose->onClick.RemoveListener(this, &MsgTipWindow::OnCloseClick);
}

void MsgTipWindow::Update() {
    if (coDelay) return;
    curTime += engine::Time::deltaTime();
    if (curTime >= closeTime) {
        curTime = 0.0f;
        if (m_anim) m_anim->SetTrigger("Close");
        coDelay = CoDelegator::Instance().Coroutine(DelayClose());
    }
}

void MsgTipWindow::OnCloseClick() {
    // Makes the next Update take the normal timeout path; a tap during closing is ignored.
    if (!coDelay) curTime = closeTime;
}

engine::Routine MsgTipWindow::DelayClose() {
    co_await engine::WaitForSeconds{kCloseDelay};
    WindowMgr::Instance().CloseWindow<MsgTipWindow>();
    // Cleared last, so Update cannot start a second close while this one runs.
    coDelay = {};
}

void MsgTipWindow::StopDelay() {
    if (!coDelay) return;
    CoDelegator::Instance().StopCoroutineEx(coDelay);
    coDelay = {};
}
