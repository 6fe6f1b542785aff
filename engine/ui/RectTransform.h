#pragma once
// The rectangle of a UI node, in reference-resolution pixels (the canvas is 1080 wide and
// 1920 high at the reference aspect; +x right, +y up). Anchors are fractions of the parent
// rectangle; the pivot is a fraction of the node's own rectangle. The node's local position
// is the pivot's offset from the parent's pivot; anchoredPosition is the pivot's offset from
// the anchor reference point, and the two are kept in step in both directions.
#include <glm/glm.hpp>

#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y = lower-left corner
    bool Contains(const glm::vec2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class RectTransform : public Component {
  public:
    // A UI node (layer "UI") with a RectTransform, under parent (the scene root when null).
    static Node* CreateNode(std::string name, Node* parent = nullptr);
    // The same outside the scene (templates being built).
    static std::unique_ptr<Node> CreateDetachedNode(std::string name);

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};

    const glm::vec2& anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(const glm::vec2& p);
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const glm::vec2& s);
    // Width and height along one axis, whatever the anchors (as the classic engines' helper).
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Stretch to the parent with the given margins (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The node's own rectangle in its local space (pivot at the origin).
    Rect rect() const;
    glm::vec2 size() const { return size_; }

    // Lays this node out inside a parent rectangle of the given size and pivot.
    void Apply(const glm::vec2& parentSize, const glm::vec2& parentPivot);
    // Re-derives anchoredPosition after someone set the node's local position.
    void SyncFromLocalPosition();
    // Lays out this node's subtree (children with a RectTransform), top down: the node's
    // layout controllers (size fitters, then layout groups) run first, then each child is
    // placed in this rect and laid out in turn. Nodes without a RectTransform end the walk.
    void LayoutSubtree();
    // Whether Apply has placed this rect inside a parent yet.
    bool hasParentLayout() const { return hasParentLayout_; }

  private:
    glm::vec2 AnchorReference() const;
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    glm::vec2 size_{100.0f, 100.0f};
    glm::vec2 parentSize_{0.0f};
    glm::vec2 parentPivot_{0.5f, 0.5f};
    bool hasParentLayout_ = false;
};

}  // namespace engine
