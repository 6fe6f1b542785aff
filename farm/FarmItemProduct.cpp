/*
 * Moves a pooled candy from a machine to the carton in two chained tweens: the first drops it onto
 * the belt, and its completion starts the second towards the target. isReady is false from launch
 * until the candy is back in the pool, and onReady then reports the arrival. Recycle breaks the
 * ride off midway and does not call onReady.
 */
#include "farm/FarmItemProduct.h"

#include <string>

#include "base/StringFormat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "frame/ObjectPool.h"
#include "frame/ToolMgr.h"

FarmItemProduct::FarmItemProduct(FarmItemView* _itemView, engine::Node* _go,
                                 engine::Node* flowParent)
    : itemView(_itemView), go(_go), flowParent_(flowParent) {}

void FarmItemProduct::Product(engine::Node* target) {
    if (!MachineVisible() || !target) return;
    if (!candy) {
        const ToolMgr& tool = ToolMgr::Instance();
        const std::string name =
            base::Format("Candy{0}_{1}", tool.RangeWithMax(1, 6), tool.RangeWithMax(1, 10));
        candy = ObjectPool::Instance().Get("Product", name, flowParent_ ? flowParent_ : go, false);
        // The factory's chute sweets are physics bodies: here they only ride the tween.
        if (auto* rig = candy->GetComponent<engine::Rigidbody>()) rig->SetIsKinematic(true);
        if (auto* col = candy->GetComponent<engine::Collider>()) col->SetEnabled(false);
        // The candy takes the machine's layer for the ride, so its own is kept for ReturnCandy to
        // restore.
        candyLayer_ = candy->layer();
        candy->SetLayerRecursive(go->layer());
        candy->SetLocalScale(glm::vec3(kCandyScale));
    }
    const glm::vec3 from = go->position();
    candy->SetPosition(from);
    isReady = false;
    // Down onto the belt: the machine's place along the belt, the carton's height and depth,
    // taken in the area's own axes so that an area turned in the farm keeps them on its belt.
    const engine::Node* frame = flowParent_ ? flowParent_ : go->parent();
    // This world-space point is used only when there is no parent to supply the area's axes.
    glm::vec3 belt(from.x, target->position().y, target->position().z);
    if (frame) {
        const glm::vec3 p = frame->InverseTransformPoint(from);
        const glm::vec3 t = frame->InverseTransformPoint(target->position());
        // In the area's axes, a machine at (2, 3, 1) and a carton at (8, 1, 0) give the belt point
        // (2, 1, 0).
        belt = frame->TransformPoint({p.x, t.y, t.z});
    }
    tweener = engine::Tweens::Move(candy, belt, kDropTime).OnComplete([this, target] {
        const glm::vec3 belt = candy->position();
        const glm::vec3 goal = target->position();
        // Time follows distance to keep the speed even: 6 units at speed 3 take 2 s.
        const float time = glm::length(goal - belt) / speed;
        tweener = engine::Tweens::Move(candy, goal, time)
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([this] {
                          // The candy is returned and isReady set before the callback, because the
                          // listener checks isReady and may launch the next candy at once.
                          ReturnCandy();
                          isReady = true;
                          if (onReady) onReady();
                      });
    });
}

void FarmItemProduct::ReturnCandy() {
    if (!candy) return;
    candy->SetLocalScale(glm::vec3(1.0f));
    candy->SetLayerRecursive(candyLayer_);
    ObjectPool::Instance().Recycle(candy, true);
    candy = nullptr;
}

void FarmItemProduct::Recycle() {
    // Stopped first, so that the tween cannot go on moving a candy the pool has taken back.
    tweener.Kill();
    ReturnCandy();
    isReady = true;
}
