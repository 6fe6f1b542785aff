/*
 * Prepares the node's volume and layer on waking and forwards clicks to clickAction.
 */
#include "ui/scene/RayButtonProxy.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Node.h"

void RayButtonProxy::Awake() {
    engine::BoxCollider* box = GetComponent<engine::BoxCollider>();
    // A collider of another shape keeps its size, and no box is added beside it.
    if (!box && !GetComponent<engine::Collider>())
        box = node()->AddComponent<engine::BoxCollider>();
    if (box) box->SetSize({0.1f, 1.0f, 0.45f});
    node()->SetLayer(engine::Layers::NameToLayer("Ray"));
}

void RayButtonProxy::OnClick() {
    if (clickAction) clickAction();
}
