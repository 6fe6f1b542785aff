#include "ui/scene/FinishedProductView.h"

#include <cmath>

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
// Resting on the belt and moving with the flow: within this of its velocity (units a
// second), hardly turning (radians a second) and not falling (its vertical speed changed by
// less than this in a step, where a free body gains 0.2), for this many fixed steps in a row.
constexpr float kSettleSpeed = 1.0f;
constexpr float kSettleSpin = 1.5f;
constexpr float kSettleFall = 0.1f;
constexpr int kSettleSteps = 2;
// A rider is a free body again this far before the last belt's end, where it drops into the box.
constexpr float kLeaveBeltBefore = 0.5f;
// Farther below the building's base than this, a product has fallen past everything.
constexpr float kLostDepth = 10.0f;
}  // namespace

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
    riding_ = false;
    settledSteps_ = 0;
    lastVerticalSpeed_ = 0.0f;
    StopDelay();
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

void FinishedProductView::FixedUpdate() {
    if (!run || !m_rig || !factoryView) return;
    const glm::vec3 pos = node()->position();
    if (pos.y < factoryView->node()->position().y - kLostDepth) {
        factoryView->DropProduct(this);
        return;
    }
    glm::vec3 down;
    float endZ = 0.0f;
    if (!factoryView->ChuteBelt(pos.z, down, endZ) || down.z > -1e-3f) return;
    // Along the belt, at the slide's pace down the tower.
    const glm::vec3 flow = down * (SlideSpeed() / down.z);
    if (riding_) {
        if (pos.z <= endZ + kLeaveBeltBefore)
            StopRiding(flow);
        else
            m_rig->SetCarryVelocity(flow);  // the belt under it, at the pace of the moment
        return;
    }
    const glm::vec3 v = m_rig->velocity();
    const bool supported = std::abs(v.y - lastVerticalSpeed_) < kSettleFall;
    lastVerticalSpeed_ = v.y;
    const bool withFlow = supported && glm::length(v - flow) < kSettleSpeed &&
                          glm::length(m_rig->angularVelocity()) < kSettleSpin;
    settledSteps_ = withFlow ? settledSteps_ + 1 : 0;
    if (settledSteps_ >= kSettleSteps && pos.z > endZ + kLeaveBeltBefore) StartRiding(flow);
}

void FinishedProductView::StartRiding(const glm::vec3& flow) {
    riding_ = true;
    m_rig->SetIsKinematic(true);
    m_rig->SetCarryVelocity(flow);
}

void FinishedProductView::StopRiding(const glm::vec3& flow) {
    riding_ = false;
    settledSteps_ = 0;
    m_rig->SetCarryVelocity(glm::vec3(0.0f));
    m_rig->SetIsKinematic(false);
    m_rig->SetVelocity(flow);
    m_rig->SetAngularVelocity(glm::vec3(0.0f));
}

void FinishedProductView::Update() {
    if (!run || !m_rig || riding_) return;
    curVelocity = m_rig->velocity();
    curVelocity.z = SlideSpeed();
    m_rig->SetVelocity(curVelocity);
}

void FinishedProductView::Reset() {
    FindParts();
    StopDelay();
    run = false;
    riding_ = false;
    if (m_rig) {
        m_rig->SetCarryVelocity(glm::vec3(0.0f));
        m_rig->SetIsKinematic(true);
    }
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
