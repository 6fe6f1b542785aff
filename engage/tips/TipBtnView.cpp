/*
 * Runs one slot of the tip column. Show binds a record and the current factory to the button; a
 * tap frees the button first and then hands the record to its window, or to the OpenTip hook when
 * one is set. The view only borrows the record by pointer and never deletes it. If Open reports
 * that no window took the record, OnClick recycles it.
 */
#include "engage/tips/TipBtnView.h"

#include "economy/factory/FactoryMgr.h"
#include "engage/tips/GoldItemWindow.h"
#include "engage/tips/TipGiftInfo.h"
#include "engage/tips/TipGiftWindow.h"
#include "engage/tips/TipGuideWindow.h"
#include "engage/tips/TipNewsWindow.h"
#include "engage/tips/TipPanel.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "refdata/LocalAssetMgr.h"
#include "refdata/RefTipGift.h"
#include "ui/framework/WindowMgr.h"
#include "ui/settings/SoundMgr.h"

// The hook is a function-local static, built on first use and shared by all buttons; while it is
// empty, taps go to the tip windows.
std::function<bool(TipInfo&, int)>& TipBtnView::OpenTip() {
    static std::function<bool(TipInfo&, int)> hook;
    return hook;
}

const char* TipBtnView::WindowNameFor(const TipInfo& info) {
    switch (info.tipType) {
        case TipType::Gift: {
            const auto* gift = dynamic_cast<const TipGiftInfo*>(&info);
            return gift && gift->refTipGift &&
                           gift->refTipGift->TipGiftType == TipGiftType::GoldProduct
                       ? "GoldItemWindow"
                       : "TipGiftWindow";
        }
        case TipType::News:
            return "TipNewsWindow";
        case TipType::Guide:
            return "TipGuideWindow";
    }
    return "TipGuideWindow";
}

void TipBtnView::InitCtrl(TipPanel* owner) {
    panel = owner;
    if (engine::Node* n = node()->Find("BtnInformation")) {
        btnInformation = n->GetComponent<engine::Button>();
        if (btnInformation) btnInformation->onClick.AddListener(this, &TipBtnView::OnClick);
    }
    if (engine::Node* n = node()->Find("BtnInformation/Image"))
        imgIcon = n->GetComponent<engine::UIImage>();
}

void TipBtnView::Show(TipInfo& info) {
    tipInfo = &info;
    factoryID = FactoryMgr::Instance().CurFactoryID();
    if (imgIcon)
        if (const engine::Sprite* s =
                LocalAssetMgr::Instance().Load_UISprite("UI", info.GetIconStr(true, factoryID));
            s && s != imgIcon->sprite)
            imgIcon->SetSprite(s);
    // The button goes last, then HiddenToEnd moves the hidden ones behind it: with A shown and B,
    // C hidden, showing B gives A, C, B and then A, B, C.
    node()->SetAsLastSibling();
    node()->SetActive(true);
    HiddenToEnd();
}

void TipBtnView::HiddenToEnd() const {
    if (!panel) return;
    for (TipBtnView* v : panel->viewList)
        if (!v->node()->activeSelf()) v->node()->SetAsLastSibling();
}

void TipBtnView::Recyle() {
    tipInfo = nullptr;
    node()->SetActive(false);
    HiddenToEnd();
    if (panel) panel->RefreshHeight();
}

void TipBtnView::OnClick() {
    if (!tipInfo) return;
    SoundMgr::Instance().PlaySound("click");
    // Recyle clears tipInfo and leaves the button free for another record, so the record and its
    // factory are taken into locals first.
    TipInfo& info = *tipInfo;
    const int factory = factoryID;
    Recyle();
    if (OpenTip()) {
        OpenTip()(info, factory);
        return;
    }
    if (!Open(info, factory)) info.Recycle();
}

bool TipBtnView::Open(TipInfo& info, int _factoryID) {
    switch (info.tipType) {
        case TipType::Gift: {
            // A gift without a table row counts as None and returns false before any window is
            // tried.
            auto* gift = dynamic_cast<TipGiftInfo*>(&info);
            const TipGiftType type =
                gift && gift->refTipGift ? gift->refTipGift->TipGiftType : TipGiftType::None;
            if (type == TipGiftType::GoldProduct)
                GoldItemWindow::OpenWindow(gift, _factoryID);
            else if (type == TipGiftType::Cash)
                TipGiftWindow::OpenWindow(info);
            else
                return false;  // a gift of no kind has no window
            break;
        }
        case TipType::News:
            TipNewsWindow::OpenWindow(info);
            break;
        case TipType::Guide:
            TipGuideWindow::OpenWindow(info);
            break;
    }
    // The OpenWindow calls above report nothing back here, so success is judged by whether the
    // expected window is open; WindowNameFor must therefore agree with the choices made in this
    // switch.
    return WindowMgr::Instance().IsOpen(WindowNameFor(info));
}
