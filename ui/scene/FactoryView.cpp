/*
 * Runs one factory building: it builds floor views from the factory's records, passes production
 * progress to them, slides the building in and out, and works the packing line. Init comes first,
 * because it finds the nodes the other methods use. A finished product becomes a chute copy in
 * RecycleProduct, and EggRecycleAction then puts it in the waiting box or back in the pool. A full
 * box goes to the robot through BaleBox, and the robot's PickUp callback brings the next one.
 * curBox, itemPointList and itemCount describe the waiting box and have to change together.
 */
#include "ui/scene/FactoryView.h"

#include <algorithm>

#include "base/Random.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/FactoryMgr.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "frame/ObjectPool.h"
#include "frame/TimeDelayCtrl.h"
#include "refdata/RefMap.h"
#include "ui/scene/Candy1View.h"
#include "ui/scene/FinishedProductView.h"
#include "ui/scene/IFactoryUI.h"
#include "ui/scene/ItemRecycleProxy.h"
#include "ui/scene/PackRobotProxy.h"

namespace {
constexpr float kMoneyBurstHeight = 3.0f;
constexpr float kMoneyBurstLife = 1.0f;
// Above the fifth floor the tower leaves room for the lock panel of the upper half.
constexpr int kGapAboveSlot = 5;
constexpr float kGapHeight = 5.0f;
}  // namespace

void FactoryView::Init(FactoryInfo* info) {
    factoryInfo = info;
    // The panel is optional: without the node, the attach hook or a result from it, factoryUI
    // stays null, and later uses check for that.
    if (engine::Node* ui = node()->Find("FactoryUI"); ui && IFactoryUI::Attach()) {
        factoryUI = IFactoryUI::Attach()(*ui);
        if (factoryUI) factoryUI->InitView(this);
    }
    FloorParent = node()->Find("Floors");
    if (!FloorParent) FloorParent = engine::Node::Create("Floors", node());

    if (engine::Node* recycle = node()->Find("Colliders/Recycle")) {
        eggRecycle = recycle->GetOrAddComponent<ItemRecycleProxy>();
        eggRecycle->recycleAction.push_back([this](engine::Node* obj) { EggRecycleAction(obj); });
    }
    chute_ = FindBelt("Colliders/Chute");
    ramp_ = FindBelt("Colliders/ChuteRamp");
    // Drops the cached world-space belts, which were derived from the previous chute and ramp.
    world_ = WorldBelts();
    curBoxPoint = node()->Find("CurBoxPoint");
    if (!curBoxPoint) curBoxPoint = engine::Node::Create("CurBoxPoint", node());
    if (engine::Node* pack = node()->Find("Pack")) {
        packRobot = pack->GetOrAddComponent<PackRobotProxy>();
        packRobot->Init([this](RobothandState state) { RobothandAction(state); });
    }
    defaultBoxsPos = curBoxPoint->localPosition();

    // Filled before RefreshFloor below, which ends in RefreshTrack. That method stores the new
    // speed and skips equal ones, so belts added later would miss it.
    trackList.clear();
    if (engine::Node* env = node()->Find("Env"))
        for (const auto& child : env->children())
            if (child->name().find("track_Long") != std::string::npos)
                if (auto* anim = child->GetComponent<engine::AnimatorController>())
                    trackList.push_back(anim);

    RefreshFloor(false);
    RefreshCoin(false);
    ChangeBox();
}

