/*
 * Keeps a pool of tip buttons under one grid node. A ShowTip message reuses an inactive button or
 * instantiates a new one, then the panel height is recomputed from the number of active buttons.
 * Buttons stay in viewList when hidden, so activeSelf is what marks one as free.
 */
#include "engage/tips/TipPanel.h"

#include "engage/tips/TipBtnView.h"
#include "engage/tips/TipInfo.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

void TipPanel::InitCtrl() {
    grid = node()->GetComponent<engine::GridLayoutGroup>();
    activeCount = -1;  // the first RefreshHeight writes the height
}

void TipPanel::InitMsg() {
    Send::Listen<&TipPanel::ShowTip>(SendType::ShowTip, this);
}
void TipPanel::ClearMsg() {
    Send::Unlisten<&TipPanel::ShowTip>(SendType::ShowTip, this);
}

void TipPanel::ShowTip(const MsgArgs& args) {
    TipInfo* info = MsgArg<TipInfo*>(args, 0);
    if (!info) return;
    TipBtnView* view = nullptr;
    // Searching from the back picks the most recently created free button.
    for (auto it = viewList.rbegin(); it != viewList.rend(); ++it)
        if (!(*it)->node()->activeSelf()) {
            view = *it;
            break;
        }
    if (!view) {
        const engine::Template* tpl = engine::Assets::LoadTemplate(kTipTemplate);
        if (!tpl) return;
        engine::Node* n = engine::Instantiate(*tpl, node());
        n->SetName("tip");
        view = n->GetOrAddComponent<TipBtnView>();
        view->InitCtrl(this);
        viewList.push_back(view);
    }
    view->Show(*info);
    RefreshHeight();
}

void TipPanel::RefreshHeight() {
    int count = 0;
    for (TipBtnView* v : viewList)
        if (v->node()->activeSelf()) ++count;
    // The size is written only when the count changes.
    if (count == activeCount) return;
    activeCount = count;
    if (!grid || !node()->rect()) return;
    engine::RectTransform* rt = node()->rect();
    // Each row counts its spacing, the last one too: cells 80 high with spacing 10 give 270 for
    // three buttons.
    rt->SetSizeDelta(glm::vec2(rt->sizeDelta().x,
                               (grid->cellSize.y + grid->spacing.y) * static_cast<float>(count)));
}
