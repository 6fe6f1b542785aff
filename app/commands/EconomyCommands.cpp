/*
 * Turns a floor or factory id into a point on the screen and taps it. An id is looked up in the
 * game data first, then in the view of the factory on screen, then in that view's panel. The
 * lookup helpers return null and fill an error string, which the handlers pass on as the command's
 * failure. A success from the two button commands means the tap was delivered, not that the
 * upgrade or unlock went through; floor-tap also looks at the floor afterwards.
 */
#include "app/commands/EconomyCommands.h"

#include <string>

#include <glm/glm.hpp>

#include "app/ScriptDriver.h"
#include "app/commands/DriverPointer.h"
#include "base/NetParse.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/factory/FactoryUI.h"
#include "economy/floor/FloorInfo.h"
#include "economy/floor/FloorUI.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "ui/scene/FactoryCtrl.h"
#include "ui/scene/FactoryView.h"
#include "ui/scene/FloorView.h"

// The floor commands press the real controls of the factory scene, through the same input
// path as `tap`: the level-up button of a floor's panel, the unlock or building-permit
// button of a factory's lock panel, and the floor's machine (a ray button over it), which is
// the tap-acceleration control. A control that is off the screen or covered fails the
// command, as it would stop a player's finger.
namespace {
// Zero and negative numbers are refused even though they parse.
bool ParseId(const std::string& text, int& id) { return base::TryParseInt(text, id) && id > 0; }

std::string PathOf(const engine::Node* n) { return "/" + n->Path(); }

// Taps a button of an in-scene panel where the camera shows it.
std::string TapButton(ScriptDriver& d, engine::Node* n) {
    // The checks run from existence to visibility, so the message names the first obstacle.
    // Callers may pass null for a button that the panel lacks.
    if (!n) return "the control is missing";
    if (!n->activeInHierarchy()) return PathOf(n) + " is not active";
    auto* button = n->GetComponent<engine::Button>();
    if (!button || !button->IsInteractable()) return PathOf(n) + " is not a usable button";
    engine::Canvas* canvas = engine::Canvas::Of(n);
    if (!canvas) return PathOf(n) + " is not on a canvas";
    // The layout must be current before the point is measured, or the tap could land where the
    // button used to be.
    canvas->UpdateLayout();
    const glm::vec2 p = glm::round(canvas->ScreenPointOf(*n));
    if (!DriverPointer::OnScreen(p)) return PathOf(n) + " is off the screen";
    engine::Node* target = engine::EventSystem::Get().ClickTargetAt(p);
    // The topmost click target has to be this very node; another button lying over the same pixel
    // fails the command before any event is queued.
    if (target != n) return PathOf(n) + " is covered by " + (target ? PathOf(target) : std::string("nothing clickable"));
    DriverPointer::Tap(d, p);
    return {};
}

// Searches all factories, not just the one on screen, so that PanelOf can tell an unknown floor
// from one that is out of view.
FloorInfo* FindFloor(int floorID) {
    for (const auto& factory : FactoryMgr::Instance().factoryDic)
        if (FloorInfo* floor = factory->GetFloorInfo(floorID)) return floor;
    return nullptr;
}

// Returns the view only for the current factory; on null, error says why.
FactoryView* ShownView(int factoryID, std::string& error) {
    if (factoryID != FactoryMgr::Instance().CurFactoryID()) {
        error = "factory " + std::to_string(factoryID) + " is not the one on screen";
        return nullptr;
    }
    // HasInstance comes first so that a scene without the controller ends in the message below.
    FactoryView* view = FactoryCtrl::HasInstance() ? FactoryCtrl::Instance().FindView(factoryID) : nullptr;
    if (!view) error = "factory " + std::to_string(factoryID) + " has no view in the scene";
    return view;
}

// The floor's data is checked before the view: a floor at level 0 is reported as locked even when
// its factory is not on screen.
FloorUI* PanelOf(int floorID, std::string& error) {
    FloorInfo* floor = FindFloor(floorID);
    if (!floor) {
        error = "no floor " + std::to_string(floorID);
        return nullptr;
    }
    if (floor->Lv() <= 0) {
        error = "floor " + std::to_string(floorID) + " is locked";
        return nullptr;
    }
    FactoryView* view = ShownView(floor->Factory(), error);
    if (!view) return nullptr;
    auto it = view->floorViews.find(floorID);
    // A missing view entry, an empty floorUI and a panel of another type all end as null here and
    // share one message.
    FloorUI* ui = it == view->floorViews.end() ? nullptr : dynamic_cast<FloorUI*>(it->second->floorUI);
    if (!ui) error = "floor " + std::to_string(floorID) + " has no panel";
    return ui;
}
}  // namespace