void FactoryView::Show(int _preFactoryID, bool anim, std::function<void()> action) {
    // A slide still running on this building ends first, so it never lands on top of this one.
    engine::Tweens::Kill(node(), true);
    const int ownID = factoryInfo ? factoryInfo->factoryID : 0;
    if (anim) {
        inMoving = true;
        // Coming from a lower ID the building enters from +75, otherwise from -75. Hide mirrors
        // this: going from 1 to 2, building 1 leaves to -75 while building 2 arrives from +75, so
        // both move the same way.
        const float s = _preFactoryID < ownID ? 1.0f : -1.0f;
        node()->SetPosition({offsetPosX * s, 0.0f, 0.0f});
        glm::vec3 target = node()->localPosition();
        target.x = 0.0f;
        // inMoving is cleared after the action, so progress messages sent from inside it are still
        // dropped. The action belongs to the slide and is not called when the building just
        // appears.
        engine::Tweens::LocalMove(node(), target, time).OnComplete([this, action] {
            if (action) action();
            inMoving = false;
        });
    } else {
        node()->SetPosition(glm::vec3(0.0f));
    }
    // Has to come after the Kill above, because the end of a Hide slide switches the node off.
    node()->SetActive(true);
    RefreshFloor(false);
    RefreshCoin(false);
    // The box may have gone to the robot before the building was hidden, so the line restarts with
    // an empty one.
    if (!curBox) {
        itemCount = 0;
        ChangeBox();
    }
    if (packRobot) packRobot->Show();
}

void FactoryView::Hide(int _nextFactoryID, bool anim) {
    engine::Tweens::Kill(node(), true);
    const int ownID = factoryInfo ? factoryInfo->factoryID : 0;
    if (anim) {
        const float s = _nextFactoryID < ownID ? 1.0f : -1.0f;
        glm::vec3 target = node()->localPosition();
        target.x = offsetPosX * s;
        engine::Tweens::LocalMove(node(), target, time).OnComplete([this] {
            node()->SetActive(false);
        });
    } else {
        node()->SetActive(false);
    }
    // Runs at once and not when the slide ends, so the chute products are gone while the building
    // is still moving out.
    HideAll();
    if (packRobot) packRobot->CleanItem(_nextFactoryID == 0);
}

void FactoryView::HideAll() {
    // Recycle must leave finishList alone while this loop walks it; the list is emptied afterwards
    // in one go.
    for (FinishedProductView* product : finishList) product->Recycle();
    finishList.clear();
    for (auto& [id, floor] : floorViews) floor->HideAll();
    if (curBoxPoint) curBoxPoint->SetLocalScale(glm::vec3(1.0f));
}

// Empties the waiting box but keeps it standing, so itemCount goes to 0 along with its slots. The
// floor views are forgotten after their own reset, so the next RefreshFloor makes them again from
// the new records.
void FactoryView::ResetAll() {
    itemCount = 0;
    CleanBoxEgg();
    if (packRobot) packRobot->Reset();
    HideAll();
    for (auto& [id, floor] : floorViews) floor->ResetAll();
    floorViews.clear();
    unlockFloorCount = 0;
    if (packRobot) packRobot->CleanItem(true);
}

void FactoryView::RefreshFloor(bool init) {
    if (factoryUI) factoryUI->RefreshUI();
    int walked = 0;
    if (factoryInfo) {
        for (const auto& floor : factoryInfo->floorDic) {
            // Floors unlock from the bottom up, so the first one at level 0 ends the walk and the
            // count.
            if (floor->Lv() == 0) break;
            if (FloorView* view = GetFloorView(floor->FloorID(), floor.get(), init))
                view->Refresh();
            ++walked;
        }
    }
    unlockFloorCount = walked;
    RefreshIncome();
    RefreshTrack();
}

// Floor IDs run on from factory to factory, so the remainder gives the place in the tower. An
// exact multiple of maxFloorCount leaves 0 and means the top slot.
int FactoryView::FloorSlot(int floorID) {
    const int a = floorID % FactoryMgr::maxFloorCount;
    return a == 0 ? FactoryMgr::maxFloorCount : a;
}

// Slot 1 sits at 0 and slot 5 at 36; slot 6 is at 45 plus the gap of 5, so 50.
float FactoryView::FloorLocalZ(int slot) const {
    float z = floorHeight * static_cast<float>(slot - 1);
    if (slot >= kGapAboveSlot + 1) z += kGapHeight;
    return z;
}

