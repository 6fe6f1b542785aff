#pragma once
// The floor panel in the factory scene: level, income, the level-up button with its price,
// the step stars, the level bar, the prestige button and medal. It sits on the floor's
// "FloorBase/productLineUI" node as a world-space canvas ("Canvas", built from the layout
// "Prefab/ui/FloorPanel" when the floor has none) and reads the floor at every refresh.
// Tapping the floor's machine ("FloorBase/TapArea", a ray button) speeds production up.
//
//   floorUI->InitCtrl(floorView);   // finds the controls once, writes everything
//   floorUI->RefreshData(); floorUI->RefreshUI();
#include <vector>

#include "engine/scene/Component.h"
#include "frame/Send.h"
#include "ui/scene/IFloorUI.h"

namespace engine {
class Button;
class Node;
class ParticleSystem;
class Text;
class UIImage;
}  // namespace engine
class FloorInfo;
class FloorView;

class FloorUI : public engine::Behaviour, public IFloorUI {

public:
    static constexpr const char* kPanelTemplate = "Prefab/ui/FloorPanel";
    static constexpr const char* kCanGreen = "#37E720";
    static constexpr const char* kCannotGreen = "#2E8743";

    FloorView* floorView = nullptr;
    FloorInfo* floorInfo = nullptr;  // the view's floor
    engine::Text* txtLv = nullptr;
    engine::UIImage* imgFill = nullptr;
    engine::Node* fillBG = nullptr;
    engine::Text* txtCost = nullptr;
    engine::UIImage* imgBtn = nullptr;
    engine::Button* btnUpgrade = nullptr;
    engine::Button* btnReset = nullptr;
    engine::UIImage* imgMedal = nullptr;
    engine::Text* txtIncome = nullptr;
    engine::Node* starParent = nullptr;
    std::vector<engine::Node*> starList;
    engine::ParticleSystem* psCoin = nullptr;
    bool hasInit = false;
    int curLv = 0;
    bool isMax = false;

    // Attaches the panel to the scene's floor views (IFloorUI::Attach).
    static void Install();

    void InitCtrl(FloorView* view) override;
    // The same for a floor shown without a view (tests, previews).
    void InitCtrl(FloorView* view, FloorInfo* info);
    void RefreshUI() override;
    void RefreshData() override;

    void OnUpgradeClick();
    void OnResetClick();
    void OnAccClick();

    // The level bar for a level: 1 at the top of a step, else the share of the step reached.
    static float FillAmountFor(int lv);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void FindCtrls();
    void BindTapArea();
    void SetActive(engine::Node* n, bool on) const;
    // The level, income and price texts again, in the new language.
    void OnLangChange(const MsgArgs& args);
};
