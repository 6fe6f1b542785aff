/*
 * Gives tweens on one node a shared liveness flag; null without a node.
 */
#include "engine/tween/TweenLink.h"

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<const bool> TweenLink::For(Node* node) {
    if (!node) return nullptr;
    return node->GetOrAddComponent<TweenLink>()->alive();
}

}  // namespace engine
