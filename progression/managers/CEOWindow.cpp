/*
 * Lists the managers and sells random hires. Refresh walks CEOMgr's infoList, takes an entry for
 * each manager from ViewAt and updates the hire block below the same parent node. Hires and
 * level-ups reach the window as a CEOUpgrade message, which it hears between InitMsg and ClearMsg.
 */
#include "progression/managers/CEOWindow.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/AcNumMgr.h"
#include "progression/managers/CEOMgr.h"
#include "progression/managers/CEOView.h"
#include "ui/framework/MsgTipWindow.h"
#include "ui/settings/SoundMgr.h"

void CEOWindow::InitCtrl() {
    listParent = CtrlNode("Root/BG/Scroll/Content");
    hireBlock = CtrlNode("Root/BG/Scroll/Content/Hire");
    btnHire = Ctrl<engine::Button>("Root/BG/Scroll/Content/Hire/btnHire");
    txtHireCost = Ctrl<engine::Text>("Root/BG/Scroll/Content/Hire/btnHire/txtCost");
    btnClose = Ctrl<engine::Button>("Root/BG/btnClose");
}

void CEOWindow::InitMsg() {
    Send::Listen<&CEOWindow::CEOUpgrade>(SendType::CEOUpgrade, this);
    if (btnHire) btnHire->onClick.AddListener(this, &CEOWindow::OnHireClick);
    if (btnClose) btnClose->onClick.AddListener(this, &CEOWindow::OnCloseClick);
}

void CEOWindow::ClearMsg() {
    Send::Unlisten<&CEOWindow::CEOUpgrade>(SendType::CEOUpgrade, this);
    if (btnHire) btnHire->onClick.RemoveListener(this, &CEOWindow::OnHireClick);
    if (btnClose) btnClose->onClick.RemoveListener(this, &CEOWindow::OnCloseClick);
}

// Returns an existing entry or appends one, so i may be at most viewList.size(); Refresh keeps to
// this by counting up from 0. With 3 entries made, indexes 0 to 2 are reused and 3 creates a new
// one. The result is null if the template or the parent is missing.
CEOView* CEOWindow::ViewAt(size_t i) {
    if (i < viewList.size()) return viewList[i];
    const engine::Template* tpl = engine::Assets::LoadTemplate(kItemTemplate);
    if (!tpl || !listParent) return nullptr;
    engine::Node* n = engine::Instantiate(*tpl, listParent);
    n->SetName("item" + std::to_string(i));
    auto* view = n->GetOrAddComponent<CEOView>();
    // Runs only for a new entry, because it adds the button's listener.
    view->InitCtrl();
    viewList.push_back(view);
    return view;
}

void CEOWindow::Refresh() {
    CEOMgr& mgr = CEOMgr::Instance();
    size_t shown = 0;
    for (CEOInfo* info : mgr.infoList) {
        CEOView* view = ViewAt(shown);
        if (!view) break;
        view->Show(*info);
        ++shown;
    }
    // Entries beyond the managers shown are hidden and kept for later use.
    for (size_t i = shown; i < viewList.size(); ++i) viewList[i]->node()->SetActive(false);
    // Once nobody is left at level 0 the hire block disappears.
    const bool canHireMore = mgr.HasCEOLock();
    if (hireBlock && hireBlock->activeSelf() != canHireMore) hireBlock->SetActive(canHireMore);
    // Id 0 asks for the price by hire count, the same one OnHireClick checks.
    if (txtHireCost) txtHireCost->text = AcNumMgr::Instance().ACNum(mgr.GetHireCost(0), false, 3);
}

void CEOWindow::OnHireClick() {
    CEOMgr& mgr = CEOMgr::Instance();
    // RandomHire checks the price again but refuses silently; asking here decides between the
    // sound and the tip.
    if (mgr.CanHire(0)) {
        SoundMgr::Instance().PlaySound("cost");
        mgr.RandomHire(false);
    } else {
        MsgTipWindow::ShowTip("Not enough diamonds");
    }
}

void CEOWindow::OnCloseClick() {
    SoundMgr::Instance().PlaySound("click");
    CloseWindow();
}
