/*
 * Connects the node's own collider to OnItemEnter, which calls the listeners in list order.
 */
#include "ui/scene/ItemRecycleProxy.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"

void ItemRecycleProxy::Awake() {
    if (auto* volume = GetComponent<engine::Collider>())
        volume->onTriggerEnter = [this](engine::Node* other) { OnItemEnter(other); };
}

void ItemRecycleProxy::OnItemEnter(engine::Node* other) {
    if (!other) return;
    if (auto* volume = other->GetComponent<engine::Collider>()) volume->SetEnabled(false);
    // Listeners added while this runs wait for the next arrival.
    const size_t n = recycleAction.size();
    // The second test keeps the index in range if a listener shrinks the list during the loop.
    for (size_t i = 0; i < n && i < recycleAction.size(); ++i)
        if (recycleAction[i]) recycleAction[i](other);
}