std::string FactoryView::FloorTemplateName(const FloorInfo& floor) const {
    // Buildings without a map row use the candy floors, the only floor kind in the game.
    const int floorType = factoryInfo && factoryInfo->refMap ? factoryInfo->refMap->FloorTypeID : 1;
    // Type 1 has a template per product, with product type 2 shifted by ten: product 3 gives
    // Floor_Candy1_3, or Floor_Candy1_13 for type 2. Other floor types share one template each,
    // whatever the product.
    if (floorType == 1)
        return "Floor_Candy1_" +
               std::to_string(floor.productID + (floor.productTypeID == 2 ? 10 : 0));
    return "Floor_Candy" + std::to_string(floorType) + "_1";
}

FloorView* FactoryView::GetFloorView(int _floorID, FloorInfo* _floorInfo, bool init) {
    if (auto it = floorViews.find(_floorID); it != floorViews.end()) return it->second;
    if (!_floorInfo) return nullptr;
    const int a = FloorSlot(_floorID);
    engine::Node* floorNode =
        ObjectPool::Instance().Get("Floor", FloorTemplateName(*_floorInfo), FloorParent, true);
    floorNode->SetLocalPosition({0.0f, 0.0f, FloorLocalZ(a)});
    FloorView* view = floorNode->GetComponent<FloorView>();
    if (!view) view = floorNode->AddComponent<Candy1View>();
    // Registered before Init, so a lookup made during Init finds this view and does not build a
    // second one.
    floorViews[_floorID] = view;
    view->Init(this, _floorInfo, init);
    return view;
}

void FactoryView::RefreshUI() {
    if (factoryUI) factoryUI->RefreshUI();
    for (auto& [id, floor] : floorViews) floor->RefreshUI();
}

void FactoryView::RefreshCoin(bool) {
    if (factoryUI) factoryUI->RefreshCoin();
}

void FactoryView::RefreshIncome() {
    if (factoryUI) factoryUI->RefreshIncome();
}

void FactoryView::ProduceProgress(int floorID, float progress) {
    // While the building slides in, progress is dropped, not queued.
    if (inMoving) return;
    if (auto it = floorViews.find(floorID); it != floorViews.end())
        it->second->ProduceProgress(progress);
}

void FactoryView::ProductMoveProgress(int floorID, int productID, float progress) {
    if (inMoving) return;
    if (auto it = floorViews.find(floorID); it != floorViews.end())
        it->second->ProductMoveProgress(productID, progress);
}

// Takes a copy out of the pool, despite the name. The entry in finishList is what lets HideAll
// return it if the building is hidden while it is still on the chute.
void FactoryView::RecycleProduct(const std::string& templateName, const PointData& pointData,
                                 const glm::vec3& velocity) {
    engine::Node* obj = ObjectPool::Instance().Get("Product", templateName, node(), false);
    FinishedProductView* product = obj->GetOrAddComponent<FinishedProductView>();
    product->SetEnabled(true);
    product->Init(this, pointData, velocity);
    finishList.push_back(product);
}

void FactoryView::RefreshTrack() {
    // No floors give 0.6, three give 0.9, and from nine on the speed stays at 1.5.
    const float speed = std::clamp(static_cast<float>(unlockFloorCount) * 0.1f + 0.6f, 0.0f, 1.5f);
    if (speed == trackSpeed) return;
    trackSpeed = speed;
    for (engine::AnimatorController* track : trackList) track->SetSpeed(speed);
}

// --- packing line ---------------------------------------------------------------------

engine::Node* FactoryView::GetBox(int boxID) {
    engine::Node* box = ObjectPool::Instance().Get("Box/box_" + std::to_string(boxID), false);
    // A box without product slots is not a box (the template is missing).
    if (!box->Find("CandyPoints")) {
        ObjectPool::Instance().Recycle(box, true);
        return nullptr;
    }
    return box;
}

