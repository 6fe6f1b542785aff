/*
 * Shows one mission slot as a card and handles its claim button. InitCtrl has to come first, then
 * SetData binds a slot and fills the card through Refresh. A claim goes to the slot itself, and
 * the window answers the resulting message with SlideOut, a new SetData and, if a mission is
 * there, SlideIn. Both slides share one tweener, which also blocks further claims while it is
 * active.
 */
#include "progression/missions/MissionView.h"

#include <algorithm>

#include "base/Log.h"
#include "base/StringFormat.h"
#include "economy/currency/CurrencyType.h"
#include "engine/scene/Node.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/AcNumMgr.h"
#include "frame/Send.h"
#include "progression/missions/MissionData.h"
#include "progression/missions/MissionInfo.h"
#include "refdata/LocalAssetMgr.h"
#include "refdata/RefMission.h"
#include "ui/settings/SettingsMgr.h"
#include "ui/settings/SoundMgr.h"

namespace {
// Gives null when either the path or the component is absent, so one null test covers both.
template <typename C>
C* Find(engine::Node* root, const char* path) {
    engine::Node* n = root->Find(path);
    return n ? n->GetComponent<C>() : nullptr;
}
}  // namespace

void MissionView::InitCtrl() {
    card = node()->Find("BG");
    imgIcon = Find<engine::UIImage>(node(), "BG/icon");
    txtDesc = Find<engine::Text>(node(), "BG/txtDesc");
    imgFill = Find<engine::UIImage>(node(), "BG/Progress/imgFill");
    txtProgress = Find<engine::Text>(node(), "BG/Progress/txtProgress");
    txtReward = Find<engine::Text>(node(), "BG/Reward/txtReward");
    btnClaim = Find<engine::Button>(node(), "BG/btnClaim");
    imgLock = node()->Find("BG/btnClaim/imgLock");
    // A missing control is logged but not fatal here, since Refresh tests each pointer before
    // using it.
    if (!card || !txtDesc || !imgFill || !txtReward || !btnClaim || !imgLock)
        base::Log::Error("MissionView: a control is missing under " + node()->Path());
    if (btnClaim) btnClaim->onClick.AddListener(this, &MissionView::OnClaimClick);
}

std::string MissionView::DescText(const MissionInfo& info) {
    const std::string target = AcNumMgr::Instance().ACNum(info.TargetValue(), false, 3);
    if (info.missionData && info.missionData->refMission->FactorId != 0)
        return base::Format(info.GetDesc(), info.missionData->refMission->FactorId, target);
    return base::Format(info.GetDesc(), target);
}

const char* MissionView::IconOf(const MissionInfo& info) {
    switch (info.MissionType()) {
        case MissionType::UnlockFactory:
            return "mission_factory";
        case MissionType::PlayTime:
            return "mission_play";
        case MissionType::Earn:
            return "mission_earn";
        case MissionType::Spend:
            return "mission_spend";
        default:
            return "mission_floor";
    }
}

void MissionView::SetData(MissionInfo* info) {
    missionInfo = info;
    const bool show = info && info->MissionType() != MissionType::Null;
    // Hides null and empty slots alike; the texts of a hidden entry stay as they were until the
    // next mission.
    if (node()->activeSelf() != show) node()->SetActive(show);
    if (show) Refresh();
}

void MissionView::Refresh() {
    if (!missionInfo) return;
    const MissionInfo& info = *missionInfo;
    const AcNumMgr& num = AcNumMgr::Instance();
    if (txtDesc) txtDesc->text = DescText(info);
    if (txtReward) txtReward->text = std::to_string(info.Reward());
    const double target = info.TargetValue();
    // Progress can run past the target: 130 of 100 is shown as 100 with a full bar.
    const double cur = std::min(info.CurValue(), target);
    // An empty slot has target 0, which must not be divided by.
    if (imgFill) imgFill->fillAmount = target > 0 ? static_cast<float>(cur / target) : 0.0f;
    if (txtProgress)
        txtProgress->text = num.ACNum(cur, false, 3) + " / " + num.ACNum(target, false, 3);
    if (imgLock) imgLock->SetActive(!info.CanComplete());
    if (imgIcon)
        if (const engine::Sprite* s = LocalAssetMgr::Instance().Load_UISprite("UI", IconOf(info)))
            imgIcon->SetSprite(s);
}

void MissionView::OnClaimClick() {
    // While the card slides, the slot may already hold its next mission, so a tap then must not
    // claim.
    if (IsAnimating() || !missionInfo || !missionInfo->CanComplete()) return;
    SoundMgr::Instance().PlaySound("cost");
    // Sent before CompleteMission, which clears the reward and may put the next mission's in its
    // place.
    Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Diamond, btnClaim->node()->position(),
                  missionInfo->Reward());
    missionInfo->CompleteMission();
    SettingsMgr::Instance().Vibrate(engine::HapticKind::Light);
}

void MissionView::SlideOut(std::function<void()> done) {
    if (!card || !card->rect()) {
        // With no card to move, `done` still has to run, because the window resets its slidingSlot
        // there.
        if (done) done();
        return;
    }
    SlideTo({0.0f, 0.0f}, {kSlideDistance, 0.0f}, engine::Ease::InOutQuad, std::move(done));
}

void MissionView::SlideIn() {
    if (!card || !card->rect()) return;
    SlideTo({-kSlideDistance, 0.0f}, {0.0f, 0.0f}, engine::Ease::OutQuad, nullptr);
}

void MissionView::SlideTo(glm::vec2 from, glm::vec2 to, engine::Ease ease,
                          std::function<void()> done) {
    // An older slide would go on moving the same card, so it is stopped before the start position
    // is set.
    tweener.Kill();
    engine::RectTransform* rt = card->rect();
    rt->SetAnchoredPosition(from);
    // The card's offset from its place in the entry, in reference pixels.
    tweener =
        engine::Tweens::To([rt] { return rt->anchoredPosition(); },
                           [rt](glm::vec2 v) { rt->SetAnchoredPosition(v); }, to, kSlideTime, card)
            .SetEase(ease)
            .SetUpdate(true);
    if (done) tweener.OnComplete(std::move(done));
}

// Stopping alone would leave the card wherever the slide had got to, up to kSlideDistance from its
// place.
void MissionView::ResetSlide() {
    tweener.Kill();
    if (card && card->rect()) card->rect()->SetAnchoredPosition({0.0f, 0.0f});
}
