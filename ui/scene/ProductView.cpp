/*
 * Carries one pooled product along an arc as progress values come in. The constructor samples the
 * arc relative to the floor. SetProgress fetches an object when none is flying, places it on the
 * arc and, once progress reaches 1, gives its pose and velocity to the floor and calls HideAll.
 * The next SetProgress call then begins a new flight.
 */
#include "ui/scene/ProductView.h"

#include <array>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "frame/MyBezier.h"
#include "frame/ObjectPool.h"
#include "ui/scene/FinishedProductView.h"
#include "ui/scene/FloorView.h"
#include "ui/scene/PointData.h"

namespace {
// The throw: 5.5 to the side and 1 down, rising 6 above the straight line at mid-way.
const glm::vec3 kThrow{5.5f, -1.0f, 0.0f};
constexpr float kArcHeight = 6.0f;
constexpr float kFlipTime = 0.5f;  // the product turns over once on its way
}  // namespace

ProductView::ProductView(FloorView* view)
    : floorView(view), refFloor(view ? view->refFloor : nullptr) {
    SetBezier();
}

void ProductView::SetBezier() {
    if (!floorView || !floorView->producePoint) return;
    // The produce point relative to the floor's origin.
    const glm::vec3 p0 = floorView->producePoint->position() - floorView->node()->position();
    const glm::vec3 p2 = p0 + kThrow;
    const float d = glm::length(p2 - p0);
    // The middle control point lies halfway along the straight line and 6 higher: with p0 at the
    // origin it is (2.75, 5.5, 0).
    const glm::vec3 p1 =
        p0 + glm::normalize(p2 - p0) * (d * 0.5f) + glm::vec3(0.0f, kArcHeight, 0.0f);
    const std::array<glm::vec3, 3> track{p0, p1, p2};
    bezier = MyBezier::GetTrackPoint(track);
}

void ProductView::SetProgress(float p) {
    if (!floorView) return;
    isNewGo = false;
    // The floor's position is added on each call, so the arc follows a floor that has moved since
    // sampling.
    curPos = floorView->node()->position() + MyBezier::Interp(bezier, p);
    if (!go) {
        isNewGo = true;
        go = ObjectPool::Instance().Get("Product", floorView->ProductTemplateName(),
                                        floorView->node(), false);
        m_rig = go->GetComponent<engine::Rigidbody>();
        if (m_rig) {
            // Kinematic, so that the body follows SetProgress and not gravity; motion left from an
            // earlier use is zeroed.
            m_rig->SetIsKinematic(true);
            m_rig->SetVelocity(glm::vec3(0.0f));
            m_rig->SetAngularVelocity(glm::vec3(0.0f));
        }
        const glm::quat start = floorView->producePoint->rotation();
        go->SetPosition(curPos);
        go->SetRotation(start);
        if (auto* finished = go->GetComponent<FinishedProductView>()) finished->SetEnabled(false);
        isShow = true;
        engine::Tweens::Kill(go);
        if (m_rig) m_rig->SetRotation(start);
        engine::Tweens::RotateBy(go, -180.0f, {1.0f, 0.0f, 0.0f}, kFlipTime, engine::Space::Self)
            .SetEase(engine::Ease::Linear);
    }
    if (m_rig)
        m_rig->MovePosition(curPos);
    else
        go->SetPosition(curPos);
    // An object fetched in this same call is not handed over yet, even at 1; the next call at 1 or
    // more does that.
    if (p >= 1.0f && !isNewGo) {
        const glm::vec3 velocity = m_rig ? m_rig->velocity() : glm::vec3(0.0f);
        floorView->RecycleProduct(floorView->ProductTemplateName(), PointData(*go, true), velocity);
        HideAll();
    }
}

void ProductView::HideAll() {
    if (go) {
        engine::Tweens::Kill(go);
        ObjectPool::Instance().Recycle(go, true);
    }
    go = nullptr;
    m_rig = nullptr;
    curDis = 0.0f;
    isShow = false;
}
