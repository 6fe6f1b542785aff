/*
 * Runs the prize wheel: a press asks for a rewarded ad, its success draws a prize index, the wheel
 * turns to that segment, and the prize is paid when the turn ends. While it turns, new spins and
 * closing are refused. Each child of the wheel node is one segment, matched to the table rows by
 * position.
 */
#include "engage/spin/SpinWindow.h"

#include <string>

#include "economy/currency/CurrencyType.h"
#include "engage/ADIconProxy.h"
#include "engage/KelAdManager.h"
#include "engage/spin/SpinMgr.h"
#include "engine/services/Analytics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "frame/Send.h"
#include "refdata/RefSpin.h"
#include "ui/settings/SoundMgr.h"

void SpinWindow::InitCtrl() {
    btnClose = Ctrl<engine::Button>("Root/BG/btnClose");
    btnSpin = Ctrl<engine::Button>("Root/BG/btnHire");
    spinParent = CtrlNode("Root/BG/spinBg");
    if (spinParent)
        for (const auto& child : spinParent->children()) viewList.emplace_back(child.get());
    // The wheel always costs an ad, but the icon follows the ad gate like every other one.
    if (engine::Node* icon = node()->Find("Root/BG/btnHire/layout/icon"))
        ADIconProxy::Attach(*icon, ADType::Spin);
}

void SpinWindow::OnPreOpen() {
    RefreshList();
}

void SpinWindow::OnOpen() {
    engine::Analytics::Get().DesignEvent("ad_Spin_Reward_BtnDisplay");
}

void SpinWindow::InitMsg() {
    if (btnSpin) btnSpin->onClick.AddListener(this, &SpinWindow::OnSpinClick);
    if (btnClose) btnClose->onClick.AddListener(this, &SpinWindow::OnCloseClick);
}

void SpinWindow::ClearMsg() {
    if (btnSpin) btnSpin->onClick.RemoveListener(this, &SpinWindow::OnSpinClick);
    if (btnClose) btnClose->onClick.RemoveListener(this, &SpinWindow::OnCloseClick);
}

void SpinWindow::RefreshList() {
    const auto& rows = SpinMgr::Instance().infoList;
    const size_t n = rows.size();
    // With 8 rows the segments lie at 0, -45, -90 degrees and so on; children beyond the rows are
    // hidden. An empty table goes straight to Clear, so n is never a zero divisor.
    for (size_t i = 0; i < viewList.size(); ++i) {
        if (i < n)
            viewList[i].SetData(rows[i].get(),
                                -360.0f / static_cast<float>(n) * static_cast<float>(i));
        else
            viewList[i].Clear();
    }
}

void SpinWindow::OnSpinClick() {
    // Tested before the ad, so the player does not watch one for a spin that StartSpin would
    // refuse.
    if (IsSpinning()) return;
    SoundMgr::Instance().PlaySound("click");
    Kel::KelAdManager::Instance().ShowReward(
        ADType::Spin,
        [] {
            // The window may be gone when the ad ends, so it is looked up again instead of being
            // captured.
            if (SpinWindow* w = Instance()) w->SuccessAD();
        },
        nullptr);
}

void SpinWindow::SuccessAD() {
    StartSpin();
}

void SpinWindow::StartSpin() {
    if (!spinParent || IsSpinning()) return;
    const int idx = SpinMgr::Instance().GetSpinIndex();
    base::Log::Info("Spin index:" + std::to_string(idx));
    // The wheel's target is the opposite of the segment's own angle: a segment at -90 gives 90.
    // From a current angle of 30 the turn is then 60 plus kExtraTurns.
    float target = 0.0f;
    for (const SpinView& view : viewList)
        if (view.spinInfo && view.go->activeSelf() && view.spinInfo->refSpin->Index == idx)
            target = -view.angle;
    spinIndex = idx;
    const float current = spinParent->localEulerAngles().z;
    spinTweener = engine::Tweens::LocalRotateBy(spinParent, target - current + kExtraTurns,
                                                {0.0f, 0.0f, 1.0f}, kSpinTime)
                      .SetEase(engine::Ease::OutCubic)
                      .OnComplete([this, idx] { OnSpinEnd(idx); });
}

void SpinWindow::OnSpinEnd(int idx) {
    SoundMgr::Instance().PlaySound("cost");
    // Cleared before the lookup, so the early return below does not leave the finished tween
    // behind.
    spinTweener = {};
    const SpinInfo* info = SpinMgr::Instance().GetSpinInfo(idx);
    if (!info) return;
    info->GetReward();
    if (info->refSpin->RewardType == RewardType::Diamond)
        Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Diamond, node()->position(),
                      static_cast<int>(info->GetRewardValue()));
    else
        Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Cash, node()->position(), 20);
}

void SpinWindow::OnCloseClick() {
    if (IsSpinning()) return;
    SoundMgr::Instance().PlaySound("click");
    CloseWindow();
}

void SpinWindow::CloseWindow() {
    // Repeated here for callers that do not come through the button; OnCloseClick tests first so
    // that a refused press makes no click sound.
    if (IsSpinning()) return;
    BaseWindow::CloseWindow();
}
