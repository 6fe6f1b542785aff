#pragma once
// One production area of the farm scene: its machines (more appear as the building levels
// up), the candies they send to the carton while a cycle runs, the collect panel with its
// fill bar and payout, and the buy / upgrade button that opens FarmUpgradeWindow.
//
// Child names it looks up: on the area node "machine…" (each with "ProductPoint"),
// "outPoint", "carton (4)"; on its panel (SetUI) "getMoneyUI/Canvas/bg" with "fill",
// "TextCash", "FX_getCoin2/getcash", and "unlockUI_factoryArea/Canvas/btnUpgrade" with
// "Text", "iconBg/iconBuild", "iconBg/iconUpgrade".
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "farm/FarmItemProduct.h"
#include "refdata/RefEnums.h"

namespace engine {
class AnimatorController;
class Button;
class Node;
class ParticleSystem;
class Text;
class UIImage;
}  // namespace engine
class FarmItemInfo;
class FarmView;

class FarmItemView {
  public:
    FarmItemView(FarmView* _farmView, FarmType _type, engine::Node* node);

    FarmView* farmView;
    FarmType type;
    engine::Node* animalParent;
    engine::Node* ui = nullptr;
    engine::Node* getMoneyUI = nullptr;
    engine::UIImage* imgFill = nullptr;
    engine::Text* txtCash = nullptr;
    engine::ParticleSystem* psCash = nullptr;
    engine::AnimatorController* animMoney = nullptr;
    engine::Button* btnCollect = nullptr;
    engine::Node* unlockUI = nullptr;
    engine::Button* btnUpgrade = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Node* imgIconBuild = nullptr;
    engine::Node* imgIconUpgrade = nullptr;
    std::vector<engine::Node*> animalList;
    FarmItemInfo* farmItemInfo = nullptr;
    float curTime = 0.0f;
    float refreshTime = 5.0f;
    float collectProgress = 0.0f;
    // The levels at which machines 1, 2, … appear.
    std::vector<int> showAnimalLvList{1, 3, 5, 7, 9, 15, 20, 30, 40, 50};
    std::vector<std::unique_ptr<FarmItemProduct>> productPointList;
    engine::Node* outPoint = nullptr;
    bool canProduct = true;
    engine::AnimatorController* animCarton = nullptr;
    bool canCollect = false;

    void SetUI(engine::Node* _ui);
    void SetInfo(FarmItemInfo* info) { farmItemInfo = info; }
    // Price, payout, panels and machines from the building; owned areas start their candies.
    void Refresh();
    void RefreshAnimal();
    void RefreshProgress();
    // Once per frame while the farm shows: the bar catches up every refreshTime seconds.
    void m_Update();

    void ProductCandy();
    void ReadyProduct();
    void ResetProduct();

    void OnCollectClick();
    // Five cash icons fly from the collect button to the top bar's counter.
    void CollectEffect();
    void OnUpgradeClick();

    // Machines shown for a building level.
    int ShownAnimalCount(int lv) const;

  private:
    void SetShown(engine::Node* n, bool shown) const;
    engine::Tween fillTween_;
};