void RegisterEconomyCommands(ScriptDriver& driver) {
    driver.Register("floor-upgrade", 1, 1, [](ScriptDriver& d, const ScriptDriver::Args& a) -> std::string {
        int id = 0;
        if (!ParseId(a[0], id)) return "not a floor id: " + a[0];
        std::string error;
        FloorUI* ui = PanelOf(id, error);
        if (!ui) return error;
        return TapButton(d, ui->btnUpgrade ? ui->btnUpgrade->node() : nullptr);
    });
    driver.Register("floor-unlock", 1, 1, [](ScriptDriver& d, const ScriptDriver::Args& a) -> std::string {
        int id = 0;
        if (!ParseId(a[0], id)) return "not a factory id: " + a[0];
        // Tells an id that does not exist from a factory that is merely not on screen, which
        // ShownView reports.
        if (!FactoryMgr::Instance().GetInfo(id)) return "no factory " + a[0];
        std::string error;
        FactoryView* view = ShownView(id, error);
        if (!view) return error;
        auto* ui = dynamic_cast<FactoryUI*>(view->factoryUI);
        if (!ui) return "factory " + a[0] + " has no lock panel";
        // Refreshed first because the choice below rests on the panel's own fields: lockFloor and
        // which of its parts are active.
        ui->RefreshUI();
        if (!ui->lockFloor) return "factory " + a[0] + " has no locked floor";
        // The lock panel is tried before the building permit. With neither active the floor counts
        // as under construction, and the command fails with the time left instead of waiting.
        if (ui->Lock && ui->Lock->activeInHierarchy()) return TapButton(d, ui->btnUnlock ? ui->btnUnlock->node() : nullptr);
        if (ui->BuildingPermit && ui->BuildingPermit->activeInHierarchy())
            return TapButton(d, ui->btnBuilding ? ui->btnBuilding->node() : nullptr);
        return "floor " + std::to_string(ui->lockFloor->FloorID()) + " is being built (" +
               (ui->txtTime ? ui->txtTime->text : std::string("?")) + " left)";
    });
    driver.Register("floor-tap", 1, 1, [](ScriptDriver& d, const ScriptDriver::Args& a) -> std::string {
        int id = 0;
        if (!ParseId(a[0], id)) return "not a floor id: " + a[0];
        std::string error;
        FloorUI* ui = PanelOf(id, error);
        if (!ui) return error;
        // The tap area is looked up from the panel's parent, not inside the panel itself.
        engine::Node* area = ui->node()->parent() ? ui->node()->parent()->Find("TapArea") : nullptr;
        const engine::Camera* cam = engine::Camera::main();
        if (!area || !cam) return "floor " + a[0] + " has no tap area on screen";
        const glm::vec3 s = cam->WorldToScreenPoint(area->position());
        // World-to-screen has its origin at the bottom, the pointer at the top: with a height of
        // 1920, y 500 becomes 1420.
        const glm::vec2 p = glm::round(glm::vec2(s.x, static_cast<float>(engine::Input::screenHeight()) - s.y));
        if (s.z <= 0 || !DriverPointer::OnScreen(p)) return "floor " + a[0] + "'s machine is off the screen";
        // The reverse of the check in TapButton: the machine is no UI click target, so finding one
        // at this point means something lies over it.
        if (engine::Node* covered = engine::EventSystem::Get().ClickTargetAt(p))
            return "floor " + a[0] + "'s machine is covered by " + PathOf(covered);
        // Remembered so that the state after the tap can be compared with it.
        const int before = FindFloor(id)->accStep;
        DriverPointer::Tap(d, p);
        // An unchanged accStep is a failure only if some entry of accList is still free. With two
        // entries both in use, the tap had nothing left to start and the command succeeds.
        if (FindFloor(id)->accStep == before && FindFloor(id)->accList.size() > 0) {
            bool free = false;
            for (const ProduceAcc& acc : FindFloor(id)->accList) free |= !acc.inUse;
            if (free) return "the tap on floor " + a[0] + "'s machine did not reach it";
        }
        return {};
    });
}
