/*
 * Shows what the next prestige of a floor brings and carries it out once the rewarded ad reports
 * success. The caller's floor and callback are stored on the single window instance before
 * WindowMgr opens it, because the refresh before opening reads that floor. A reset click goes
 * through KelAdManager, whose done callback upgrades the floor, tells the caller and closes the
 * window.
 */
#include "economy/floor/ResetFloorWindow.h"

#include <string>

#include "base/NetFormat.h"
#include "base/StringFormat.h"
#include "base/Translations.h"
#include "economy/floor/FloorInfo.h"
#include "engage/KelAdManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "ui/settings/SoundMgr.h"

void ResetFloorWindow::OpenWindow(FloorInfo* floorInfo, std::function<void()> action) {
    ResetFloorWindow* w = Instance();
    if (!w) return;
    w->floorInfo = floorInfo;
    w->action = std::move(action);
    WindowMgr::Instance().OpenWindow<ResetFloorWindow>();
}

void ResetFloorWindow::InitCtrl() {
    txtCurStage = Ctrl<engine::Text>("Root/BG/txtCurStage");
    txtNextStage = Ctrl<engine::Text>("Root/BG/BG/txtNextStage");
    txtProfit = Ctrl<engine::Text>("Root/BG/BG/txtProfit");
    imgIcon = Ctrl<engine::UIImage>("Root/BG/BG/imgIcon");
    btnClose = Ctrl<engine::Button>("Root/BG/btnClose");
    btnReset = Ctrl<engine::Button>("Root/BG/Buttons/btnAD");
    imgAD = CtrlNode("Root/BG/Buttons/btnAD/icon");
}

void ResetFloorWindow::InitMsg() {
    if (btnClose) btnClose->onClick.AddListener(this, &ResetFloorWindow::OnCloseClick);
    if (btnReset) btnReset->onClick.AddListener(this, &ResetFloorWindow::OnResetClick);
}

void ResetFloorWindow::ClearMsg() {
    if (btnClose) btnClose->onClick.RemoveListener(this, &ResetFloorWindow::OnCloseClick);
    if (btnReset) btnReset->onClick.RemoveListener(this, &ResetFloorWindow::OnResetClick);
}

void ResetFloorWindow::Refresh() {
    if (!floorInfo) return;
    // With the floor at stage 2, the current text shows 2, while the icon (ranking3), the
    // next-stage text and the profit all use 3.
    const int c = floorInfo->PrestigeLv();
    const int n = c + 1;
    if (imgIcon) imgIcon->SetSprite(engine::SpriteAtlas::GetOrCreate("UI").GetSprite("ranking" + std::to_string(n)));
    // The floor is at its top level: a prestige starts it again at level 1, one stage up.
    if (txtCurStage) txtCurStage->text = base::Format(base::Tr("Stage {0} · top level reached"), c);
    if (txtNextStage) txtNextStage->text = base::Format(base::Tr("Stage {0}"), n);
    // GetPrestigeProfit gives a factor on income, so 1 is taken off to show the gain: 1.5 becomes
    // 0.5 and reads as 50%.
    if (txtProfit)
        txtProfit->text = base::Format(base::Tr("Profit +{0}"),
                                       base::FormatNumber(floorInfo->GetPrestigeProfit(n) - 1.0, "0%"));

    // Under the larger ad removal the prestige is free: the button loses its ad icon.
    if (imgAD) imgAD->SetActive(!Kel::KelAdManager::Instance().IsRemoveRewardAD(ADType::Prestige));
}

void ResetFloorWindow::OnResetClick() {
    if (!floorInfo) return;
    // When the purchased removal covers Prestige, SuccessAD runs before this call returns. There
    // is no cancel callback, so a failed ad leaves the window open for another try.
    Kel::KelAdManager::Instance().ShowReward(ADType::Prestige, [this] { SuccessAD(); }, nullptr);
}

void ResetFloorWindow::SuccessAD() {
    if (!floorInfo) return;
    floorInfo->PrestigeUpgrade();
    // Runs after the upgrade, so the caller already finds the floor at its new stage.
    if (action) action();
    WindowMgr::Instance().CloseWindow<ResetFloorWindow>();
}

void ResetFloorWindow::OnCloseClick() {
    SoundMgr::Instance().PlaySound("click");
    WindowMgr::Instance().CloseWindow<ResetFloorWindow>();
}
