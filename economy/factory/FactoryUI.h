#pragma once
// The factory's lock panel in the scene, standing on the first locked floor: its unlock
// price and button, or, for a floor with a build time, the building permit and then the
// running timer with the diamond and rewarded-ad skips. Two world-space canvases under
// the building's "FactoryUI" node ("Lock" and "TimeLock", built from the layout
// "Prefab/ui/FactoryPanel" when the building has none).
//
// Panel space: the node is scaled to 40 panel units per world unit and lowered by one
// floor, so the parts stand at (0, 75, floorHeight x 40 x p), 200 more from p = 6 on, right
// over the slot of the floor at position p.
#include <string>

#include "engine/scene/Component.h"
#include "frame/Send.h"
#include "ui/scene/IFactoryUI.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine
class FactoryView;
class FactoryInfo;
class FloorInfo;

class FactoryUI : public engine::Behaviour, public IFactoryUI {
public:
    static constexpr const char* kPanelTemplate = "Prefab/ui/FactoryPanel";
    static constexpr float kPanelUnitsPerWorld = 40.0f;

    FactoryView* factoryView = nullptr;
    FactoryInfo* factoryInfo = nullptr;  // the view's factory
    float floorHeight = 9.0f;            // the view's
    engine::Node* Lock = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Button* btnUnlock = nullptr;
    engine::Node* TimeLock = nullptr;
    engine::Node* BuildingPermit = nullptr;
    engine::Text* txtBuildingCost = nullptr;
    engine::Button* btnBuilding = nullptr;
    engine::Node* BuildingPermitPending = nullptr;
    engine::Text* txtTime = nullptr;
    engine::Text* txtSkipCost = nullptr;
    engine::Button* btnAD = nullptr;
    engine::Node* imgAD = nullptr;
    engine::Button* btnSkip = nullptr;
    FloorInfo* lockFloor = nullptr;
    float curTime = 0.0f;
    float refreshTime = 1.0f;

    // Attaches the panel to the scene's factory views (IFactoryUI::Attach).
    static void Install();

    void InitView(FactoryView* view) override;
    // The same for a factory shown without a view (tests, previews).
    void InitView(FactoryView* view, FactoryInfo* info, float floorHeight);
    void RefreshUI() override;
    void RefreshUnlock();

    void OnUnlockClick();
    void OnBuildingClick();
    void Unlock(bool building);
    void Upgrade(bool adSelectCard);
    void OnADClick();
    void SuccessAD();
    void OnSkipClick();

    // The countdown text of a build timer: whole hours, then minutes and seconds ("1:05:09").
    static std::string TimeText(float remainingSeconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FindCtrls();
    void Bind(bool on);
    void OnLangChange(const MsgArgs& args);

    bool bound_ = false;
    bool found_ = false;
    bool placed_ = false;
};
