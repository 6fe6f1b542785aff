/*
 * Serves two kinds of purchase in one window: levels of a manager, and levels of a production
 * area. A static opener stores the page type and its data on the window and then opens it;
 * OnPreOpen draws the matching page, and OnHireClick buys, redraws and, for a manager, runs the
 * caller's action. The data pointers are borrowed for one opening and dropped in OnClose, which
 * also plays the coin effect owed for area level-ups. Refreshing and buying both branch on
 * upgradeType, so a new page needs a branch in each.
 */
#include "farm/FarmUpgradeWindow.h"

#include "base/StringFormat.h"
#include "base/Translations.h"
#include "economy/factory/WorldName.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "farm/FarmItemInfo.h"
#include "farm/FarmItemView.h"
#include "frame/AcNumMgr.h"
#include "progression/managers/CEOInfo.h"
#include "progression/managers/CEOMgr.h"
#include "refdata/LocalAssetMgr.h"
#include "refdata/RefCEO.h"
#include "refdata/RefFarm.h"
#include "ui/framework/MsgTipWindow.h"
#include "ui/settings/SoundMgr.h"

namespace {
std::string Money(double v) {
    return AcNumMgr::Instance().ACNum(v, false, 3);
}
}  // namespace

void FarmUpgradeWindow::OpenBuildingWindow(CEOInfo* _info, std::function<void()> _action) {
    FarmUpgradeWindow* win = Instance();
    if (!win) return;
    // The page and its data are stored before the window opens, because OnPreOpen draws from them.
    win->upgradeType = FarmUpgradeType::Building;
    win->ceoInfo = _info;
    win->upgradeAction = std::move(_action);
    WindowMgr::Instance().OpenWindow<FarmUpgradeWindow>();
}

void FarmUpgradeWindow::OpenAnimasWindow(FarmItemView* _view, FarmItemInfo* _info) {
    FarmUpgradeWindow* win = Instance();
    if (!win) return;
    win->upgradeType = FarmUpgradeType::Animals;
    // The view is kept only for OnClose, which asks it for the coin effect; the page itself is
    // drawn from itemInfo.
    win->itemView = _view;
    win->itemInfo = _info;
    WindowMgr::Instance().OpenWindow<FarmUpgradeWindow>();
}

void FarmUpgradeWindow::InitCtrl() {
    btnClose = Ctrl<engine::Button>("Root/BG/btnClose");
    txtTitle = Ctrl<engine::Text>("Root/BG/title");
    imgIcon = Ctrl<engine::UIImage>("Root/BG/icon");
    txtDesc = Ctrl<engine::Text>("Root/BG/txtDesc");
    txtSkillDesc = Ctrl<engine::Text>("Root/BG/txtSkillDesc");
    btnHire = Ctrl<engine::Button>("Root/BG/btnHire");
    txtCost = Ctrl<engine::Text>("Root/BG/btnHire/txtCount");
    txtLv = Ctrl<engine::Text>("Root/BG/txtLv");
}

void FarmUpgradeWindow::OnPreOpen() {
    // Level-ups are counted per opening, so a count from an earlier one must not carry over.
    lvCount = 0;
    Refresh();
}

void FarmUpgradeWindow::InitMsg() {
    if (btnClose) btnClose->onClick.AddListener(this, &FarmUpgradeWindow::OnCloseClick);
    if (btnHire) btnHire->onClick.AddListener(this, &FarmUpgradeWindow::OnHireClick);
    Send::Listen<&FarmUpgradeWindow::OnShowFarm>(SendType::ShowFarm, this);
}

// Mirrors InitMsg line for line; a listener added there needs its removal here, or it would stay
// registered.
void FarmUpgradeWindow::ClearMsg() {
    if (btnClose) btnClose->onClick.RemoveListener(this, &FarmUpgradeWindow::OnCloseClick);
    if (btnHire) btnHire->onClick.RemoveListener(this, &FarmUpgradeWindow::OnHireClick);
    Send::Unlisten<&FarmUpgradeWindow::OnShowFarm>(SendType::ShowFarm, this);
}

void FarmUpgradeWindow::Refresh() {
    if (upgradeType == FarmUpgradeType::Animals)
        RefreshAnimal();
    else
        RefreshBuilding();
}

void FarmUpgradeWindow::SetIcon(const std::string& sprite) {
    if (!imgIcon) return;
    // A sprite that cannot be loaded leaves the previous icon in place, and an unchanged one costs
    // no redraw.
    if (const engine::Sprite* s = LocalAssetMgr::Instance().Load_UISprite("UI", sprite);
        s && s != imgIcon->sprite) {
        imgIcon->SetSprite(s);
        imgIcon->SetVerticesDirty();
    }
}

void FarmUpgradeWindow::SetShown(engine::Button* b, bool shown) const {
    if (b && b->node()->activeSelf() != shown) b->node()->SetActive(shown);
}

