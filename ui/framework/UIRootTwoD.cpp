/*
 * Builds and serves the single canvas node that windows are drawn under. Awake claims the instance
 * and finds or makes the four layer holders, and SortWindow then hangs each window under the
 * holder of its type. Every frame LateUpdate looks for a covering window and writes the result
 * into the holders' group alphas, which LayerShown reads back. Update passes Escape on to
 * WindowMgr.
 */
#include "ui/framework/UIRootTwoD.h"

#include "base/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/WindowMgr.h"

namespace {
engine::Node* MakeHolder(const char* name, engine::Node* parent) {
    engine::Node* n = engine::RectTransform::CreateNode(name, parent);
    n->rect()->Stretch();
    return n;
}
}  // namespace

// The instance pointer is set by Awake, not here, so a root placed in a scene is found by this
// check as well.
UIRootTwoD& UIRootTwoD::Ensure() {
    if (instance_) return *instance_;
    engine::Node* n = engine::RectTransform::CreateNode("UIRoot2D");
    n->KeepAcrossLoads();
    n->AddComponent<engine::Canvas>();
    return *n->AddComponent<UIRootTwoD>();
}

void UIRootTwoD::Awake() {
    if (instance_ && instance_ != this) {
        base::Log::Info(" UIRoot2D Already Awaked !!! ");
        engine::Node::Destroy(node());
        return;
    }
    instance_ = this;
    if (node()->parent() == engine::Scene::Get().root()) node()->KeepAcrossLoads();
    canvas_ = node()->GetOrAddComponent<engine::Canvas>();
    auto holder = [this](const char* name) {
        // A holder already present under this name is reused. Missing ones are created in
        // back-to-front order, which matters because later siblings draw on top.
        engine::Node* n = node()->Find(name);
        return n ? n : MakeHolder(name, node());
    };
    normalCanvas = holder("NormalCanvas");
    modalCanvas = holder("ModalCanvas");
    tipCanvas = holder("TipCanvas");
    systemCanvas = holder("SystemCanvas");
    engine::Node* holders[4] = {normalCanvas, modalCanvas, tipCanvas, systemCanvas};
    for (int i = 0; i < 4; ++i) groups_[i] = holders[i]->GetOrAddComponent<engine::CanvasGroup>();
}

void UIRootTwoD::OnDestroy() {
    // A duplicate root destroyed by Awake also ends up here and must leave the live root's pointer
    // and masks alone.
    if (instance_ != this) return;
    instance_ = nullptr;
    // The masks lived in the layer holders and go with them.
    if (WindowMgr::HasInstance()) WindowMgr::Instance().maskItemViewList.clear();
}

engine::Node* UIRootTwoD::LayerHolder(WindowType winType) const {
    switch (winType) {
        case WindowType::Normal:
            return normalCanvas;
        case WindowType::Modal:
            return modalCanvas;
        case WindowType::Tips:
            return tipCanvas;
        case WindowType::System:
            return systemCanvas;
    }
    return nullptr;
}

void UIRootTwoD::SortWindow(engine::Node* window, WindowType winType) const {
    engine::Node* holder = LayerHolder(winType);
    if (window && holder) window->SetParent(holder, false);
}

bool UIRootTwoD::LayerShown(WindowType winType) const {
    const int i = static_cast<int>(winType);
    // An out-of-range type or a missing group counts as shown.
    return i < 0 || i > 3 || !groups_[i] || groups_[i]->alpha > 0.0f;
}

// A layer is drawn unless an open, fully shown full-screen window sits in a layer above it.
// Only the drawing stops (the group's alpha): the windows below keep running and, being
// covered, could not be tapped anyway.
void UIRootTwoD::LateUpdate() {
    // Stays -1 when nothing covers, so every layer gets alpha 1. With a covering window in tips
    // (2), layers 0 and 1 get 0 while 2 and 3 keep 1.
    int cover = -1;
    engine::Node* holders[4] = {normalCanvas, modalCanvas, tipCanvas, systemCanvas};
    for (int layer = 3; layer >= 0 && cover < 0; --layer) {
        engine::Node* holder = holders[layer];
        if (!holder) continue;
        for (const auto& child : holder->children()) {
            if (!child->activeSelf()) continue;
            BaseWindow* win = child->GetComponent<BaseWindow>();
            // A window that is still animating or partly transparent does not count, since the
            // layers behind it can still be seen.
            if (win && win->hasOpen && win->windowInfo().fullScreen && !win->tweener.IsActive() &&
                (!win->canvasGroup || win->canvasGroup->alpha >= 1.0f)) {
                cover = layer;
                break;
            }
        }
    }
    for (int layer = 0; layer < 4; ++layer)
        if (groups_[layer]) groups_[layer]->alpha = layer < cover ? 0.0f : 1.0f;
    // Nor is the 3D scene under it drawn.
    if (canvas_) canvas_->coversScene = cover >= 0;
}

void UIRootTwoD::Update() {
    if (engine::Input::GetKeyDown("Escape") && WindowMgr::HasInstance())
        WindowMgr::Instance().PressEscape();
}
