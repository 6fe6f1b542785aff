/*
 * Shows one hint and, for some kinds, leads the player to the window it is about. OpenWindow keeps
 * the record, Refresh fills the texts from its table row, and OnOKClick opens the target, if there
 * is one, before closing. TargetWindow decides both the button's label and its action, so the two
 * cannot disagree.
 */
#include "engage/tips/TipGuideWindow.h"

#include "base/Log.h"
#include "base/Translations.h"
#include "refdata/LocalAssetMgr.h"
#include "refdata/RefEnums.h"
#include "refdata/RefTipGuide.h"

void TipGuideWindow::OpenWindow(TipInfo& info) {
    TipGuideWindow* win = Instance();
    if (!win) {
        WindowMgr::Instance().OpenWindow<TipGuideWindow>();  // logs the missing window
        return;
    }
    auto* guide = dynamic_cast<TipGuideInfo*>(&info);
    if (!guide) {
        base::Log::Error("tipGuideInfo cant be null");
        return;
    }
    const bool wasOpen = win->hasOpen;
    // The hint being replaced is given back here, while the pointer to it is still held; tapping
    // the same record again must not free it, as it stays on show.
    if (wasOpen && win->tipInfo && win->tipInfo != guide) win->tipInfo->Recycle();
    win->tipInfo = guide;
    WindowMgr::Instance().OpenWindow<TipGuideWindow>();
    if (wasOpen) win->Refresh();
}

// A Spin hint gets a "Go!" button that opens SpinWindow; a Mission hint gets nullptr, so its
// button reads "OK" and only closes.
const char* TipGuideWindow::TargetWindow(TipGuideType type) {
    switch (type) {
        case TipGuideType::Research:
            return "UpgradeWindow";
        case TipGuideType::Shop:
            return "ShopWindow";
        case TipGuideType::Spin:
            return "SpinWindow";
        default:
            return nullptr;
    }
}

const char* TipGuideWindow::TitleFor(TipGuideType type) {
    switch (type) {
        case TipGuideType::Upgrade:
            return base::MsgId("Level Up!");
        case TipGuideType::Research:
            return base::MsgId("New Research");
        case TipGuideType::Achievement:
            return base::MsgId("Achievements");
        case TipGuideType::Mission:
            return base::MsgId("Missions");
        case TipGuideType::Farm:
            return base::MsgId("Your Farm");
        case TipGuideType::Shop:
            return base::MsgId("Time Warp");
        case TipGuideType::GoldItem:
            return base::MsgId("Golden Candy");
        case TipGuideType::Spin:
            return base::MsgId("Lucky Spin");
    }
    // Reached by a kind without a case above, so the result is never null. The names are returned
    // untranslated; Refresh translates them.
    return base::MsgId("Tip");
}

void TipGuideWindow::InitCtrl() {
    TipInfoWindow::InitCtrl();
    txtDesc = Ctrl<engine::Text>("Root/BG/txtDesc");
}

void TipGuideWindow::Refresh() {
    if (!tipInfo || !tipInfo->refTipGuide) return;
    const RefTipGuide& row = *tipInfo->refTipGuide;
    if (txtTitle) txtTitle->text = base::Tr(TitleFor(row.TipGuideType));
    if (txtDesc) txtDesc->text = base::Tr("tipguide", row.Desc);
    if (imgIcon)
        if (const engine::Sprite* s = LocalAssetMgr::Instance().Load_UISprite("UI", row.IconStr))
            imgIcon->SetSprite(s);
    if (txtBtn) txtBtn->text = base::Tr(TargetWindow(row.TipGuideType) ? base::MsgId("Go!") : base::MsgId("OK"));
}

void TipGuideWindow::OnOKClick() {
    TipInfoWindow::OnOKClick();
    // Worked out before CloseWindow, because closing gives the record back and tipInfo should not
    // be relied on afterwards.
    const char* target = tipInfo && tipInfo->refTipGuide
                             ? TargetWindow(tipInfo->refTipGuide->TipGuideType)
                             : nullptr;
    if (target) WindowMgr::Instance().OpenWindow(target);
    CloseWindow();
}

void TipGuideWindow::OnCloseClick() {
    TipInfoWindow::OnCloseClick();
    CloseWindow();
}
