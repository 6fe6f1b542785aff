#pragma once
// The scene: the root of every node, the persistent root for nodes kept across scene
// loads, and the lifecycle dispatcher that the loop drives once per frame.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {

class Scene {
public:
    static Scene& Get();

    Node* root() { return root_.get(); }
    Node* persistentRoot() { return persistent_.get(); }
    // A node reachable from either root.
    bool Contains(const Node* node) const;

    // Frame phases (called by the loop).
    void RunPendingStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void FlushDestroyed();
    void BroadcastFocus(bool focus);
    void BroadcastQuit();

    // Every component of type T on active nodes, searched from both roots.
    template <typename T>
    T* FindObjectOfType() const {
        for (const Node* r : {root_.get(), persistent_.get()})
            if (T* t = r->GetComponentInChildren<T>(false)) return t;
        return nullptr;
    }

    size_t liveComponentCount() const { return live_.size() - holes_; }

    // Destroys every node (tests).
    static void Reset();

private:
    friend class Node;
    friend class Component;
    Scene();
    void Activate(Component* c);    // Awake (once) and OnEnable
    void Deactivate(Component* c);  // OnDisable
    void QueueDestroy(Node* n);
    void QueueDestroy(Component* c);
    void ForgetPendingStart(Component* c);
    template <typename F>
    void ForEachLive(F&& f);
    void Compact();

    std::unique_ptr<Node> root_;
    std::unique_ptr<Node> persistent_;
    std::vector<Component*> live_;
    size_t holes_ = 0;
    std::vector<Component*> pendingStart_;
    std::vector<Node*> destroyNodes_;
    std::vector<Component*> destroyComponents_;
    int iterating_ = 0;
};

}  // namespace engine
