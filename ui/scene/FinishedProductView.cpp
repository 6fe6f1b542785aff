/*
 * Hands a product from its scripted arc to physics and then drives it down the chute. Init places
 * the body and throws it, and a delay of moveTime later sets run, after which Update overrides the
 * z velocity each frame. Reset and Recycle undo this, so a reused view has to pass through Init
 * again.
 */
#include "ui/scene/FinishedProductView.h"

#include "economy/factory/FactoryMgr.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Node.h"
#include "frame/ObjectPool.h"
#include "frame/TimeDelayCtrl.h"
#include "ui/scene/FactoryView.h"

namespace {
constexpr float kSpeedPerFloor = 0.5f;
}

void FinishedProductView::FindParts() {
    if (!m_rig) m_rig = GetComponent<engine::Rigidbody>();
    if (!m_collider) m_collider = GetComponent<engine::Collider>();
}

void FinishedProductView::Init(FactoryView* _factoryView, const PointData& pointData,
                               const glm::vec3& velocity) {
    FindParts();
    factoryView = _factoryView;
    curDis = 0.0f;
    node()->SetPosition(pointData.pos);
    node()->SetRotation(engine::EulerToQuat(pointData.euler));
    node()->SetLocalScale(glm::vec3(1.0f));
    if (m_rig) {
        m_rig->SetIsKinematic(false);
        m_rig->SetPosition(pointData.pos);
        m_rig->SetVelocity(velocity);
        m_rig->SetAngularVelocity(glm::vec3(0.0f));
        m_rig->SetUseGravity(true);
    }
    if (m_collider) m_collider->SetEnabled(true);
    run = false;
    StopDelay();
    // The handle is dropped once the delay fires, so StopDelay only ever stops one still pending.
    runDelay_ = TimeDelayCtrl::Instance().AddDelay(moveTime, [this] {
        runDelay_ = nullptr;
        run = true;
    });
}

// With 4 open floors and no boost this gives -(5 + 4 * 0.5) = -7; the boost multiplies the whole
// sum. Negative z is down the tower.
float FinishedProductView::SlideSpeed() const {
    const FactoryMgr& mgr = FactoryMgr::Instance();
    const float m = mgr.boostOpen ? FactoryMgr::boostMul : 1.0f;
    const int floors = factoryView ? factoryView->unlockFloorCount : 0;
    return -((baseSpeed + static_cast<float>(floors) * kSpeedPerFloor) * m);
}

void FinishedProductView::Update() {
    if (!run || !m_rig) return;
    curVelocity = m_rig->velocity();
    // Only z is forced; x and y stay with the physics, so gravity and contacts still act.
    curVelocity.z = SlideSpeed();
    m_rig->SetVelocity(curVelocity);
}

void FinishedProductView::Reset() {
    FindParts();
    StopDelay();
    run = false;
    if (m_rig) m_rig->SetIsKinematic(true);
    if (m_collider) m_collider->SetEnabled(false);
    SetEnabled(false);
}

void FinishedProductView::Recycle() {
    curDis = 0.0f;
    Reset();
    ObjectPool::Instance().Recycle(node(), true);
}

void FinishedProductView::StopDelay() {
    if (runDelay_ && TimeDelayCtrl::HasInstance()) TimeDelayCtrl::Instance().StopDelay(runDelay_);
    runDelay_ = nullptr;
}

void FinishedProductView::OnDestroy() {
    StopDelay();
}
