/*
 * Shows one manager in detail and sells level-ups for diamonds. Install connects the icons of the
 * manager bar to OpenWindow, which stores the chosen manager before the window opens; Refresh then
 * fills the controls from it. A tap on the upgrade button goes through CEOInfo::Upgrade and back
 * into Refresh. The window only borrows the CEOInfo, which must live as long as it is shown.
 */
#include "progression/managers/CEOUpgradeWindow.h"

#include "base/StringFormat.h"
#include "base/Translations.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/AcNumMgr.h"
#include "progression/managers/CEOInfo.h"
#include "progression/managers/CEOPanelBtnView.h"
#include "refdata/LocalAssetMgr.h"
#include "refdata/RefCEO.h"
#include "ui/framework/MsgTipWindow.h"
#include "ui/settings/SoundMgr.h"

void CEOUpgradeWindow::Install() {
    WindowMgr::Register<CEOUpgradeWindow>();
    // OpenDetail returns a reference to the stored function, so this assignment replaces what the
    // icons call. It has to happen before an icon is pressed for the press to bring its manager
    // along.
    CEOPanelBtnView::OpenDetail() = [](CEOInfo& info) { OpenWindow(info); };
}

void CEOUpgradeWindow::OpenWindow(CEOInfo& info) {
    if (CEOUpgradeWindow* win = Instance()) {
        // Set before opening, since OnPreOpen goes straight to Refresh, which shows nothing new
        // without a manager.
        win->ceoInfo = &info;
        // Opening an open window does nothing, so a switch of manager refreshes here.
        if (WindowMgr::Instance().IsOpen(WindowMgr::WindowName<CEOUpgradeWindow>())) win->Refresh();
    }
    WindowMgr::Instance().OpenWindow<CEOUpgradeWindow>();
}

void CEOUpgradeWindow::InitCtrl() {
    txtTitle = Ctrl<engine::Text>("Root/BG/Title/Text");
    imgIcon = Ctrl<engine::UIImage>("Root/BG/imgIcon");
    txtLv = Ctrl<engine::Text>("Root/BG/Lv/txtLv");
    txtDesc = Ctrl<engine::Text>("Root/BG/txtDesc");
    txtSkill = Ctrl<engine::Text>("Root/BG/Skill/txtSkill");
    imgPriceIcon = CtrlNode("Root/BG/Price/Icon");
    txtCost = Ctrl<engine::Text>("Root/BG/Price/txtCost");
    btnUpgrade = Ctrl<engine::Button>("Root/BG/btnUpgrade");
    btnClose = Ctrl<engine::Button>("Root/BG/btnClose");
}

// Only the buttons are hooked up here, not CEOUpgrade, so a level change made elsewhere does not
// redraw this window by itself.
void CEOUpgradeWindow::InitMsg() {
    if (btnUpgrade) btnUpgrade->onClick.AddListener(this, &CEOUpgradeWindow::OnUpgradeClick);
    if (btnClose) btnClose->onClick.AddListener(this, &CEOUpgradeWindow::OnCloseClick);
}

void CEOUpgradeWindow::ClearMsg() {
    if (btnUpgrade) btnUpgrade->onClick.RemoveListener(this, &CEOUpgradeWindow::OnUpgradeClick);
    if (btnClose) btnClose->onClick.RemoveListener(this, &CEOUpgradeWindow::OnCloseClick);
}

void CEOUpgradeWindow::Refresh() {
    // No manager has been chosen yet if the window was opened by name alone.
    if (!ceoInfo) return;
    const CEOInfo& info = *ceoInfo;
    if (txtTitle) txtTitle->text = info.GetName();
    if (imgIcon)
        if (const engine::Sprite* s =
                LocalAssetMgr::Instance().Load_UISprite("UI", info.GetCEOIcon());
            s && s != imgIcon->sprite)
            imgIcon->SetSprite(s);
    if (txtLv) txtLv->text = base::Format(base::Tr("Lv {0}"), info.Lv());
    if (txtDesc) txtDesc->text = base::Tr("ceo", info.refCEO->Desc);
    if (txtSkill) txtSkill->text = info.GetSkillDesc();
    const bool max = info.IsMax();
    if (txtCost)
        txtCost->text =
            max ? base::Tr("Max") : AcNumMgr::Instance().ACNum(info.GetCost(), false, 3);

    // The nodes should be active exactly when max is false, so activeSelf() == max means the state
    // is wrong. At the top level an active icon gives true == true and is hidden; on the next
    // refresh false == true leaves it alone.
    if (imgPriceIcon && imgPriceIcon->activeSelf() == max) imgPriceIcon->SetActive(!max);
    if (btnUpgrade && btnUpgrade->node()->activeSelf() == max) btnUpgrade->node()->SetActive(!max);
}

void CEOUpgradeWindow::OnUpgradeClick() {
    // The top level is ruled out here because Upgrade itself only looks at the price.
    if (!ceoInfo || ceoInfo->IsMax()) return;
    if (ceoInfo->CanUpgrade()) {
        SoundMgr::Instance().PlaySound("cost");
        ceoInfo->Upgrade(false);
        // Needed because the level, the skills and the next price have all changed; at level 5
        // this also removes the button.
        Refresh();
    } else {
        MsgTipWindow::ShowTip("Not enough diamonds");
    }
}

void CEOUpgradeWindow::OnCloseClick() {
    SoundMgr::Instance().PlaySound("click");
    CloseWindow();
}
