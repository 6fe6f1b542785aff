#include "ui/framework/UIRootTwoD.h"

#include "base/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/WindowMgr.h"

namespace {
engine::Node* MakeHolder(const char* name, engine::Node* parent) {
    engine::Node* n = engine::RectTransform::CreateNode(name, parent);
    n->rect()->Stretch();
    return n;
}
}  // namespace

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
        engine::Node* n = node()->Find(name);
        return n ? n : MakeHolder(name, node());
    };
    normalCanvas = holder("NormalCanvas");
    modalCanvas = holder("ModalCanvas");
    tipCanvas = holder("TipCanvas");
    systemCanvas = holder("SystemCanvas");
}

void UIRootTwoD::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

engine::Node* UIRootTwoD::LayerHolder(WindowType winType) const {
    switch (winType) {
        case WindowType::Normal: return normalCanvas;
        case WindowType::Modal: return modalCanvas;
        case WindowType::Tips: return tipCanvas;
        case WindowType::System: return systemCanvas;
    }
    return nullptr;
}

void UIRootTwoD::SortWindow(engine::Node* window, WindowType winType) const {
    engine::Node* holder = LayerHolder(winType);
    if (window && holder) window->SetParent(holder, false);
}

void UIRootTwoD::Update() {
    if (engine::Input::GetKeyDown("Escape") && WindowMgr::HasInstance())
        WindowMgr::Instance().CloseTopmostClosable();
}