void FarmUpgradeWindow::RefreshAnimal() {
    if (!itemInfo) return;
    const FarmItemInfo& info = *itemInfo;
    const RefFarm& row = *info.refFarm;
    const bool belowMax = info.Lv() < row.MaxLv;
    if (txtLv) txtLv->text = base::Format(base::Tr("LV {0}"), info.Lv());
    if (txtTitle) txtTitle->text = base::Tr(FarmItemInfo::Title(row.FarmType));
    SetIcon(row.IconStr);
    if (txtDesc) txtDesc->text = base::Tr("farm", row.Desc);
    if (txtSkillDesc)
        txtSkillDesc->text = info.CanUnlock()
                                 ? base::Format(base::Tr("Get {0} cash every {1} minutes"),
                                                Money(info.GetIncome()), info.collectMinute)
                                 : base::Format(base::Tr("Opens when you reach {0}"),
                                                base::Tr(WorldName(info.UnlockWorldID())));
    if (txtCost) txtCost->text = belowMax ? Money(info.GetCost()) : base::Tr("Max");
    // The button goes both at the top level and while the building is locked; the price text is
    // filled in either way.
    SetShown(btnHire, belowMax && info.CanUnlock());
}

void FarmUpgradeWindow::RefreshBuilding() {
    if (!ceoInfo) return;
    const CEOInfo& info = *ceoInfo;
    if (txtLv) txtLv->text = base::Format(base::Tr("LV {0}"), info.Lv());
    if (txtTitle) txtTitle->text = info.GetName();
    if (txtSkillDesc) txtSkillDesc->text = info.GetSkillDesc();
    SetIcon(info.GetCEOIcon());
    if (txtDesc) txtDesc->text = base::Tr("ceo", info.refCEO->Desc);
    const bool max = info.IsMax();
    // The same choice as FarmBuildingView::Price: level 0 shows the hire price, level 1 and up the
    // level-up price. The two must agree, or the lot and the window would show different amounts.
    const double price =
        info.Lv() > 0 ? info.GetCost() : CEOMgr::Instance().GetHireCost(info.refCEO->BuildingID);
    if (txtCost) txtCost->text = max ? base::Tr("Max") : Money(price);

    SetShown(btnHire, !max);
}

void FarmUpgradeWindow::OnHireClick() {
    if (upgradeType == FarmUpgradeType::Animals) {
        if (!itemInfo || itemInfo->Lv() >= itemInfo->refFarm->MaxLv) return;
        // Upgrade takes the diamonds without checking the balance, so the check has to come before
        // it.
        if (!itemInfo->CanUpgrade()) {
            MsgTipWindow::ShowTip("Not enough diamonds");
            return;
        }
        SoundMgr::Instance().PlaySound("cost");
        itemInfo->Upgrade();
        // Buying the building takes it from 0 to 1 and is not counted, as there was no earlier
        // cycle to pay out. Going from 1 to 2 counts, since Upgrade collects the running cycle
        // then.
        if (itemInfo->Lv() > 1) ++lvCount;
        Refresh();
        return;
    }
    if (!ceoInfo || ceoInfo->IsMax()) return;
    CEOMgr& mgr = CEOMgr::Instance();
    const bool hired = ceoInfo->Lv() > 0;
    // Level-up and hire have separate checks and calls; when the one that applies refuses, the
    // last branch shows the tip and the caller's action does not run.
    if (hired && ceoInfo->CanUpgrade()) {
        SoundMgr::Instance().PlaySound("cost");
        ceoInfo->Upgrade(false);
    } else if (!hired && mgr.CanHire(ceoInfo->refCEO->BuildingID)) {
        SoundMgr::Instance().PlaySound("cost");
        mgr.HireCEO(*ceoInfo);
    } else {
        MsgTipWindow::ShowTip("Not enough diamonds");
        return;
    }
    // The redraw comes before the action, because closing the window clears ceoInfo and there
    // would be nothing left to draw.
    Refresh();
    // The action may close this window (a first hire drops the building): keep a copy.
    if (std::function<void()> action = upgradeAction) action();
}

void FarmUpgradeWindow::OnCloseClick() {
    SoundMgr::Instance().PlaySound("click");
    CloseWindow();
}

void FarmUpgradeWindow::OnShowFarm(const MsgArgs& args) {
    // A message without arguments counts as the farm being hidden; only an explicit true keeps the
    // window open.
    if (args.empty() || !MsgArg<bool>(args, 0)) CloseWindow();
}

void FarmUpgradeWindow::OnClose() {
    BaseWindow::OnClose();
    // With both pointers cleared, a refresh or a click on a closed window returns early instead of
    // using old data.
    ceoInfo = nullptr;
    itemInfo = nullptr;
    // One burst of coins stands for all level-ups of this opening, and only for show: Upgrade has
    // already paid the cash. itemView is cleared after this block because the effect starts from
    // its collect button.
    if (lvCount > 0) {
        lvCount = 0;
        if (itemView) itemView->CollectEffect();
    }
    itemView = nullptr;
}
