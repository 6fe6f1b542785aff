#pragma once
// A scroll view: the content rect moves inside the viewport when dragged, coasts on with
// inertia after release, springs back when pulled past its ends (elastic) and follows the
// mouse wheel. The viewport (this node by default) clips with a RectMask2D. Positions are
// the content's anchoredPosition; listeners hear every change.
#include <glm/glm.hpp>

#include <functional>
#include <vector>

#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // nullptr = this node's rect
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 90.0f;  // canvas pixels per wheel step
    glm::vec2 velocity{0};

    // 0 = bottom (or left), 1 = top (or right), as the content sits now.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    // How far the content's top edge has been scrolled above the viewport's top, canvas px.
    float scrollOffsetY() const;
    void StopMovement() { velocity = glm::vec2(0); }
    bool dragging() const { return dragging_; }

    using ValueChanged = std::function<void(glm::vec2 normalizedPosition)>;
    int AddValueChangedListener(ValueChanged fn);
    void RemoveValueChangedListener(int id);

    // Moves the content to a position (canvas px, its anchoredPosition) at once.
    void SetContentPosition(glm::vec2 anchoredPosition);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    // The per-frame movement (inertia, spring); the scene calls it through LateUpdate.
    void Tick(float dt);

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    RectTransform* view() const;
    // Content and view bounds in the view's local space.
    void Bounds(glm::vec2& viewMin, glm::vec2& viewMax, glm::vec2& contentMin,
                glm::vec2& contentMax) const;
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    glm::vec2 LocalPointer(const PointerEventData& e) const;
    void Notify();

    bool dragging_ = false;
    glm::vec2 pointerStart_{0};
    glm::vec2 contentStart_{0};
    glm::vec2 prevPosition_{0};
    glm::vec2 lastNotified_{-1e9f};
    std::vector<std::pair<int, ValueChanged>> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
