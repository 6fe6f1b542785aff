/*
 * Runs the two-tab research window on top of one UpgradePanel per upgrade type. InitCtrl fills the
 * panel and button maps, both keyed by type, and ShowSelected compares those keys with upgradeType
 * to decide what is visible. Opening fetches the listings anew, while currency and research
 * messages only rebind the existing rows. InitMsg and ClearMsg are mirror images and must stay so.
 */
#include "progression/research/UpgradeWindow.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "progression/research/UpgradePanel.h"
#include "ui/settings/SoundMgr.h"

namespace {
// Ties an upgrade type to the node paths of its panel and its tab button.
struct Tab {
    UpgradeType type;
    const char* panel;
    const char* button;
};
// InitCtrl builds both maps from this table, but HookButtons names each tab's click handler by
// hand, so a new entry needs a handler hooked there too.
constexpr Tab kTabs[] = {
    {UpgradeType::Common, "Root/BG/CommonPanel", "Root/BG/Tabs/btnCommon"},
    {UpgradeType::Epic, "Root/BG/EpicPanel", "Root/BG/Tabs/btnEpic"},
};
}  // namespace

void UpgradeWindow::InitCtrl() {
    for (const Tab& tab : kTabs) {
        // A missing panel or button simply gets no map entry, which is why the loops over the maps
        // need no null checks.
        if (engine::Node* n = CtrlNode(tab.panel)) {
            auto* panel = n->GetOrAddComponent<UpgradePanel>();
            panel->InitCtrl(tab.type);
            panels[tab.type] = panel;
        }
        if (auto* b = Ctrl<engine::Button>(tab.button)) tabButtons[tab.type] = b;
    }
    btnClose = Ctrl<engine::Button>("Root/BG/btnClose");
}

UpgradePanel* UpgradeWindow::Panel(UpgradeType type) const {
    auto it = panels.find(type);
    return it == panels.end() ? nullptr : it->second;
}

// Both panels are filled, not just the selected one, because switching tabs later only toggles
// visibility and fetches nothing.
void UpgradeWindow::OnPreOpen() {
    ShowSelected();
    for (auto& [type, panel] : panels) panel->RefreshList();
}

void UpgradeWindow::RefreshTexts() {
    for (auto& [type, panel] : panels) panel->RefreshTexts();
}

void UpgradeWindow::ShowSelected() {

    for (auto& [type, panel] : panels) panel->Show(type == upgradeType);
    // A tab shows its raised face while selected.
    for (auto& [type, button] : tabButtons) {
        // Touches the "On" child only when its state differs; a button without that child is
        // passed over.
        const bool on = type == upgradeType;
        if (engine::Node* face = button->node()->Find("On"); face && face->activeSelf() != on)
            face->SetActive(on);
    }
}

void UpgradeWindow::ChangeUpgradeType(UpgradeType type) {
    if (type == upgradeType) return;
    upgradeType = type;
    ShowSelected();
}

// Adding and removing share one list of button and handler pairs, so what InitMsg hooks is exactly
// what ClearMsg unhooks.
void UpgradeWindow::HookButtons(bool add) {
    auto hook = [this, add](engine::Button* b, void (UpgradeWindow::*handler)()) {
        if (!b) return;
        if (add)
            b->onClick.AddListener(this, handler);
        else
            b->onClick.RemoveListener(this, handler);
    };
    auto tab = [this](UpgradeType type) -> engine::Button* {
        auto it = tabButtons.find(type);
        return it == tabButtons.end() ? nullptr : it->second;
    };
    hook(tab(UpgradeType::Common), &UpgradeWindow::OnCommonTabClick);
    hook(tab(UpgradeType::Epic), &UpgradeWindow::OnEpicTabClick);
    hook(btnClose, &UpgradeWindow::OnCloseClick);
}

void UpgradeWindow::InitMsg() {
    HookButtons(true);
    Send::Listen<&UpgradeWindow::GoldChange>(SendType::GoldChange, this);
    Send::Listen<&UpgradeWindow::DiamondChange>(SendType::DiamondChange, this);
    Send::Listen<&UpgradeWindow::ResearchRefresh>(SendType::ResearchRefresh, this);
}

// Each Listen in InitMsg needs its Unlisten here with the same handler and message type.
void UpgradeWindow::ClearMsg() {
    HookButtons(false);
    Send::Unlisten<&UpgradeWindow::GoldChange>(SendType::GoldChange, this);
    Send::Unlisten<&UpgradeWindow::DiamondChange>(SendType::DiamondChange, this);
    Send::Unlisten<&UpgradeWindow::ResearchRefresh>(SendType::ResearchRefresh, this);
}

// Cash prices appear only on the Common panel, so the Epic one is left alone. The selected tab
// isn't consulted: a hidden panel is rebound as well.
void UpgradeWindow::GoldChange(const MsgArgs&) {
    if (UpgradePanel* p = Panel(UpgradeType::Common)) p->RefreshRows();
}

void UpgradeWindow::DiamondChange(const MsgArgs&) {
    if (UpgradePanel* p = Panel(UpgradeType::Epic)) p->RefreshRows();
}

// Unlike the currency messages, this one concerns both panels.
void UpgradeWindow::ResearchRefresh(const MsgArgs&) {
    for (auto& [type, panel] : panels) panel->RefreshRows();
}

void UpgradeWindow::OnCommonTabClick() {
    SoundMgr::Instance().PlaySound("click");
    ChangeUpgradeType(UpgradeType::Common);
}

void UpgradeWindow::OnEpicTabClick() {
    SoundMgr::Instance().PlaySound("click");
    ChangeUpgradeType(UpgradeType::Epic);
}

void UpgradeWindow::OnCloseClick() {
    SoundMgr::Instance().PlaySound("click");
    CloseWindow();
}
