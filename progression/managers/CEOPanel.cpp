/*
 * Keeps the icon entries in step with the hired managers and reports how far down the bar reaches.
 * Refresh walks CEOMgr's list, fills entries in table order through ViewAt and records
 * activeCount, which Bottom then turns into grid rows. Entries are created on demand, and surplus
 * ones are hidden for later reuse. InitCtrl must come before InitMsg and Refresh, which use the
 * nodes it finds.
 */
#include "progression/managers/CEOPanel.h"

#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "progression/managers/CEOMgr.h"
#include "progression/managers/CEOPanelBtnView.h"
#include "ui/framework/WindowMgr.h"
#include "ui/settings/SoundMgr.h"

void CEOPanel::InitCtrl() {
    if (engine::Node* n = node()->Find("btnCEO")) btnCEO = n->GetComponent<engine::Button>();
    listParent = node()->Find("List");
    if (listParent) grid = listParent->GetComponent<engine::GridLayoutGroup>();
}

void CEOPanel::InitMsg() {
    Send::Listen<&CEOPanel::CEOUpgrade>(SendType::CEOUpgrade, this);
    if (btnCEO) btnCEO->onClick.AddListener(this, &CEOPanel::OnCEOClick);
}

void CEOPanel::ClearMsg() {
    Send::Unlisten<&CEOPanel::CEOUpgrade>(SendType::CEOUpgrade, this);
    if (btnCEO) btnCEO->onClick.RemoveListener(this, &CEOPanel::OnCEOClick);
}

// Indexes have to be asked for in ascending order, as a new view is appended at the end whatever i
// is. Null means the template or the list node is missing, and Refresh then stops.
CEOPanelBtnView* CEOPanel::ViewAt(size_t i) {
    if (i < viewList.size()) return viewList[i];
    const engine::Template* tpl = engine::Assets::LoadTemplate(kItemTemplate);
    if (!tpl || !listParent) return nullptr;
    engine::Node* n = engine::Instantiate(*tpl, listParent);
    n->SetName("item");
    auto* view = n->GetOrAddComponent<CEOPanelBtnView>();
    view->InitCtrl();
    viewList.push_back(view);
    return view;
}

void CEOPanel::Refresh() {
    size_t shown = 0;
    for (CEOInfo* info : CEOMgr::Instance().infoList) {
        if (info->Lv() < 1) continue;
        CEOPanelBtnView* view = ViewAt(shown);
        if (!view) break;
        view->Show(*info);
        ++shown;
    }
    for (size_t i = shown; i < viewList.size(); ++i) viewList[i]->node()->SetActive(false);
    activeCount = static_cast<int>(shown);
}

float CEOPanel::Bottom() const {
    const engine::RectTransform* rt = node()->rect();
    float top = rt ? rt->anchoredPosition().y : 0.0f;
    float height = 0.0f;
    if (btnCEO && btnCEO->node()->rect())
        height = btnCEO->node()->rect()->sizeDelta().y + kLabelHeight;
    if (grid && activeCount > 0) {
        // Kept at 1 or more, since the row count divides by it.
        const int columns =
            grid->constraint == engine::GridLayoutGroup::Constraint::FixedColumnCount
                ? std::max(1, grid->constraintCount)
                : 1;
        // Rounds up: 5 icons in 4 columns give (5 + 3) / 4 = 2 rows.
        const int rows = (activeCount + columns - 1) / columns;
        const float listTop =
            listParent->rect() ? -listParent->rect()->anchoredPosition().y : height;
        // Replaces the button's height. With the list 150 down, cells of 80 and spacing of 10, two
        // rows reach 150 + 2 x 90 = 330, so a bar at y -100 ends at -430.
        height = listTop + static_cast<float>(rows) * (grid->cellSize.y + grid->spacing.y);
    }
    return top - height;
}

void CEOPanel::OnCEOClick() {
    SoundMgr::Instance().PlaySound("click");
    WindowMgr::Instance().OpenWindow("CEOWindow");
}
