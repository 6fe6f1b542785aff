/*
 * Shows a news record's headline, story and icon; the OK and close buttons both just close it.
 * OpenWindow stores the record before opening, since Refresh reads everything from it.
 */
#include "engage/tips/TipNewsWindow.h"

#include "base/Log.h"
#include "base/Translations.h"
#include "refdata/LocalAssetMgr.h"
#include "refdata/RefTipNews.h"

void TipNewsWindow::OpenWindow(TipInfo& info) {
    TipNewsWindow* win = Instance();
    if (!win) {
        WindowMgr::Instance().OpenWindow<TipNewsWindow>();  // logs the missing window
        return;
    }
    auto* news = dynamic_cast<TipNewsInfo*>(&info);
    if (!news) {
        base::Log::Error("tipGiftInfo cant be null");
        return;
    }
    const bool wasOpen = win->hasOpen;
    // Gives the replaced story back so its button slot is freed; that record stays used up and is
    // not drawn again this run.
    if (wasOpen && win->tipInfo && win->tipInfo != news) win->tipInfo->Recycle();
    win->tipInfo = news;
    WindowMgr::Instance().OpenWindow<TipNewsWindow>();
    if (wasOpen) win->Refresh();
}

void TipNewsWindow::InitCtrl() {
    TipInfoWindow::InitCtrl();
    txtNewsTitle = Ctrl<engine::Text>("Root/BG/txtTitle");
    txtDesc = Ctrl<engine::Text>("Root/BG/txtDesc");
}

void TipNewsWindow::Refresh() {
    // Without a record or its table row nothing is redrawn, and the earlier texts stay.
    if (!tipInfo || !tipInfo->refTipNews) return;
    if (txtNewsTitle) txtNewsTitle->text = base::Tr("tipnews", tipInfo->refTipNews->Title);
    if (txtDesc) txtDesc->text = base::Tr("tipnews", tipInfo->refTipNews->Desc);
    if (imgIcon)
        if (const engine::Sprite* s =
                LocalAssetMgr::Instance().Load_UISprite("UI", tipInfo->GetIconStr(false, 0)))
            imgIcon->SetSprite(s);
}

void TipNewsWindow::OnOKClick() {
    TipInfoWindow::OnOKClick();
    CloseWindow();
}

void TipNewsWindow::OnCloseClick() {
    TipInfoWindow::OnCloseClick();
    CloseWindow();
}
