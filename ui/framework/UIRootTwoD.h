#pragma once
// The persistent 2D root: one canvas with the four layer holders every window is drawn in,
// back to front normal, modal, tips, system. It also turns Escape into a press of the
// topmost window's close control (WindowMgr::PressEscape), and skips drawing the layers
// below a full-screen window (and the 3D scene: its canvas then reports that it covers it).
#include "engine/scene/Component.h"
#include "ui/framework/WindowInfo.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

class UIRootTwoD : public engine::Behaviour {
  public:
    static UIRootTwoD* Instance() { return instance_; }
    // The root, made (kept across scene loads) when there is none yet.
    static UIRootTwoD& Ensure();

    engine::Node* normalCanvas = nullptr;
    engine::Node* modalCanvas = nullptr;
    engine::Node* tipCanvas = nullptr;
    engine::Node* systemCanvas = nullptr;

    engine::Canvas* canvas() const { return canvas_; }
    // The holder of a layer; nullptr for a value outside the enumeration.
    engine::Node* LayerHolder(WindowType winType) const;
    // Re-parents a window root under its layer's holder, keeping local coordinates.
    void SortWindow(engine::Node* window, WindowType winType) const;

    // Whether the layer is drawn (false while a full-screen window above covers it).
    bool LayerShown(WindowType winType) const;

  protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    static inline UIRootTwoD* instance_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
    engine::CanvasGroup* groups_[4] = {nullptr, nullptr, nullptr, nullptr};
};
