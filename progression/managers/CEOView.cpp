/*
 * Draws one manager as an entry of the manager list and takes taps on its level-up button.
 * InitCtrl runs once after the entry is created, then Show binds it to a manager and may be called
 * again to reuse it for another. Refresh derives everything visible from the bound CEOInfo, which
 * the entry does not own.
 */
#include "progression/managers/CEOView.h"

#include "base/StringFormat.h"
#include "base/Translations.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/AcNumMgr.h"
#include "progression/managers/CEOInfo.h"
#include "refdata/LocalAssetMgr.h"
#include "ui/framework/MsgTipWindow.h"
#include "ui/settings/SoundMgr.h"

namespace {
template <typename C>
C* Find(engine::Node* root, const char* path) {
    engine::Node* n = root->Find(path);
    return n ? n->GetComponent<C>() : nullptr;
}
void SetActive(engine::Node* n, bool on) {
    // Accepts null and leaves a node alone that is already in the wanted state.
    if (n && n->activeSelf() != on) n->SetActive(on);
}
}  // namespace

void CEOView::InitCtrl() {
    engine::Node* r = node();
    imgIcon = Find<engine::UIImage>(r, "Face/imgIcon");
    imgLock = r->Find("Face/imgLock");
    txtLv = Find<engine::Text>(r, "Lv/txtLv");
    txtName = Find<engine::Text>(r, "txtName");
    txtSkill = Find<engine::Text>(r, "txtSkill");
    btnUpgrade = Find<engine::Button>(r, "btnUpgrade");
    txtCost = Find<engine::Text>(r, "btnUpgrade/txtCost");
    imgMax = r->Find("imgMax");
    // The listener is never removed here, so a second InitCtrl on the same entry would add it
    // again.
    if (btnUpgrade) btnUpgrade->onClick.AddListener(this, &CEOView::OnUpgradeClick);
}

void CEOView::Show(CEOInfo& info) {
    ceoInfo = &info;
    SetActive(node(), true);
    Refresh();
}

void CEOView::Refresh() {
    if (!ceoInfo) return;
    const CEOInfo& info = *ceoInfo;
    if (imgIcon)
        if (const engine::Sprite* s =
                LocalAssetMgr::Instance().Load_UISprite("UI", info.GetCEOIcon());
            s && s != imgIcon->sprite)
            imgIcon->SetSprite(s);
    if (txtLv) txtLv->text = base::Format(base::Tr("Lv {0}"), info.Lv());

    if (txtName) txtName->text = info.GetName();
    if (txtSkill) txtSkill->text = info.GetSkillDesc();
    if (txtCost) txtCost->text = AcNumMgr::Instance().ACNum(info.GetCost(), false, 3);
    const bool hired = info.Lv() >= 1;
    // Level 0 shows the lock, levels 1 to 4 the button and level 5 the top-level mark, so one of
    // the three is visible at a time.
    if (btnUpgrade) SetActive(btnUpgrade->node(), hired && !info.IsMax());
    SetActive(imgMax, info.IsMax());
    SetActive(imgLock, !hired);
}

void CEOView::OnUpgradeClick() {
    if (!ceoInfo) return;
    if (ceoInfo->CanUpgrade()) {
        SoundMgr::Instance().PlaySound("cost");
        // The entry does not redraw itself; Upgrade sends CEOUpgrade, which CEOWindow listens to.
        ceoInfo->Upgrade(false);
    } else {
        MsgTipWindow::ShowTip("Not enough diamonds");
    }
}
