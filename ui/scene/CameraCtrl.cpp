/*
 * Scrolls the scene camera along z between its start position and a limit that grows with the
 * unlocked floors. Ensure finds or builds the rig; Init must follow, since Update does nothing
 * until the start position is recorded. Input and most bus handlers only write targetPos, and
 * Update glides the node towards it, so the two can differ for a while.
 */
#include "ui/scene/CameraCtrl.h"

#include <algorithm>

#include "base/Log.h"
#include "economy/factory/FactoryMgr.h"
#include "engine/assets/Assets.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "ui/framework/WindowMgr.h"
#include "ui/scene/RayButtonProxy.h"

namespace {
constexpr const char* kLightName = "Directional Light";
constexpr const char* kRigName = "Main Camera";
constexpr const char* kRigTemplate = "Prefab/Scene/Main Camera";
constexpr int kGapAboveFloors = 6;  // from six floors on the tower has its gap above the fifth
constexpr float kGapHeight = 5.0f;
constexpr size_t kFreeWindowCount = 3;
}  // namespace

CameraCtrl& CameraCtrl::Ensure() {
    if (HasInstance()) return Instance();
    if (engine::Scene::Get().FindObjectOfType<CameraCtrl>()) return Instance();
    // The rig authored with the scene art, or a plain one in the same pose.
    engine::Node* rig = nullptr;
    if (const engine::Template* authored = engine::Assets::LoadTemplate(kRigTemplate)) {
        rig = engine::Instantiate(*authored, nullptr);
        rig->SetName(kRigName);
    } else {
        rig = engine::Node::Create(kRigName);
        rig->SetPosition(kStartPosition);
        rig->SetEulerAngles(kStartEuler);
    }
    if (!rig->GetComponent<engine::Camera>()) rig->AddComponent<engine::Camera>();
    // Init looks the light up by this name under the rig, so a rig without one gets it here.
    engine::Node* light = rig->Find(kLightName);
    if (!light) {
        light = engine::Node::Create(kLightName, rig);
        light->SetEulerAngles(kLightEuler);
    }
    if (!light->GetComponent<engine::Light>()) light->AddComponent<engine::Light>();
    return *rig->AddComponent<CameraCtrl>();
}

float CameraCtrl::FieldOfViewFor(float aspect) {
    if (aspect > 0.7f) return 55.0f;
    if (aspect > 0.5f) return 60.0f;
    return 65.0f;
}

void CameraCtrl::Init() {
    m_camera = GetComponent<engine::Camera>();
    if (engine::Node* light = node()->Find(kLightName))
        m_light = light->GetComponent<engine::Light>();
    lastAspect_ = engine::Input::aspect();
    if (m_camera) m_camera->fieldOfView = FieldOfViewFor(lastAspect_);
    if (isInit) {
        // Play restarted (a cloud restore): back to the bottom of the same range.
        node()->SetPosition(defaultPos);
    } else {
        // The first call takes the node's present position as the bottom of the range, so the rig
        // must already stand in its start pose.
        defaultPos = node()->position();
    }
    isInit = true;
    targetPos = lastPos = defaultPos;
    velocity = glm::vec3(0.0f);
    GetHighest();
    Send::Listen<&CameraCtrl::FactoryChange>(SendType::FactoryChange, this);
    Send::Listen<&CameraCtrl::FloorUnlock>(SendType::FloorUnlock, this);
    Send::Listen<&CameraCtrl::CameraToLastLockFloor>(SendType::CameraToLastLockFloor, this);
    Send::Listen<&CameraCtrl::ShowFarm>(SendType::ShowFarm, this);
}

void CameraCtrl::ClearMsg() {
    Send::Unlisten<&CameraCtrl::FactoryChange>(SendType::FactoryChange, this);
    Send::Unlisten<&CameraCtrl::FloorUnlock>(SendType::FloorUnlock, this);
    Send::Unlisten<&CameraCtrl::CameraToLastLockFloor>(SendType::CameraToLastLockFloor, this);
    Send::Unlisten<&CameraCtrl::ShowFarm>(SendType::ShowFarm, this);
}

void CameraCtrl::OnDestroy() {
    if (Send::HasInstance()) ClearMsg();
    SceneSingleton<CameraCtrl>::OnDestroy();
}

// Measured from the target, not from the gliding node, so it can turn true before the camera
// arrives.
bool CameraCtrl::ClosestLast() const {
    return highest - targetPos.z <= 2.0f * perFloorHeight;
}

void CameraCtrl::ShowCamera(bool show) {
    m_camera = GetComponent<engine::Camera>();
    if (!m_camera) {
        base::Log::Error("m_camera is not find");
        return;
    }
    m_camera->SetEnabled(show);
}

