/*
 * Binds the reward text and OK button by node path, then shows or hides the pop-up by switching
 * its own node on and off. InitCtrl must run before Open for the reward text to appear and for OK
 * to respond.
 */
#include "progression/achievements/AchievementCompletePanel.h"

#include "engage/KelAdManager.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/settings/SoundMgr.h"

void AchievementCompletePanel::InitCtrl() {
    // A missing node or component leaves the field null, and the later uses check for that.
    if (engine::Node* n = node()->Find("BG/txtReward")) txtReward = n->GetComponent<engine::Text>();
    if (engine::Node* n = node()->Find("BG/btnOK")) btnOK = n->GetComponent<engine::Button>();
    if (btnOK) btnOK->onClick.AddListener(this, &AchievementCompletePanel::OnOKClick);
}

void AchievementCompletePanel::Open(const std::string& rewardText) {
    if (txtReward) txtReward->text = rewardText;
    node()->SetActive(true);
    // A little pop, on unscaled time like the windows' own animations.
    if (engine::Node* bg = node()->Find("BG")) {
        // Every opening starts again from 0.6, so the pop looks the same even if an earlier one
        // was cut short.
        bg->SetLocalScale(glm::vec3(0.6f));
        engine::Tweens::Scale(bg, 1.0f, 0.3f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
}

void AchievementCompletePanel::Close() {
    if (node()->activeSelf()) node()->SetActive(false);
}

bool AchievementCompletePanel::IsShown() const {
    return node()->activeSelf();
}

void AchievementCompletePanel::OnOKClick() {
    SoundMgr::Instance().PlaySound("click");
    // The panel is hidden before the interstitial is requested.
    Close();
    Kel::KelAdManager::Instance().ShowInterAD("Achievement", true);
}
