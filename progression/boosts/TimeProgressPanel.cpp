/*
 * Shows or hides the two effect countdowns and keeps their text and position current. OnPreOpen
 * reads the running effects from FactoryMgr; after that the two open messages switch an entry, and
 * Update redraws the visible ones. The panel hangs below CEOPanel, whose lower edge moves when a
 * new row of icons appears, so CEOUpgrade leads to RefreshPos. InitCtrl has to run first, since
 * the other methods work on the views it finds.
 */
#include "progression/boosts/TimeProgressPanel.h"

#include "economy/factory/FactoryMgr.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "progression/boosts/TimeProgressView.h"
#include "progression/managers/CEOPanel.h"

void TimeProgressPanel::InitCtrl() {
    if (engine::Node* n = node()->Find("AutoCollect")) {
        autoCollectView = n->GetOrAddComponent<TimeProgressView>();
        autoCollectView->InitCtrl(FlyRewardType::AutoCollect);
    }
    if (engine::Node* n = node()->Find("Boost")) {
        boostView = n->GetOrAddComponent<TimeProgressView>();
        boostView->InitCtrl(FlyRewardType::Boost);
    }
    if (autoCollectView) autoCollectView->node()->SetActive(false);
    if (boostView) boostView->node()->SetActive(false);
}

void TimeProgressPanel::OnPreOpen() {
    // The effects live in memory only; show whichever is running now.
    const FactoryMgr& mgr = FactoryMgr::Instance();
    if (autoCollectView) autoCollectView->node()->SetActive(mgr.autoCollect);
    if (boostView) boostView->node()->SetActive(mgr.boostOpen);
    RefreshPos();
    RefreshTime();
}

void TimeProgressPanel::InitMsg() {
    Send::Listen<&TimeProgressPanel::AutoCollectOpen>(SendType::AutoCollectOpen, this);
    Send::Listen<&TimeProgressPanel::SpeedBoostOpen>(SendType::SpeedBoostOpen, this);
    Send::Listen<&TimeProgressPanel::CEOUpgrade>(SendType::CEOUpgrade, this);
}

void TimeProgressPanel::ClearMsg() {
    Send::Unlisten<&TimeProgressPanel::AutoCollectOpen>(SendType::AutoCollectOpen, this);
    Send::Unlisten<&TimeProgressPanel::SpeedBoostOpen>(SendType::SpeedBoostOpen, this);
    Send::Unlisten<&TimeProgressPanel::CEOUpgrade>(SendType::CEOUpgrade, this);
}

// Only y changes: a bottom of -430 gives -446 with the gap of 16. Bottom() counts the icons of
// CEOPanel's last Refresh, so that Refresh has to come before this call.
void TimeProgressPanel::RefreshPos() {
    if (!ceoPanel || !node()->rect()) return;
    engine::RectTransform* rt = node()->rect();
    const float bottom = ceoPanel->Bottom();
    rt->SetAnchoredPosition(glm::vec2(rt->anchoredPosition().x, bottom - kGap));
}

void TimeProgressPanel::RefreshTime() {
    for (TimeProgressView* v : {autoCollectView, boostView})
        if (v && v->node()->activeSelf()) v->RefreshTime();
}

void TimeProgressPanel::AutoCollectOpen(const MsgArgs& args) {
    if (!autoCollectView) return;
    // Switched before RefreshTime, which skips inactive entries and would leave a stale time on
    // this one.
    autoCollectView->node()->SetActive(MsgArg<bool>(args, 0));
    // The once-a-second refresh ticks in step with the effect that just started.
    curTime = 0.0f;
    RefreshTime();
}

void TimeProgressPanel::SpeedBoostOpen(const MsgArgs& args) {
    if (!boostView) return;
    boostView->node()->SetActive(MsgArg<bool>(args, 0));
    curTime = 0.0f;
    RefreshTime();
}

void TimeProgressPanel::Update() {
    curTime += engine::Time::deltaTime();
    if (curTime < refreshTime) return;
    // The excess is dropped: 0.98 + 0.05 restarts at 0, not at 0.03, so a tick takes a second or
    // slightly more.
    curTime = 0.0f;
    RefreshTime();
}
