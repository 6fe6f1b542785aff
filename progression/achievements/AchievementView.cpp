/*
 * Shows one goal in a row of the achievement window and handles its claim. InitCtrl finds the
 * controls, Show binds a goal, and Refresh updates what changes while the goal counts. Rows are
 * reused for other goals, so the texts that depend on the goal alone are rewritten when its Index
 * differs from curIndex. A claim goes to AchievementData first and then to the window for the
 * pop-up and the rows.
 */
#include "progression/achievements/AchievementView.h"

#include "base/StringFormat.h"
#include "base/Translations.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "progression/achievements/AchievementData.h"
#include "progression/achievements/AchievementWindow.h"
#include "refdata/RefAchievement.h"
#include "ui/settings/SettingsMgr.h"

namespace {
template <typename C>
C* Find(engine::Node* root, const char* path) {
    engine::Node* n = root->Find(path);
    return n ? n->GetComponent<C>() : nullptr;
}
void SetActive(engine::Node* n, bool on) {
    // Acts on a real change, so the frequent refreshes do not switch nodes needlessly.
    if (n && n->activeSelf() != on) n->SetActive(on);
}
}  // namespace

std::string AchievementView::RewardText(const AchievementData& data) {
    // The goal's Profit is added to the income multiplier of the world it belongs to.
    return base::Format(base::Tr("Reward: income multiplier +{0}"),
                        data.refAchievement->Profit);
}

void AchievementView::InitCtrl() {
    engine::Node* r = node();
    txtReward = Find<engine::Text>(r, "txtReward");
    txtDesc = Find<engine::Text>(r, "txtDesc");
    txtProgress = Find<engine::Text>(r, "Progress/txtProgress");
    imgFill = Find<engine::UIImage>(r, "Progress/imgFill");
    imgComplete = r->Find("imgComplete");
    btnClaim = Find<engine::Button>(r, "btnClaim");
    imgDisable = r->Find("btnClaim/imgDisable");
    if (btnClaim) btnClaim->onClick.AddListener(this, &AchievementView::OnClaimClick);
}

void AchievementView::Show(AchievementData& data) {
    achData = &data;
    // Setting curIndex to 0 from outside forces these texts to be written again for the same goal.
    if (curIndex != data.refAchievement->Index) {
        curIndex = data.refAchievement->Index;
        if (txtReward) txtReward->text = RewardText(data);
        if (txtDesc)
            txtDesc->text =
                base::Format(base::Tr("achievement", data.refAchievement->Desc), data.GetCondition());

    }
    Refresh();
}

void AchievementView::Refresh() {
    if (!achData) return;
    const AchievementData& data = *achData;
    const int target = data.GetCondition();
    if (txtProgress)
        txtProgress->text = std::to_string(data.CurValue()) + "/" + std::to_string(target);
    // A count of 7 with a target of 20 fills 0.35 of the bar.
    if (imgFill) imgFill->fillAmount = data.GetProgress();
    const bool doing = data.State() == AchievementState::Doing;
    SetActive(imgComplete, data.State() == AchievementState::Complete);
    // The button disappears once the goal is claimed or skipped; a skipped goal shows neither the
    // button nor the mark.
    if (btnClaim) SetActive(btnClaim->node(), doing);
    SetActive(imgDisable, !(doing && data.CurValue() >= target));
}

void AchievementView::OnClaimClick() {
    // The button stays visible under its grey cover while the goal is short of its target, so the
    // click checks the state and count itself.
    if (!achData || achData->State() != AchievementState::Doing ||
        achData->CurValue() < achData->GetCondition())
        return;
    AchievementData& data = *achData;
    data.Complete();
    if (AchievementWindow* win = AchievementWindow::Instance()) {
        win->ShowComplete(data);
        win->RefreshRows();
    }
    SettingsMgr::Instance().Vibrate(engine::HapticKind::Light);
}
