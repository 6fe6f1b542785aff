#pragma once
// The heads-up layer over the factory scene: factory navigation, the portal, the new-floor
// hint, the collect button with the pending cash, the feature buttons and their badges,
// the manager bar, the countdowns, the tip column and the flying reward. It reads the
// managers and changes nothing in the economy except collecting the current factory.
#include "frame/Send.h"
#include "ui/framework/BaseWindowWrapper.h"

namespace engine {
class Button;
class Node;
class ParticleSystem;
class Text;
}  // namespace engine
class CEOPanel;
class FlyRewardProxy;
class TimeProgressPanel;
class TipPanel;

class MainWindow : public BaseWindowWrapper<MainWindow> {
  public:
    engine::Node* rootPanel = nullptr;
    engine::Node* topPanel = nullptr;
    CEOPanel* ceoPanel = nullptr;
    TimeProgressPanel* timePanel = nullptr;
    TipPanel* tipPanel = nullptr;
    engine::Button* btnSpin = nullptr;
    engine::Button* btnNewFloor = nullptr;
    engine::Button* btnNext = nullptr;
    engine::Button* btnPre = nullptr;
    engine::Button* btnPortal = nullptr;
    engine::Node* buttomButtonsParent = nullptr;
    engine::Button* btnShop = nullptr;
    engine::Button* btnMission = nullptr;
    engine::Node* missionTip = nullptr;
    engine::Text* txtMissionTip = nullptr;
    engine::Button* btnCollect = nullptr;
    engine::Text* txtCoin = nullptr;
    FlyRewardProxy* flyReward = nullptr;
    // Last answers: the next floor can be bought; the camera is at the top of the tower.
    bool canShowNewTip = false;
    bool cameraClosest = false;
    // Seconds since the flying reward was last considered.
    float curShowFlyTime = 0.0f;
    float maxShowFlyTime = 60.0f;
    engine::ParticleSystem* psCollect = nullptr;
    engine::Button* btnMultiple = nullptr;
    engine::Text* txtMultiple = nullptr;
    engine::Button* btnUpgrade = nullptr;
    engine::Node* upgradeTip = nullptr;
    engine::Text* txtUpgradeTip = nullptr;
    engine::Button* btnFarmBuild = nullptr;
    engine::Node* farmBuildTip = nullptr;
    engine::Button* btnAchievement = nullptr;
    engine::Node* achTip = nullptr;
    engine::Text* txtAchTip = nullptr;
    // Latched once the player has any income: the gate never closes again in this run.
    bool hasIncome = false;

    // First-income gate: the top panel and the bottom buttons wait for the first income.
    void ShowBtn();
    void ShowTopPanel(bool show);
    // Navigation arrows and the portal button.
    void RefreshBtn();
    // The current factory's first locked floor can be bought and its timer has not started.
    bool CheckLastLockCanUnlock() const;
    void RefreshNewFloorTip();
    void RefreshCoin();
    void RefreshMissionTip();
    void RefreshMultiple();
    void RefreshFarmBuildTip();
    void RefreshAchievement();

    // The multiplier badge's text for a total boost multiplier: "" up to 1, else "x2.5".
    static std::string MultipleText(float m);

    // Button handlers.
    void OnBtnSpinClick();
    void OnBtnNewFloorClick();
    void OnBtnNextClick();
    void OnBtnPreClick();
    void OnBtnShopClick();
    void OnMissionClick();
    void OnCollectClick();
    void OnPortalClick();
    void OnFarmBuildClick();
    void OnUpgradeClick();
    void OnAchievementClick();

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;

  private:
    void FloorUnlock(const MsgArgs& args);
    void FactorChange(const MsgArgs& args);
    void GoldChange(const MsgArgs& args);
    void DiamondChange(const MsgArgs& args);
    void FactoryCoinChange(const MsgArgs& args);
    void MissionTip(const MsgArgs& args);
    void TotalBoostMulChange(const MsgArgs& args);
    void ShowFarm(const MsgArgs& args);
    void AchievementRefreshMsg(const MsgArgs& args);
    void WorldChange(const MsgArgs& args);
    void HookButtons(bool add);
    static void SetVisible(engine::Node* n, bool visible);
    static void SetVisible(engine::Button* b, bool visible);
    static bool InPortal();
    static bool CameraClosest();
};
