#include "engine/scene/Scene.h"

#include "engine/core/Lifetime.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::unique_ptr<Scene>& Slot() {
    static std::unique_ptr<Scene> scene;
    return scene;
}
}  // namespace

Scene& Scene::Get() {
    auto& s = Slot();
    if (!s) {
        s.reset(new Scene());
        // The scene's roots are created after the slot is set: activating them may touch
        // Scene::Get() again.
        s->root_.reset(new Node("SceneRoot"));
        s->root_->isSceneRoot_ = true;
        s->root_->activeInHierarchy_ = true;
        s->persistent_.reset(new Node("DontDestroyOnLoad"));
        s->persistent_->isSceneRoot_ = true;
        s->persistent_->activeInHierarchy_ = true;
    }
    return *s;
}

Scene::Scene() = default;

void Scene::Reset() {
    auto& s = Slot();
    if (!s) return;
    // Run OnDisable / OnDestroy of everything, then free.
    for (Node* r : {s->root_.get(), s->persistent_.get()}) {
        while (!r->children_.empty()) Node::DestroyImmediate(r->children_.back().get());
    }
    s.reset();
}

bool Scene::Contains(const Node* node) const {
    for (const Node* n = node; n; n = n->parent_)
        if (n == root_.get() || n == persistent_.get()) return true;
    return false;
}

void Scene::Activate(Component* c) {
    if (c->destroyed_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (c->destroyed_ || !c->node_->activeInHierarchy_) return;
    }
    if (c->enabled_ && !c->live_) {
        c->live_ = true;
        c->updateSlot_ = static_cast<int>(live_.size());
        live_.push_back(c);
        if (!c->started_) pendingStart_.push_back(c);
        c->OnEnable();
    }
}

void Scene::Deactivate(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    if (c->updateSlot_ >= 0 && c->updateSlot_ < static_cast<int>(live_.size()) && live_[c->updateSlot_] == c) {
        live_[c->updateSlot_] = nullptr;
        ++holes_;
    }
    c->updateSlot_ = -1;
    c->OnDisable();
}

void Scene::Compact() {
    if (iterating_ > 0 || holes_ == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < live_.size(); ++r) {
        if (!live_[r]) continue;
        live_[w] = live_[r];
        live_[w]->updateSlot_ = static_cast<int>(w);
        ++w;
    }
    live_.resize(w);
    holes_ = 0;
}

template <typename F>
void Scene::ForEachLive(F&& f) {
    ++iterating_;
    const size_t n = live_.size();  // components that go live during the phase wait
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c && c->live_ && c->started_) f(c);
    }
    --iterating_;
    Compact();
}

void Scene::ForgetPendingStart(Component* c) {
    // A component freed before its first frame must not be visited by RunPendingStarts.
    for (Component*& p : pendingStart_)
        if (p == c) p = nullptr;
}

void Scene::RunPendingStarts() {
    // Start may enable further components; they start in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->started_ || c->destroyed_) continue;
        if (!c->live_) continue;  // disabled again before its first frame: start later
        c->started_ = true;
        c->Start();
    }
    // Keep the ones that never went live (disabled before starting) for later.
    std::vector<Component*> keep;
    for (Component* c : pendingStart_)
        if (c && !c->started_ && !c->destroyed_) keep.push_back(c);
    pendingStart_.swap(keep);
}

void Scene::FixedUpdate() {
    ForEachLive([](Component* c) { c->FixedUpdate(); });
}

void Scene::Update() {
    ForEachLive([](Component* c) { c->Update(); });
}

void Scene::LateUpdate() {
    ForEachLive([](Component* c) { c->LateUpdate(); });
}

void Scene::BroadcastFocus(bool focus) {
    ForEachLive([focus](Component* c) { c->OnApplicationFocus(focus); });
}

void Scene::BroadcastQuit() {
    ForEachLive([](Component* c) { c->OnApplicationQuit(); });
}

void Scene::QueueDestroy(Node* n) {
    if (n->pendingDestroy_) return;
    n->pendingDestroy_ = true;
    destroyNodes_.push_back(n);
}

void Scene::QueueDestroy(Component* c) {
    if (c->live_) Deactivate(c);
    c->destroyed_ = true;
    destroyComponents_.push_back(c);
}

void Scene::FlushDestroyed() {
    while (!destroyComponents_.empty() || !destroyNodes_.empty()) {
        std::vector<Component*> comps;
        comps.swap(destroyComponents_);
        for (Component* c : comps) {
            Node* n = c->node_;
            if (c->awoken_) c->OnDestroy();
            ForgetPendingStart(c);
            if (static_cast<Component*>(n->rect_) == c) n->rect_ = nullptr;
            auto& list = n->components_;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == c) {
                    list.erase(it);
                    break;
                }
        }
        std::vector<Node*> nodes;
        nodes.swap(destroyNodes_);
        // A node whose ancestor is also queued dies with the ancestor: pick the topmost
        // queued nodes before freeing any of them.
        std::vector<Node*> tops;
        for (Node* n : nodes) {
            bool ancestorQueued = false;
            for (Node* p = n->parent_; p; p = p->parent_)
                if (p->pendingDestroy_) ancestorQueued = true;
            if (!ancestorQueued) tops.push_back(n);
        }
        for (Node* n : tops) Node::DestroyImmediate(n);
    }
    Compact();
}

}  // namespace engine
