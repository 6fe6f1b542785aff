#pragma once
// Pointer events as the event system hands them to UI components, and the handler
// interfaces a component implements to receive them. The handler is found on the node hit
// by the pointer or on its nearest ancestor that implements the interface, so a button's
// label or icon passes its clicks to the button, and a drag that starts on a list row
// scrolls the list.
#include <glm/glm.hpp>

namespace engine {

class Canvas;
class Node;

struct PointerEventData {
    glm::vec2 position{0};        // canvas pixels (origin lower-left, +y up)
    glm::vec2 pressPosition{0};   // where the press began
    glm::vec2 delta{0};           // movement since the previous event, canvas pixels
    glm::vec2 scrollDelta{0};     // wheel: +y = away from the user
    glm::vec2 screenPosition{0};  // screen pixels, origin top-left
    Node* hit = nullptr;          // the node of the graphic under the pointer
    Canvas* canvas = nullptr;
    bool dragging = false;
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// A press and release on the same handler, without a drag in between.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Sent on press to the handler that may be dragged (a scroll view stops coasting).
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace engine
