/*
 * Turns anchors, pivot, size delta and anchored position into a node's size and local position.
 * Apply stores the parent's size and pivot, and the setters recompute from these stored values
 * without asking the parent. LayoutSubtree carries sizes down the tree, parents before children.
 * Anchors and pivot are plain fields: writing them moves nothing until a setter or Apply runs.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Node.h"
#include "engine/ui/LayoutController.h"

namespace engine {

Node* RectTransform::CreateNode(std::string name, Node* parent) {
    Node* n = Node::Create(std::move(name), parent);
    n->SetLayer(Layers::UI);
    n->AddComponent<RectTransform>();
    return n;
}

std::unique_ptr<Node> RectTransform::CreateDetachedNode(std::string name) {
    auto n = Node::CreateDetached(std::move(name));
    n->SetLayer(Layers::UI);
    n->AddComponent<RectTransform>();
    return n;
}

// A parent 1000 wide with pivot 0.5 starts at -500; anchors 0.2 and 0.6 then lie at -300 and 100,
// and a pivot of 0.5 gives -100.
glm::vec2 RectTransform::AnchorReference() const {
    const glm::vec2 parentMin = -parentPivot_ * parentSize_;
    const glm::vec2 anchorLo = parentMin + anchorMin * parentSize_;
    const glm::vec2 anchorHi = parentMin + anchorMax * parentSize_;
    return anchorLo + (anchorHi - anchorLo) * pivot;
}

void RectTransform::SetAnchoredPosition(const glm::vec2& p) {
    anchoredPosition_ = p;
    if (!node()) return;
    const glm::vec2 ref = AnchorReference();
    const glm::vec3 lp = node()->localPosition();
    node()->SetLocalPositionFromLayout({ref.x + p.x, ref.y + p.y, lp.z});
}

void RectTransform::SetSizeDelta(const glm::vec2& s) {
    sizeDelta_ = s;
    size_ = sizeDelta_ + (anchorMax - anchorMin) * parentSize_;
}

// Anchors spanning half of a 1000 wide parent already give 500, so a size of 300 needs a size
// delta of -200.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const float span = (anchorMax[axis] - anchorMin[axis]) * parentSize_[axis];
    glm::vec2 sd = sizeDelta_;
    sd[axis] = size - span;
    SetSizeDelta(sd);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta_ = {-(left + right), -(bottom + top)};
    // With margins of 100 left and 20 right in a 1000 wide parent, the width is 880 and the centre
    // shifts by 40.
    anchoredPosition_ = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    size_ = sizeDelta_ + parentSize_;
}

Rect RectTransform::rect() const {
    return Rect{-pivot.x * size_.x, -pivot.y * size_.y, size_.x, size_.y};
}

void RectTransform::Apply(const glm::vec2& parentSize, const glm::vec2& parentPivot) {
    parentSize_ = parentSize;
    parentPivot_ = parentPivot;
    hasParentLayout_ = true;
    size_ = sizeDelta_ + (anchorMax - anchorMin) * parentSize_;
    const glm::vec2 ref = AnchorReference();
    const glm::vec3 lp = node()->localPosition();
    node()->SetLocalPositionFromLayout(
        {ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z});
}

void RectTransform::SyncFromLocalPosition() {
    const glm::vec3 lp = node()->localPosition();
    anchoredPosition_ = glm::vec2(lp.x, lp.y) - AnchorReference();
}

void RectTransform::LayoutSubtree() {
    Node* n = node();
    // Controllers of this node, size fitters before groups. Few nodes have any, and the
    // order only matters when one has both, so a second pass is cheaper than sorting.
    for (int order = 0; order < 2; ++order) {
        for (const auto& c : n->components()) {
            if (!c->enabled() || c->destroyed()) continue;
            if (auto* lc = dynamic_cast<LayoutController*>(c.get());
                lc && (lc->layoutOrder() <= 0) == (order == 0))
                lc->ControlLayout(*this);
        }
    }
    // Runs after the controllers because they may change size_. Apply overwrites a child's size
    // and x, y, so a controller must place children through sizeDelta and anchoredPosition.
    for (const auto& child : n->children()) {
        if (RectTransform* r = child->rect()) {
            r->Apply(size_, pivot);
            r->LayoutSubtree();
        }
    }
}

}  // namespace engine
