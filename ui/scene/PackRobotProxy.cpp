/*
 * Packs one gift box at a time, stepped forward by the arm's animation events. Play stores the box
 * and triggers the arm; each event then reaches AnimatorState, which moves the box on and off the
 * arm, swaps loose pooled parts for the ones fitted on the box, and at the end passes the box from
 * targetBox to boxList. MoveBoxs then shifts the row, and StopTrack halts the belt and trims the
 * row. Init has to run before Play, since it finds the nodes and connects the arm's events.
 */
#include "ui/scene/PackRobotProxy.h"

#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "frame/ObjectPool.h"
#include "ui/scene/RobothandProxy.h"

namespace {
constexpr const char* kArmPath = "robotHand/robotHand_1";
// The carry point inside the arm's model.
constexpr const char* kCarryPoint = "boxParent";

// Searches depth first below root, which is not tested itself; the first match wins, and null
// means no match or no root.
engine::Node* FindDeep(engine::Node* root, std::string_view name) {
    if (!root) return nullptr;
    for (const auto& child : root->children()) {
        if (child->name() == name) return child.get();
        if (engine::Node* found = FindDeep(child.get(), name)) return found;
    }
    return nullptr;
}

// The products in the slots of a box back to the pool.
void EmptyBox(engine::Node* box) {
    engine::Node* points = box ? box->Find("CandyPoints") : nullptr;
    if (!points) return;
    // The loop ends only because Recycle takes the product out of the slot, so that childCount
    // falls with each pass.
    for (const auto& slot : points->children())
        while (slot->childCount() > 0) ObjectPool::Instance().Recycle(slot->GetChild(0), true);
}
}  // namespace

void PackRobotProxy::Init(std::function<void(RobothandState)> callback) {
    action = std::move(callback);
    engine::Node* arm = node()->Find(kArmPath);
    if (arm) {
        robothand = arm->GetOrAddComponent<RobothandProxy>();
        robothand->action = [this](RobothandState state) { AnimatorState(state); };
        m_anim = arm->GetComponent<engine::AnimatorController>();
        if (m_anim) m_anim->SetSpeed(kArmSpeed);
        boxParent = FindDeep(arm, kCarryPoint);
        // A missing carry point falls back to the arm's node and a missing arm to this node, so
        // boxParent is set either way.
        if (!boxParent) boxParent = arm;
    } else {
        boxParent = node();
    }
    startPoint = node()->Find("StartPoint");
    targetPoint = node()->Find("TargetPoint");
    if (engine::Node* track = node()->Find("track_Long")) {
        animTrack = track->GetComponent<engine::AnimatorController>();
        if (animTrack) animTrack->SetEnabled(false);
    }
    isReady = true;
}

void PackRobotProxy::Play(engine::Node* box, int _boxID) {
    targetBox = box;
    isReady = false;
    targetBoxID = _boxID;
    animBox = box->GetComponent<engine::AnimatorController>();
    // A pooled box may still be in the state its last packing left; Rebind puts its controller
    // back to the start.
    if (animBox) animBox->Rebind();
    targetBoxLid = box->Find("gift_box_lid");
    targetBoxFlower = box->Find("flower");
    if (m_anim) m_anim->SetTrigger("Pack");
}

engine::Node* PackRobotProxy::TakeLoose(const char* prefix, const engine::Node* fitted) {
    engine::Node* loose = ObjectPool::Instance().Get(prefix + std::to_string(targetBoxID), false);
    const glm::vec3 from = startPoint ? startPoint->position() : node()->position();
    const glm::quat facing = fitted ? fitted->rotation() : targetBox->rotation();
    loose->SetPosition(from);
    // The quarter turn multiplies from the left, so it turns about the Y axis after the fitted
    // part's rotation has been applied; without a fitted part the box's rotation is used.
    loose->SetRotation(engine::AngleAxis(90.0f, {0.0f, 1.0f, 0.0f}) * facing);
    if (targetPoint) engine::Tweens::Move(loose, targetPoint->position(), kLooseMoveTime);
    return loose;
}

// Clears the caller's pointer, so a second call does nothing. The tween ends first, or it could go
// on moving a node that the pool hands out again.
void PackRobotProxy::RecycleLoose(engine::Node*& loose) {
    if (!loose) return;
    engine::Tweens::Kill(loose);
    ObjectPool::Instance().Recycle(loose, true);
    loose = nullptr;
}