void FactoryView::ChangeBox() {
    // Uniform in 1..5, from the scenery's stream: boxes change when the physics says.
    curBoxID = base::Random::SceneryRange(1, 6);
    curBox = GetBox(curBoxID);
    // Cleared before the null check, so a failed GetBox leaves no slots of the previous box
    // behind.
    boxPointParent = nullptr;
    itemPointList.clear();
    if (!curBox) return;
    // A pooled box may come back with its lid and flower showing, so both are hidden before
    // filling starts.
    if (engine::Node* lid = curBox->Find("gift_box_lid")) lid->SetActive(false);
    if (engine::Node* flower = curBox->Find("flower")) flower->SetActive(false);
    if (auto* anim = curBox->GetComponent<engine::AnimatorController>()) anim->Rebind();
    curBox->SetParent(curBoxPoint, false);
    curBox->SetLocalPosition(glm::vec3(0.0f));
    curBox->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    curBox->SetActive(true);
    // Cannot be null here, since GetBox rejects a box without this node.
    boxPointParent = curBox->Find("CandyPoints");
    for (const auto& slot : boxPointParent->children()) itemPointList.push_back(slot.get());
}

FactoryView::Belt FactoryView::FindBelt(const std::string& path) const {
    // The belt runs along the collider's local z, its surface on top of the box.
    Belt belt;
    engine::Node* n = node()->Find(path);
    auto* box = n ? n->GetComponent<engine::BoxCollider>() : nullptr;
    if (!box) return belt;
    // Half the collider's length along z: a size of 20 puts the two ends 10 either side of the
    // centre. They are kept in building space, so they stay valid while the building slides.
    const glm::vec3 half(0.0f, 0.0f, box->size().z * 0.5f);
    glm::vec3 a = node()->InverseTransformPoint(n->TransformPoint(box->center() - half));
    glm::vec3 b = node()->InverseTransformPoint(n->TransformPoint(box->center() + half));
    if (a.z > b.z) std::swap(a, b);  // down the belt is down the tower
    // A belt of no length counts as missing, which also keeps normalize away from a zero vector.
    belt.found = a != b;
    belt.down = belt.found ? glm::normalize(a - b) : belt.down;
    belt.lowEnd = a;
    return belt;
}

bool FactoryView::ChuteBelt(float z, glm::vec3& down, float& endZ) const {
    if (!chute_.found) return false;
    // Every sweet on the chute asks each step; the building moves only while it slides.
    const uint64_t version = node()->transformVersion();
    if (world_.version != version) {
        // Subtracting the transformed origin takes the translation out and leaves a direction. It
        // keeps unit length only while the building is not scaled.
        const glm::vec3 origin = node()->TransformPoint(glm::vec3(0.0f));
        world_.version = version;
        world_.chuteDown = node()->TransformPoint(chute_.down) - origin;
        world_.rampDown = node()->TransformPoint(ramp_.down) - origin;
        world_.chuteEndZ = node()->TransformPoint(chute_.lowEnd).z;
        world_.endZ = node()->TransformPoint(ramp_.found ? ramp_.lowEnd : chute_.lowEnd).z;
    }
    // With the chute ending at z = -10, a product at -8 still follows the chute and one at -12
    // follows the ramp. Without a ramp the chute's direction holds everywhere.
    down = ramp_.found && z <= world_.chuteEndZ ? world_.rampDown : world_.chuteDown;
    endZ = world_.endZ;
    return true;
}

// Off the list first, so a later HideAll does not recycle the same product again.
void FactoryView::DropProduct(FinishedProductView* product) {
    RemoveFinished(product);
    product->Recycle();
}

void FactoryView::RemoveFinished(const FinishedProductView* view) {
    if (!view) return;
    auto it = std::find(finishList.begin(), finishList.end(), view);
    if (it != finishList.end()) finishList.erase(it);
}

