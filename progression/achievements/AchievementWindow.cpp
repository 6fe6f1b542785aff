/*
 * Runs the achievement window: a list of the current world's goals and the pop-up after a claim.
 * InitCtrl sets up the list with one function that makes rows and one that binds them, and
 * OnPreOpen then fetches the goals and sets their count. While the window is open, Update
 * refreshes the rows at intervals. The views vector grows as the list asks for rows, and each row
 * is bound to whichever entry it has to show.
 */
#include "progression/achievements/AchievementWindow.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "progression/achievements/AchievementCompletePanel.h"
#include "progression/achievements/AchievementMgr.h"
#include "progression/achievements/AchievementView.h"
#include "ui/settings/SoundMgr.h"

void AchievementWindow::InitCtrl() {
    scroll = Ctrl<engine::ScrollRect>("Root/BG/Scroll");
    if (scroll) {
        list = scroll->node()->GetOrAddComponent<engine::RecyclingList>();
        list->spacing = kRowSpacing;
        list->paddingTop = 12.0f;
        list->paddingBottom = 24.0f;
        const engine::Template* tpl = engine::Assets::LoadTemplate(kRowTemplate);
        list->Setup(scroll, kRowHeight, [this, tpl](engine::Node* content) -> engine::Node* {
            if (!tpl) return nullptr;
            engine::Node* row = engine::Instantiate(*tpl, content);
            // Named before the push, so the first row is "item0".
            row->SetName("item" + std::to_string(views.size()));
            auto* view = row->GetOrAddComponent<AchievementView>();
            view->InitCtrl();
            views.push_back(view);
            return row;
        });
        list->OnBind = [this](engine::Node* row, int index) {
            // An index outside dataList leaves the row as it was.
            if (index < 0 || index >= static_cast<int>(dataList.size())) return;
            if (auto* view = row->GetComponent<AchievementView>()) view->Show(*dataList[index]);
        };
    }
    if (engine::Node* n = CtrlNode("Root/CompletePanel")) {
        completePanel = n->GetOrAddComponent<AchievementCompletePanel>();
        completePanel->InitCtrl();
        completePanel->Close();
    }
    emptyHint = CtrlNode("Root/BG/txtEmpty");
    btnClose = Ctrl<engine::Button>("Root/BG/btnClose");
}

void AchievementWindow::OnPreOpen() {
    // Fetched before SetCount, since binding reads dataList by index.
    dataList = AchievementMgr::Instance().GetDataList();
    if (completePanel) completePanel->Close();
    if (emptyHint) emptyHint->SetActive(dataList.empty());
    if (list) {
        list->SetCount(static_cast<int>(dataList.size()));
        list->ScrollToIndex(0);
    }
    sinceRefresh_ = 0.0f;
}

void AchievementWindow::InitMsg() {
    if (btnClose) btnClose->onClick.AddListener(this, &AchievementWindow::OnCloseClick);
}

void AchievementWindow::ClearMsg() {
    if (btnClose) btnClose->onClick.RemoveListener(this, &AchievementWindow::OnCloseClick);
}

void AchievementWindow::Update() {
    // Unscaled time keeps the refreshes coming at the same pace whatever the game speed.
    sinceRefresh_ += engine::Time::unscaledDeltaTime();
    // At 0.25 seconds this gives at most four refreshes a second; the time over the interval is
    // dropped.
    if (sinceRefresh_ < kRefreshInterval) return;
    sinceRefresh_ = 0.0f;
    RefreshRows();
}

void AchievementWindow::RefreshTexts() {
    // With curIndex at 0, Show takes the goal for a new one and translates its texts again.
    for (AchievementView* v : views) v->curIndex = 0;  // descriptions are written again
    RefreshRows();
}

void AchievementWindow::RefreshRows() {

    if (list) list->Refresh();
}

void AchievementWindow::ShowComplete(const AchievementData& data) {
    if (completePanel) completePanel->Open(AchievementView::RewardText(data));
}

AchievementView* AchievementWindow::ViewOf(int index) const {
    if (!list) return nullptr;
    // Rows are recycled, so a row's place in views says nothing about its entry; the list is asked
    // for each one.
    for (AchievementView* v : views)
        if (list->BoundIndex(v->node()) == index) return v;
    return nullptr;
}

void AchievementWindow::OnCloseClick() {
    SoundMgr::Instance().PlaySound("click");
    CloseWindow();
}
