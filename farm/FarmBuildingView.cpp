/*
 * Ties a building model and its price panel to one manager record and owns the tween that drops
 * the model in. A click hands the record and a callback to FarmUpgradeWindow; after a purchase the
 * callback runs SuccessUpgrade, which either redraws or starts the drop, and the drop ends in
 * Refresh. ceoInfo must be set before the first Refresh or click, and the view must outlive the
 * listener, callback and tween that hold its address.
 */
#include "farm/FarmBuildingView.h"

#include "base/Log.h"
#include "base/Translations.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "farm/FarmUpgradeWindow.h"
#include "frame/AcNumMgr.h"
#include "progression/managers/CEOInfo.h"
#include "progression/managers/CEOMgr.h"
#include "refdata/RefCEO.h"
#include "ui/settings/SoundMgr.h"

namespace {
void SetShown(engine::Node* n, bool shown) {
    if (n && n->activeSelf() != shown) n->SetActive(shown);
}
}  // namespace

FarmBuildingView::FarmBuildingView(engine::Node* _go, engine::Node* _ui) : go(_go), ui(_ui) {
    // The resting place is read before a drop can move the model; a drop starts above it and ends
    // on it.
    if (go) home_ = go->localPosition();
    if (!ui) {
        base::Log::Error("farm ui is not found");
        return;
    }
    if (engine::Node* b = ui->Find("Canvas/btnUpgrade"))
        btnUpgrade = b->GetComponent<engine::Button>();
    if (engine::Node* t = ui->Find("Canvas/btnUpgrade/Text"))
        txtCost = t->GetComponent<engine::Text>();
    if (engine::Node* t = ui->Find("Canvas/txtName")) txtName_ = t->GetComponent<engine::Text>();
    imgBuild = ui->Find("Canvas/btnUpgrade/iconBg/iconBuild");
    imgUpgrade = ui->Find("Canvas/btnUpgrade/iconBg/iconUpgrade");
    if (btnUpgrade) btnUpgrade->onClick.AddListener(this, &FarmBuildingView::OnUpgradeClick);
}

double FarmBuildingView::Price() const {
    if (!ceoInfo) return 0.0;
    if (ceoInfo->Lv() > 0) return ceoInfo->GetCost();
    return CEOMgr::Instance().GetHireCost(ceoInfo->refCEO->BuildingID);
}

void FarmBuildingView::Refresh() {
    if (!ceoInfo || !ui) return;
    const bool hired = ceoInfo->Lv() > 0;
    // A building still falling onto its lot keeps its panel hidden until it lands.
    if (drop_.IsActive()) return;
    SetShown(go, hired);
    SetShown(ui, !ceoInfo->IsMax());
    const double price = Price();
    if (txtCost) txtCost->text = price > 0 ? AcNumMgr::Instance().ACNum(price, false, 3) : base::Tr("Free");

    if (txtName_) txtName_->text = ceoInfo->GetName();
    SetShown(imgBuild, !hired);
    SetShown(imgUpgrade, hired);
}

void FarmBuildingView::OnUpgradeClick() {
    SoundMgr::Instance().PlaySound("click");
    if (!ceoInfo) {
        base::Log::Error("farm ceo is not found");
        return;
    }
    FarmUpgradeWindow::OpenBuildingWindow(ceoInfo, [this] { SuccessUpgrade(); });
}

void FarmBuildingView::SuccessUpgrade() {
    // A model that is still inactive marks the first hire; with one already shown, or none at all,
    // a redraw is enough.
    if (!go || go->activeSelf()) {
        Refresh();
        return;
    }
    // The first hire: the window makes way and the building drops onto its lot.
    WindowMgr::Instance().CloseWindow<FarmUpgradeWindow>();
    SetShown(ui, false);
    // The lift comes before SetActive, so that the model does not flash at its resting place; it
    // then falls 10 units in 0.5 s.
    go->SetLocalPosition(home_ + glm::vec3(0.0f, kDropHeight, 0.0f));
    go->SetActive(true);
    drop_ = engine::Tweens::LocalMove(go, home_, kDropTime)
                .SetEase(engine::Ease::OutBounce)
                .OnComplete([this] {
                    // The handle is emptied first because Refresh returns early while drop_ is
                    // active, which would leave the panel hidden.
                    drop_ = engine::Tween();
                    if (engine::Node* puff = go->Find("Puff"))
                        if (auto* ps = puff->GetComponent<engine::ParticleSystem>()) ps->Play();
                    Refresh();
                });
}