// Counts the floors before the first one at level 0 and leaves room for one more. Three floors
// give defaultPos.z + 36; six give 63 plus the gap of 5, so 68. Without a record for the current
// factory the old limit stays.
void CameraCtrl::GetHighest() {
    FactoryMgr& mgr = FactoryMgr::Instance();
    const FactoryInfo* info = mgr.GetInfo(mgr.CurFactoryID());
    if (!info) return;
    int u = 0;
    for (const auto& floor : info->floorDic) {
        if (floor->Lv() == 0) break;
        ++u;
    }
    highest = defaultPos.z + perFloorHeight * static_cast<float>(u + 1);
    if (u >= kGapAboveFloors) highest += kGapHeight;
}

bool CameraCtrl::CanCtrl() const {
    return !WindowMgr::HasInstance() || WindowMgr::Instance().openList.size() < kFreeWindowCount;
}

RayButtonProxy* CameraCtrl::GetRayButton() const {
    if (!m_camera) return nullptr;
    const glm::vec2 screen = engine::Input::mousePosition();
    const glm::vec3 p0 = m_camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    const glm::vec3 p1 = m_camera->ScreenToWorldPoint({screen.x, screen.y, 10.0f});
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(p0, p1 - p0, kRayLength, engine::Physics::GetMask({"Ray"}), hit))
        return nullptr;
    return hit.node ? hit.node->GetComponent<RayButtonProxy>() : nullptr;
}

void CameraCtrl::Update() {
    if (!isInit) return;
    // The window may be resized on the desktop: the view follows its shape.
    if (const float aspect = engine::Input::aspect(); aspect != lastAspect_) {
        lastAspect_ = aspect;
        if (m_camera) m_camera->fieldOfView = FieldOfViewFor(aspect);
    }
    // Leaving here also skips the glide below, so the camera stands still while too many windows
    // are open.
    if (!CanCtrl()) return;

    if (engine::Input::GetMouseButtonDown()) {
        // A press on a control belongs to the UI, not to the scene behind it, even when the
        // click has already hidden the control (a press and release inside one frame).
        touchOnScene_ = !engine::EventSystem::Get().PressBeganOnControl();
        firstInputPos = engine::Input::mousePosition();
        lastPos = targetPos;
        clickRayBtn = touchOnScene_ ? GetRayButton() : nullptr;
    }
    if (engine::Input::GetMouseButton() && touchOnScene_) {
        inputPos = engine::Input::mousePosition();
        const float screenH = static_cast<float>(std::max(1, engine::Input::screenHeight()));
        // Worked out afresh from the press each frame, so nothing accumulates: 480 pixels up on a
        // 1920 pixel screen gives 0.25 * -50, which is 12.5 units down the range.
        const float z = lastPos.z + (inputPos.y - firstInputPos.y) / screenH * kDragUnitsPerScreen;
        // The max keeps the upper bound from falling below the lower one, which std::clamp does
        // not allow.
        targetPos.z = std::clamp(z, defaultPos.z, std::max(defaultPos.z, highest));
    }
    if (engine::Input::GetMouseButtonUp()) {
        // A click counts only when press and release hit the same proxy.
        if (clickRayBtn && GetRayButton() == clickRayBtn) clickRayBtn->OnClick();
        clickRayBtn = nullptr;
        touchOnScene_ = false;
    }
    // Ignored while the button is held, because a scene drag rewrites the target from lastPos and
    // would discard the notch.
    if (const float wheel = engine::Input::wheelDelta();
        wheel != 0.0f && !engine::Input::GetMouseButton())
        targetPos.z = std::clamp(targetPos.z + wheel * kWheelUnitsPerNotch, defaultPos.z,
                                 std::max(defaultPos.z, highest));

    node()->SetPosition(engine::SmoothDamp(node()->position(), targetPos, velocity, smoothTime,
                                           engine::Time::deltaTime()));
}

// Jumps instead of gliding: the node moves at once, and the velocity is cleared so no old motion
// carries over.
void CameraCtrl::FactoryChange(const MsgArgs&) {
    targetPos = lastPos = defaultPos;
    velocity = glm::vec3(0.0f);
    node()->SetPosition(defaultPos);
    GetHighest();
}

void CameraCtrl::FloorUnlock(const MsgArgs&) {
    // Uses the limit from before the unlock, so it must run ahead of GetHighest. Going from three
    // floors to four, the target becomes defaultPos.z + 27, then the limit rises from 36 to 45
    // above the start.
    targetPos.z = highest - perFloorHeight;
    GetHighest();
}

void CameraCtrl::CameraToLastLockFloor(const MsgArgs&) {
    targetPos.z = highest;
}

// True in the first argument switches off both this camera and its light; false brings them back.
void CameraCtrl::ShowFarm(const MsgArgs& args) {
    const bool isFarm = MsgArg<bool>(args, 0);
    ShowCamera(!isFarm);
    if (m_light) m_light->SetEnabled(!isFarm);
}
