/*
 * Lists the mission slots as cards and plays the change of card after a claim. Each refresh binds
 * slots to cards in order, making cards on demand and keeping them for later openings.
 * MissionValueChange refreshes at once, whereas MissionComplete waits for the old card to slide
 * out. While slidingSlot names a card, RefreshList leaves that one alone.
 */
#include "progression/missions/MissionWindow.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/ui/Button.h"
#include "progression/missions/MissionMgr.h"
#include "progression/missions/MissionView.h"
#include "ui/settings/SoundMgr.h"

namespace {
constexpr const char* kItemTemplate = "Prefab/ui/MissionView";
}

void MissionWindow::InitCtrl() {
    btnClose = Ctrl<engine::Button>("Root/BG/btnClose");
    listParent = CtrlNode("Root/BG/List");
    txtEmpty = node()->Find("Root/BG/txtEmpty");
}

MissionView* MissionWindow::GetView(size_t index) {
    // Cards are made in order up to `index`, so view i belongs to slot i: asking for 2 in an empty
    // list makes item0 to item2.
    while (viewList.size() <= index) {
        const engine::Template* tpl = engine::Assets::LoadTemplate(kItemTemplate);
        if (!tpl || !listParent) {
            base::Log::Error(std::string("MissionWindow: cannot make a card from ") +
                             kItemTemplate);
            return nullptr;
        }
        engine::Node* n = engine::Instantiate(*tpl, listParent);
        n->SetName("item" + std::to_string(viewList.size()));
        MissionView* view = n->AddComponent<MissionView>();
        view->InitCtrl();
        viewList.push_back(view);
    }
    return viewList[index];
}

void MissionWindow::OnPreOpen() {
    // The window may have been closed in mid-slide, which would leave a slot marked and its card
    // displaced.
    slidingSlot = -1;
    for (MissionView* view : viewList) view->ResetSlide();
    RefreshList();
}

void MissionWindow::InitMsg() {
    if (btnClose) btnClose->onClick.AddListener(this, &MissionWindow::OnCloseClick);
    Send::Listen<&MissionWindow::MissionValueChange>(SendType::MissionValueChange, this);
    Send::Listen<&MissionWindow::MissionComplete>(SendType::MissionComplete, this);
}

void MissionWindow::ClearMsg() {
    if (btnClose) btnClose->onClick.RemoveListener(this, &MissionWindow::OnCloseClick);
    Send::Unlisten<&MissionWindow::MissionValueChange>(SendType::MissionValueChange, this);
    Send::Unlisten<&MissionWindow::MissionComplete>(SendType::MissionComplete, this);
}

void MissionWindow::RefreshList() {
    const auto& slots = MissionMgr::Instance().curMissionList;
    bool any = false;
    for (size_t i = 0; i < slots.size(); ++i) {
        // The slot has already been refilled, so binding it now would show the new mission on the
        // leaving card.
        if (static_cast<int>(i) == slidingSlot) {
            any = true;
            continue;
        }
        if (MissionView* view = GetView(i)) view->SetData(slots[i].get());
        any = any || slots[i]->MissionType() != MissionType::Null;
    }
    for (size_t i = slots.size(); i < viewList.size(); ++i) viewList[i]->SetData(nullptr);
    if (txtEmpty) txtEmpty->SetActive(!any);
}

void MissionWindow::MissionValueChange(const MsgArgs&) {
    RefreshList();
}

void MissionWindow::MissionComplete(const MsgArgs& args) {
    const int slot = args.empty() ? -1 : MsgArg<int>(args, 0);
    if (slot < 0 || static_cast<size_t>(slot) >= viewList.size()) {
        RefreshList();
        return;
    }
    // Set before SlideOut, which calls back at once when there is no card; the reverse order would
    // leave the mark standing.
    slidingSlot = slot;
    viewList[slot]->SlideOut([this, slot] {
        // Cleared first, or RefreshList would skip this card again.
        slidingSlot = -1;
        RefreshList();
        // An entry hidden by the refresh has no new mission to bring in.
        if (viewList[slot]->node()->activeSelf()) viewList[slot]->SlideIn();
    });
}

void MissionWindow::OnCloseClick() {
    SoundMgr::Instance().PlaySound("click");
    CloseWindow();
}
