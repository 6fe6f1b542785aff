/*
 * Builds the farm's views from named child nodes, then drives the camera and the areas each frame.
 * Init finds the nodes and fills both view lists; the refresh methods, GetItemView and Update work
 * on what it stored. A drag only moves targetPos, and the camera node follows by damping, so input
 * and motion stay separate. Show and a language change redraw the panels through the same two
 * refresh calls.
 */
#include "farm/FarmView.h"

#include <algorithm>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"
#include "farm/FarmAICtrl.h"
#include "farm/FarmBuildingView.h"
#include "farm/FarmInfo.h"
#include "farm/FarmItemView.h"
#include "farm/FarmMgr.h"
#include "frame/ToolMgr.h"
#include "progression/managers/CEOMgr.h"

namespace {
// Both arrays share one index and Init loops over this one's length, so they must grow together.
constexpr FarmType kAreas[] = {FarmType::Area1, FarmType::Area2, FarmType::Area3};
constexpr const char* kAreaNodes[] = {"FactoryBuild/Area/Area_1", "FactoryBuild/Area/Area_2",
                                      "FactoryBuild/Area/Area_3"};
}  // namespace

FarmView::FarmView() = default;
FarmView::~FarmView() {
    // Send was given this view's pointer, so the listener has to go with the view.
    if (Send::HasInstance()) Send::Unlisten<&FarmView::OnLangChange>(SendType::LangChange, this);
}

void FarmView::OnLangChange(const MsgArgs&) {
    RefreshBuilding();
    RefreshItem();
}

void FarmView::Init() {
    Send::Listen<&FarmView::OnLangChange>(SendType::LangChange, this);
    buildingList.clear();

    itemViewList.clear();
    if (engine::Node* cam = node()->Find("FactoryBuild/factoryCamera")) {
        m_camera = cam->GetComponent<engine::Camera>();
        // All three start at the camera's own place; a targetPos left at zero would make the first
        // Update glide towards the origin.
        defaultCameraPos = targetPos = lastPos = cam->position();
    }
    velocity = glm::vec3(0.0f);

    // Manager buildings, each with the panel at the same place in the panels' list.
    engine::Node* buildUI = node()->Find("FactoryBuild/BuildUI");
    if (engine::Node* buildings = node()->Find("FactoryBuild/Building")) {
        size_t k = 0;
        for (const auto& child : buildings->children()) {
            // k counts machines, not children: with machine, fence, machine, the second machine
            // takes panel 1. A machine beyond the last panel gets null.
            if (child->name().find("bgMachine") == std::string::npos) continue;
            engine::Node* panel =
                buildUI && k < buildUI->childCount() ? buildUI->GetChild(k) : nullptr;
            buildingList.push_back(std::make_unique<FarmBuildingView>(child.get(), panel));
            ++k;
        }
    }
    const std::vector<CEOInfo*>& managers = CEOMgr::Instance().infoList;
    for (size_t i = 0; i < managers.size() && i < buildingList.size(); ++i) {
        buildingList[i]->ceoInfo = managers[i];
        buildingList[i]->Refresh();
    }

    // Production areas, their panels and their buildings.
    for (size_t i = 0; i < std::size(kAreas); ++i)
        itemViewList.push_back(
            std::make_unique<FarmItemView>(this, kAreas[i], node()->Find(kAreaNodes[i])));
    // Panels are matched by enum name, so their order is free, but the views must already be in
    // the list for GetItemView to find them.
    if (engine::Node* areaUI = node()->Find("FactoryBuild/AreaUI"))
        for (const auto& child : areaUI->children())
            for (FarmType type : kAreas)
                if (child->name() == base::EnumName(type))
                    if (FarmItemView* view = GetItemView(type)) view->SetUI(child.get());
    const FarmInfo* farm = FarmMgr::Instance().GetFramInfo(1);
    for (auto& view : itemViewList) {
        FarmItemInfo* info = farm ? farm->GetAnimalInfo(view->type) : nullptr;
        if (!info) continue;
        view->SetInfo(info);
        view->Refresh();
    }

    // Workers.
    if (engine::Node* ai = node()->Find("FactoryAI")) {
        aiCtrl = ai->GetOrAddComponent<FarmAICtrl>();
        aiCtrl->Init();
        if (engine::Node* chars = node()->Find("AIChar"))
            for (const auto& child : chars->children()) aiCtrl->AddCharAI(child.get());
    }
}

FarmItemView* FarmView::GetItemView(FarmType type) const {
    for (const auto& view : itemViewList)
        if (view->type == type) return view.get();
    return nullptr;
}

void FarmView::Show(bool show) {
    node()->SetActive(show);
    if (show) {
        RefreshBuilding();
        RefreshItem();
        if (aiCtrl) aiCtrl->Reset();
    } else {
        for (auto& view : itemViewList) view->ResetProduct();
    }
}

void FarmView::RefreshItem() {
    for (auto& view : itemViewList) view->Refresh();
}

void FarmView::RefreshBuilding() {
    for (auto& building : buildingList) building->Refresh();
}

glm::vec3 FarmView::DragTarget(const glm::vec3& start, glm::vec2 from, glm::vec2 to) const {
    const float w = static_cast<float>(std::max(1, engine::Input::screenWidth()));
    const float h = static_cast<float>(std::max(1, engine::Input::screenHeight()));
    // On a screen 1000 pixels wide, a drag 100 to the right gives x = -100 / 1000 * 30 = -3 before
    // the turn.
    const glm::vec3 d(-(to.x - from.x) / w * kDragUnitsPerScreen, 0.0f,
                      -(to.y - from.y) / h * kDragUnitsPerScreen);
    const glm::vec3 turned = ToolMgr::Instance().GetRotPos(d, glm::vec3(0.0f), kDragTurn, true);
    glm::vec3 t = start + turned;
    // y is left alone: both bounds hold 0 there, so clamping it would drop the camera to height 0.
    t.x = std::clamp(t.x, minPos.x, maxPos.x);
    t.z = std::clamp(t.z, minPos.z, maxPos.z);
    return t;
}

void FarmView::Update() {
    if (engine::Input::GetMouseButtonDown()) {
        // A press on the screen's own controls (the top bar, a dialog and its mask) is
        // theirs; the farm's in-scene buttons may start a drag.
        engine::RaycastResult hit;
        dragging_ =
            !engine::EventSystem::Get().Raycast(engine::Input::pointerTopLeft(), hit, false);
        firstInputPos = engine::Input::mousePosition();
        // The drag starts from where the camera is heading, not where it is, so a press in
        // mid-glide keeps the rest of that glide.
        lastPos = targetPos;
    }
    if (engine::Input::GetMouseButton() && dragging_) {
        inputPos = engine::Input::mousePosition();
        // Worked out from the press point each frame instead of added up, so rounding and clamping
        // do not accumulate.
        targetPos = DragTarget(lastPos, firstInputPos, inputPos);
    }
    if (engine::Input::GetMouseButtonUp()) dragging_ = false;
    if (m_camera) {
        engine::Node* cam = m_camera->node();
        // SmoothDamp keeps its speed in velocity between frames, which makes the glide continuous.
        cam->SetPosition(engine::SmoothDamp(cam->position(), targetPos, velocity, smoothTime,
                                            engine::Time::deltaTime()));
    }
    for (auto& view : itemViewList) view->m_Update();
}