// Handles one object arriving at the catch volume. It is boxed only if the fill timer has run out
// and a slot is left; otherwise it goes back to the pool. The object may lack a
// FinishedProductView, so each path copes with a null product.
void FactoryView::EggRecycleAction(engine::Node* obj) {
    if (!obj) return;
    FinishedProductView* product = obj->GetComponent<FinishedProductView>();
    RemoveFinished(product);
    const int n = static_cast<int>(itemPointList.size());
    if (curBoxEggTime <= 0.0f && curBox && itemCount < n) {
        // Spreads the filling over boxShowTime: with ten slots one product is accepted every 0.5
        // seconds. n is above 0 here because itemCount < n held.
        curBoxEggTime = boxShowTime / static_cast<float>(n);
        ++itemCount;
        ShowBoxEgg(obj);
    } else if (product) {
        product->Recycle();
    } else {
        ObjectPool::Instance().Recycle(obj, true);
    }
    // Checked on every arrival, not just after a fill, so a full box that found the robot busy is
    // offered again with the next product.
    if (curBox && itemCount >= n) BaleBox();
    if (curFxTime <= 0.0f) {
        // Limits the money burst to one per maxFxTime, however many products arrive.
        curFxTime = maxFxTime;
        engine::Node* fx = ObjectPool::Instance().Get("Particle", "FX_money", false);
        const engine::Node* at = boxPointParent ? boxPointParent : curBoxPoint;
        fx->SetPosition(at->position() + glm::vec3(0.0f, kMoneyBurstHeight, 0.0f));
        TimeDelayCtrl::Instance().AddDelay(kMoneyBurstLife,
                                           [fx] { ObjectPool::Instance().Recycle(fx, true); });
    }
}

void FactoryView::ShowBoxEgg(engine::Node* obj) {
    engine::Node* slot = nullptr;
    // The first slot without a child is taken, so the box fills in slot order.
    for (engine::Node* p : itemPointList)
        if (p->childCount() == 0) {
            slot = p;
            break;
        }
    FinishedProductView* product = obj->GetComponent<FinishedProductView>();
    if (!slot) {
        if (product)
            product->Recycle();
        else
            ObjectPool::Instance().Recycle(obj, true);
        return;
    }
    // It stays in the box: no more sliding, no more collisions.
    if (product) product->Reset();
    obj->SetParent(slot, false);
    obj->SetLocalPosition(glm::vec3(0.0f));
    // World rotation, unlike the local position above: the product stands unrotated whatever way
    // its slot is turned.
    obj->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    obj->SetLocalScale(glm::vec3(1.0f));
    if (auto* body = obj->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
}

// Does nothing until the robot is ready; the full box then stays where it is, and arriving
// products return to the pool.
void FactoryView::BaleBox() {
    if (!packRobot || !packRobot->isReady || !curBox) return;
    packRobot->Play(curBox, curBoxID);
    // Marks the place as empty, which stops further filling until ChangeBox. itemPointList keeps
    // the old box's slots until then.
    curBox = nullptr;
}

void FactoryView::CleanBoxEgg() {
    // Takes the first child each time, so the loop ends only because recycling moves that child
    // out of the slot.
    for (engine::Node* slot : itemPointList)
        while (slot->childCount() > 0) ObjectPool::Instance().Recycle(slot->GetChild(0), true);
}

// The next box is set out only at PickUp, when the place is free; other robot states are ignored
// here.
void FactoryView::RobothandAction(RobothandState state) {
    if (state != RobothandState::PickUp) return;
    itemCount = 0;
    ChangeBox();
}

// Counts both timers down. They may end slightly below zero, which is why their users test for <=
// 0.
void FactoryView::Update() {
    const float dt = engine::Time::deltaTime();
    if (curFxTime > 0.0f) curFxTime -= dt;
    if (curBoxEggTime > 0.0f) curBoxEggTime -= dt;
}