void PackRobotProxy::AnimatorState(RobothandState state) {
    // Events that arrive with no box in work, for instance after CleanItem, are dropped without
    // calling action.
    if (!targetBox) return;
    switch (state) {
        case RobothandState::PickUp:
            targetBox->SetParent(boxParent, true);
            RecycleLoose(newBoxLid);
            newBoxLid = TakeLoose("Box/gift_box_lid_", targetBoxLid);
            break;
        case RobothandState::LayDown:
            // The box leaves the arm here, so the arm can fetch the lid without carrying the box
            // along.
            targetBox->SetParent(node()->parent(), true);
            targetBox->SetRotation(engine::EulerToQuat({0.0f, 90.0f, 0.0f}));
            break;
        case RobothandState::PickUpLid:
            if (newBoxLid) {
                // The slide towards TargetPoint may still be running and would pull the lid away
                // from the arm.
                engine::Tweens::Kill(newBoxLid);
                newBoxLid->SetParent(boxParent, true);
            }
            RecycleLoose(newBoxFlower);
            newBoxFlower = TakeLoose("Box/flower_", targetBoxFlower);
            break;
        case RobothandState::LayDownLid:
            RecycleLoose(newBoxLid);
            CleanBoxEgg();
            if (targetBoxLid) targetBoxLid->SetActive(true);
            if (animBox) animBox->SetTrigger("Pack");
            break;
        case RobothandState::PickUpFlower:
            if (newBoxFlower) {
                engine::Tweens::Kill(newBoxFlower);
                newBoxFlower->SetParent(boxParent, true);
            }
            if (animBox) animBox->SetBool("IsPack", true);
            break;
        case RobothandState::LayDownFlower:
            RecycleLoose(newBoxFlower);
            if (targetBoxFlower) targetBoxFlower->SetActive(true);
            boxList.push_back(targetBox);
            // The box now belongs to boxList. If targetBox kept it too, CleanItem(true) would
            // recycle it twice.
            targetBox = nullptr;
            isReady = true;
            MoveBoxs();
            break;
    }
    // Called after the state's own work, so on LayDownFlower the callback already finds isReady
    // true and targetBox null.
    if (action) action(state);
}

void PackRobotProxy::MoveBoxs() {
    if (animTrack) animTrack->SetEnabled(true);
    for (engine::Node* box : boxList)
        engine::Tweens::LocalMoveBy(box, {kRowStep, 0.0f, 0.0f}, kRowMoveTime)
            .SetEase(engine::Ease::Linear);
    // Not owned by this behaviour: hiding the building must not cut the row's move short.
    coDelay = engine::Routines::Start(StopTrack(), nullptr, "StopTrack");
}

engine::Routine PackRobotProxy::StopTrack() {
    co_await engine::WaitForSeconds{kRowMoveTime};
    if (animTrack) animTrack->SetEnabled(false);
    // Tested after the wait, as CleanItem may have emptied the row meanwhile. With a maximum of 4,
    // the fourth box's shift brings the oldest to 20 units; it is then recycled and three boxes
    // stay.
    if (static_cast<int>(boxList.size()) >= maxBoxCount) {
        engine::Node* oldest = boxList.front();
        boxList.erase(boxList.begin());
        engine::Tweens::Kill(oldest);
        ObjectPool::Instance().Recycle(oldest, true);
    }
}

void PackRobotProxy::OnDestroy() {
    // The routine has no owner that would end it, and it uses this object after its wait.
    if (coDelay) engine::Routines::Stop(coDelay);
}

void PackRobotProxy::Show() {
    isReady = true;
    for (engine::Node* box : boxList)
        if (auto* anim = box->GetComponent<engine::AnimatorController>())
            anim->SetBool("IsPack", true);
}

void PackRobotProxy::CleanItem(bool cleanAll) {
    RecycleLoose(newBoxLid);
    RecycleLoose(newBoxFlower);
    if (targetBox) {
        // The products leave before the box does, so the pool does not get a box with filled
        // slots.
        CleanBoxEgg();
        engine::Tweens::Kill(targetBox);
        ObjectPool::Instance().Recycle(targetBox, true);
        targetBox = nullptr;
        // The arm drops the rest of its cycle with the box, so the next box starts from the top.
        if (m_anim) m_anim->Rebind();
    }
    if (cleanAll) {
        for (engine::Node* box : boxList) {
            engine::Tweens::Kill(box);
            ObjectPool::Instance().Recycle(box, true);
        }
        boxList.clear();
    }
}

void PackRobotProxy::Reset() {
    if (m_anim) m_anim->Rebind();
    CleanBoxEgg();
}

void PackRobotProxy::CleanBoxEgg() {
    EmptyBox(targetBox);
}
