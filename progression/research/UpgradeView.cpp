/*
 * Draws one research row from an UpgradeInfo and turns button presses into level-ups. InitCtrl
 * must run before anything else, since the other methods write through the control pointers it
 * finds. Show binds an upgrade, writes the parts that depend only on its table row when that row
 * changed, then hands over to Refresh for level, price and button states. Refresh also stores the
 * affordability answer that OnUpgradeClick later obeys. Neither click handler calls Refresh
 * itself.
 */
#include "progression/research/UpgradeView.h"

#include "base/StringFormat.h"
#include "base/Translations.h"
#include "engage/ADIconProxy.h"
#include "engage/KelAdManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/AcNumMgr.h"
#include "progression/research/UpgradeInfo.h"
#include "refdata/LocalAssetMgr.h"
#include "refdata/RefUpgrade.h"
#include "ui/settings/SettingsMgr.h"
#include "ui/settings/SoundMgr.h"

namespace {
// Gives nullptr both when the path is missing and when the node lacks the component, so each
// control is tested before it is used.
template <typename C>
C* Find(engine::Node* root, const char* path) {
    engine::Node* n = root->Find(path);
    return n ? n->GetComponent<C>() : nullptr;
}
void SetActive(engine::Node* n, bool on) {
    if (n && n->activeSelf() != on) n->SetActive(on);
}
// A sprite that fails to load leaves the present picture in place.
void SetSprite(engine::UIImage* img, const std::string& name) {
    if (!img) return;
    if (const engine::Sprite* s = LocalAssetMgr::Instance().Load_UISprite("UI", name);
        s && s != img->sprite)
        img->SetSprite(s);
}
}  // namespace

void UpgradeView::InitCtrl() {
    engine::Node* r = node();
    imgIcon = Find<engine::UIImage>(r, "imgIcon");
    txtName = Find<engine::Text>(r, "txtName");
    txtDesc = Find<engine::Text>(r, "txtDesc");
    txtLv = Find<engine::Text>(r, "Lv/txtLv");
    imgFill = Find<engine::UIImage>(r, "Progress/imgFill");
    txtProfit = Find<engine::Text>(r, "Progress/txtProfit");
    btnUpgrade = Find<engine::Button>(r, "Buttons/btnUpgrade");
    imgPriceIcon = Find<engine::UIImage>(r, "Buttons/btnUpgrade/Icon");
    txtPrice = Find<engine::Text>(r, "Buttons/btnUpgrade/txtPrice");
    imgDisable = r->Find("Buttons/btnUpgrade/imgDisable");
    imgComplete = r->Find("Buttons/imgComplete");
    btnFree = Find<engine::Button>(r, "Buttons/btnFree");
    txtFree = Find<engine::Text>(r, "Buttons/btnFree/Text");
    imgLock = r->Find("imgLock");
    if (engine::Node* icon = r->Find("Buttons/btnFree/icon"))
        ADIconProxy::Attach(*icon, ADType::FreeUpgrade);
    if (btnUpgrade) btnUpgrade->onClick.AddListener(this, &UpgradeView::OnUpgradeClick);
    if (btnFree) btnFree->onClick.AddListener(this, &UpgradeView::OnFreeClick);
}

void UpgradeView::Show(UpgradeInfo& info) {
    upgradeInfo = &info;
    const RefUpgrade& row = *info.refUpgrade;
    // Name, icon, description and price icon are written only when the row's Index differs from
    // the last one. Showing the same upgrade again therefore keeps the old texts; to force them to
    // be rewritten, curIndex must be changed before Show.
    if (curIndex != row.Index) {
        curIndex = row.Index;
        if (txtName) txtName->text = base::Tr("upgrade", row.Name);
        SetSprite(imgIcon, row.Icon);
        if (txtDesc) txtDesc->text = base::Format(base::Tr("upgrade", row.Desc), info.GetProfitStr(1));
        // Epic research is paid in diamonds.
        SetSprite(imgPriceIcon, row.UpgradeType == UpgradeType::Epic ? "diamond_11" : "coin_02");
    }
    Refresh();
}

void UpgradeView::Refresh() {
    if (!upgradeInfo) return;
    const UpgradeInfo& info = *upgradeInfo;
    const RefUpgrade& row = *info.refUpgrade;
    if (txtLv) txtLv->text = base::Format(base::Tr("LV {0}"), info.Lv());
    const float progress = info.GetLvProgress();
    if (imgFill) imgFill->fillAmount = progress;
    // A full bar swaps the price button for the completion mark: at 0.95 the button stays, at 1.0
    // it is hidden.
    const bool complete = progress >= 1.0f;
    SetActive(imgComplete, complete);
    if (btnUpgrade) SetActive(btnUpgrade->node(), !complete);
    if (txtProfit) txtProfit->text = info.Lv() > 0 ? info.GetProfitStr(0) : std::string();
    if (txtPrice) txtPrice->text = AcNumMgr::Instance().ACNum(info.GetCost(), false, 3);
    // Kept for OnUpgradeClick, so the press and the grey overlay follow the same answer.
    canUpgrade = info.CanUpgrade();
    SetActive(imgDisable, !canUpgrade);
    SetActive(imgLock, !info.IsUnLock());
    if (btnFree) {
        // Rows of other types count as 0 free levels, which hides the button; a Common row with 3
        // shows "+3 level", as translated.
        const int free = row.UpgradeType == UpgradeType::Common ? info.CanFreeUpgradeCount() : 0;
        SetActive(btnFree->node(), free > 0);
        if (free > 0 && txtFree) txtFree->text = base::Format(base::Tr("+{0} level"), free);

    }
}

void UpgradeView::OnUpgradeClick() {
    // A press on a greyed button still clicks audibly but buys nothing.
    if (!upgradeInfo || !canUpgrade) {
        SoundMgr::Instance().PlaySound("click");
        return;
    }
    SoundMgr::Instance().PlaySound("cost");
    upgradeInfo->Upgrade(false);
    SettingsMgr::Instance().Vibrate(engine::HapticKind::Light);
}

void UpgradeView::OnFreeClick() {
    if (!upgradeInfo) return;
    // The row may be showing another upgrade by the time the ad ends; the level goes to
    // the one that was offered. Upgrades live as long as the game.
    UpgradeInfo* info = upgradeInfo;
    // The callback captures only the upgrade and not the row, so it doesn't depend on what the row
    // shows by then.
    Kel::KelAdManager::Instance().ShowReward(
        ADType::FreeUpgrade,
        [info] {
            // Checked again because the level may have reached its maximum since the ad was
            // offered.
            if (info->IsMax()) return;
            SoundMgr::Instance().PlaySound("cost");
            info->Upgrade(true);
            SettingsMgr::Instance().Vibrate(engine::HapticKind::Light);
        },
        nullptr);
}
