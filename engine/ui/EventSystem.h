#pragma once
// Routes the pointer to the UI: hit testing in canvas space over the active raycast
// targets of every canvas (topmost = last drawn wins; a CanvasGroup with blocksRaycasts
// false lets the pointer through its subtree; what a RectMask2D hides is not hit), then
// press / release / click, drag and wheel events to the handlers found on the hit node or
// its ancestors. The 3D scene asks IsPointerOverUI() so that touches the UI took never
// reach it: the UI comes first.
//
// World-space canvases (panels in the 3D scene) come after every screen canvas: the
// pointer's ray from Camera::main() is cast onto each canvas plane that camera draws, and
// the nearest canvas with a target under the ray wins. They count as UI for
// IsPointerOverUI (so they win over the scene's ray buttons); a press on one that moves
// past dragThreshold without a drag handler drops its click, leaving the drag to the scene.
#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Canvas;
class Component;
class Graphic;
class Node;
struct PointerEventData;

struct RaycastResult {
    Graphic* graphic = nullptr;
    Node* node = nullptr;  // the graphic's node
    Canvas* canvas = nullptr;
    glm::vec2 canvasPosition{0};
    bool world = false;    // hit on a world-space canvas
    float distance = 0;    // world: along the pointer's ray
};

class EventSystem {
  public:
    static EventSystem& Get();
    // Runs Process in the loop's input phase (after the platform fed the frame's input).
    static void InstallInLoop();

    // One frame of pointer input, read from engine::Input.
    void Process();

    // The topmost raycast target under a screen point (origin top-left); false when the
    // point is over no UI. Screen canvases first, then (includeWorld) world-space ones.
    bool Raycast(glm::vec2 screenTopLeft, RaycastResult& out, bool includeWorld = true) const;
    // The node whose click handler (a button) would receive a tap at the point, nullptr
    // when the tap would hit no clickable UI. The script driver checks with it that the
    // button it taps is not covered.
    Node* ClickTargetAt(glm::vec2 screenTopLeft) const;
    // The pointer is over a raycast target, or a press that began on the UI is still held
    // (or was released this frame).
    bool IsPointerOverUI() const;
    bool IsPointerOverGameObject() const { return IsPointerOverUI(); }
    // The same for screen canvases only (world-space panels are part of the scene here).
    bool IsPointerOverScreenUI() const;
    // The press in progress, or the one released this frame, began on a control that takes
    // clicks (a button). It stays the UI's even when that control went away as the click
    // landed (a button that hides itself, a window that closed): a press and release inside
    // one frame must not fall through to the scene behind.
    bool PressBeganOnControl() const;

    // Screen pixels the pointer must move with the button held before a drag begins.
    float dragThreshold = 10;

    // Drops every reference to a component that is going away.
    void Forget(const Component* c);
    // Forgets the press in progress (tests, scene changes).
    void Reset();

  private:
    EventSystem() = default;
    void PointerDown(glm::vec2 screen);
    void PointerMove(glm::vec2 screen);
    void PointerUp(glm::vec2 screen);
    void Scroll(glm::vec2 screen, float wheel);
    void Fill(PointerEventData& e, glm::vec2 screen, const RaycastResult* hit) const;

    Component* press_ = nullptr;  // got OnPointerDown (or will get the click)
    Component* click_ = nullptr;
    Component* drag_ = nullptr;
    Canvas* pressCanvas_ = nullptr;
    glm::vec2 pressScreen_{0};
    glm::vec2 pressCanvasPos_{0};
    glm::vec2 lastCanvasPos_{0};
    bool dragging_ = false;
    bool pressOnUI_ = false;
    bool pressOnWorld_ = false;
    bool pressOnControl_ = false;
    bool releasedThisFrame_ = false;
    mutable std::vector<Canvas*> canvases_;  // scratch
};

}  // namespace engine
