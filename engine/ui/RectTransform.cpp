#include "engine/ui/RectTransform.h"

namespace engine {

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
    anchoredPosition_ = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    size_ = sizeDelta_ + parentSize_;
}

Rect RectTransform::rect() const { return Rect{-pivot.x * size_.x, -pivot.y * size_.y, size_.x, size_.y}; }

void RectTransform::Apply(const glm::vec2& parentSize, const glm::vec2& parentPivot) {
    parentSize_ = parentSize;
    parentPivot_ = parentPivot;
    hasParentLayout_ = true;
    size_ = sizeDelta_ + (anchorMax - anchorMin) * parentSize_;
    const glm::vec2 ref = AnchorReference();
    const glm::vec3 lp = node()->localPosition();
    node()->SetLocalPositionFromLayout({ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z});
}

void RectTransform::SyncFromLocalPosition() {
    const glm::vec3 lp = node()->localPosition();
    anchoredPosition_ = glm::vec2(lp.x, lp.y) - AnchorReference();
}

void RectTransform::LayoutSubtree() {
    Node* n = node();
    for (const auto& child : n->children()) {
        if (RectTransform* r = child->rect()) {
            r->Apply(size_, pivot);
            r->LayoutSubtree();
        }
    }
}

}  // namespace engine
