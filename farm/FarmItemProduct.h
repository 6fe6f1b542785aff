#pragma once
// One machine's candy in transit: taken from the pool at the machine's product point, it
// drops onto the area's belt in a second (to the machine's place along the belt at the
// carton's height and depth, in the area's own axes) and then rolls along the belt into the
// carton at a steady speed, where it goes back to the pool. Decoration only: the area's
// income lives in its FarmItemInfo.
#include <functional>

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

class FarmItemView;

class FarmItemProduct {
  public:
    static constexpr float kDropTime = 1.0f;
    // Sweets are sized for the factory's chute; on the farm's small machines they ride at
    // this scale.
    static constexpr float kCandyScale = 0.7f;

    // go: the machine's "ProductPoint"; flowParent: where candies in transit live (the
    // area), so that they hide with it.
    FarmItemProduct(FarmItemView* _itemView, engine::Node* _go, engine::Node* flowParent);

    FarmItemView* itemView;
    engine::Node* go;
    bool isReady = true;
    engine::Node* candy = nullptr;
    engine::Tween tweener;
    float speed = 3.0f;
    // Called when a candy has reached the carton (the area view counts the wave).
    std::function<void()> onReady;

    // Sends a candy from the machine to `target`; nothing while the machine is hidden or a
    // candy is still on its way.
    void Product(engine::Node* target);
    // Stops the flow at once: the candy in transit goes back to the pool.
    void Recycle();
    bool MachineVisible() const { return go && go->activeInHierarchy(); }

  private:
    void ReturnCandy();
    engine::Node* flowParent_;
    int candyLayer_ = 0;
};
