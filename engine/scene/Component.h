#pragma once
// A component attached to a scene node. Behaviours override the lifecycle hooks; the scene
// calls them with the ordering rules of the classic component engines:
//   Awake      once, when the component first exists on a node that is active in the scene
//   OnEnable   each time it becomes enabled and active in the hierarchy
//   Start      once, before its first Update
//   FixedUpdate / Update / LateUpdate   while enabled and active
//   OnDisable  each time it stops being enabled and active
//   OnDestroy  once, when it (or its node) is destroyed; destruction is deferred to the
//              end of the frame, but the component is disabled at once.
#include <string>

namespace engine {

class Node;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Node* node() const { return node_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on a node active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    template <typename T>
    T* GetComponent() const;

    // Application events, delivered to every active and enabled component.
    virtual void OnApplicationFocus(bool /*focus*/) {}
    virtual void OnApplicationQuit() {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Scene;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered and not yet OnDisable
    bool destroyed_ = false;
    int updateSlot_ = -1;  // index in the scene's update list while live
};

// A component that takes part in the frame. Same as Component; the name says intent.
using Behaviour = Component;

}  // namespace engine

#include "engine/scene/Node.h"

namespace engine {
template <typename T>
T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}
}  // namespace engine
