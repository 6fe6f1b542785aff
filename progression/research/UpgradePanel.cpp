/*
 * Shows the upgrades of one type in a scrolling list that reuses its row nodes. InitCtrl gives the
 * list two callbacks, one that creates a row and one that binds a row to an index of infoList.
 * RefreshList fetches the upgrades again and returns to the top, while RefreshRows rebinds what is
 * there and keeps the position.
 */
#include "progression/research/UpgradePanel.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "progression/research/UpgradeMgr.h"
#include "progression/research/UpgradeView.h"

void UpgradePanel::InitCtrl(UpgradeType type) {
    upgradeType = type;
    engine::Node* s = node()->Find("Scroll");
    scroll = s ? s->GetComponent<engine::ScrollRect>() : nullptr;
    // Without a scroll area, list stays unset, which is why the methods below test it.
    if (!scroll) return;
    list = s->GetOrAddComponent<engine::RecyclingList>();
    list->spacing = kRowSpacing;
    list->paddingTop = 12.0f;
    list->paddingBottom = 24.0f;
    const engine::Template* tpl = engine::Assets::LoadTemplate(kRowTemplate);
    // Both callbacks capture this panel, so it must live as long as the list can call them.
    list->Setup(scroll, kRowHeight, [this, tpl](engine::Node* content) -> engine::Node* {
        if (!tpl) return nullptr;
        engine::Node* row = engine::Instantiate(*tpl, content);
        row->SetName("item" + std::to_string(views.size()));
        auto* view = row->GetOrAddComponent<UpgradeView>();
        view->InitCtrl();
        views.push_back(view);
        return row;
    });
    list->OnBind = [this](engine::Node* row, int index) { OnBind(row, index); };
}

void UpgradePanel::Show(bool show) {
    if (node()->activeSelf() != show) node()->SetActive(show);
}

void UpgradePanel::RefreshList() {
    // Filled before SetCount, because OnBind looks rows up here by index.
    infoList = UpgradeMgr::Instance().GetTypeList(upgradeType);
    if (!list) return;
    list->SetCount(static_cast<int>(infoList.size()));
    list->ScrollToIndex(0);
}

void UpgradePanel::RefreshRows() {
    if (list) list->Refresh();
}

void UpgradePanel::RefreshTexts() {
    for (UpgradeView* v : views) v->curIndex = 0;  // names and descriptions are written again
    RefreshRows();
}


// Returns null when no row is bound to the index at the moment.
UpgradeView* UpgradePanel::ViewOf(int index) const {
    if (!list) return nullptr;
    for (UpgradeView* v : views)
        if (list->BoundIndex(v->node()) == index) return v;
    return nullptr;
}

void UpgradePanel::OnBind(engine::Node* row, int index) {
    if (index < 0 || index >= static_cast<int>(infoList.size())) return;
    if (auto* view = row->GetComponent<UpgradeView>()) view->Show(*infoList[index]);
}
