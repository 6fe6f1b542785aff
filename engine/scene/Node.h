#pragma once
// A node of the scene tree: name, parent, ordered children, local transform, activation,
// drawing layer and attached components. Nodes are owned by their parent; the scene owns
// the roots. Nodes made outside the scene (templates being built) run no lifecycle until
// they are parented into it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class RectTransform;

// Named drawing / ray-cast layers.
struct Layers {
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr int Ray = 8;
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static const char* LayerToName(int layer);
};

class Node {
public:
    // A node under `parent`, or under the scene root when parent is null.
    static Node* Create(std::string name, Node* parent = nullptr);
    // A node outside the scene; parent it with SetParent or Adopt.
    static std::unique_ptr<Node> CreateDetached(std::string name);
    // Destroys the node at the end of the frame (at once when it is outside the scene).
    static void Destroy(Node* node);
    static void Destroy(Component* component);
    static void DestroyImmediate(Node* node);

    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Hierarchy.
    Node* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    Node* GetChild(size_t index) const { return children_[index].get(); }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // "a/b/c" below this node; nullptr when a step is missing. Inactive nodes are found too.
    Node* Find(std::string_view path) const;
    // Moves under a new parent (nullptr = scene root). keepWorld keeps the world pose.
    void SetParent(Node* parent, bool keepWorld = true);
    // Takes ownership of a detached node and parents it here (local pose kept).
    Node* Adopt(std::unique_ptr<Node> child);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Node* ancestor) const;
    bool inScene() const;
    bool persistent() const;  // kept across scene loads
    void KeepAcrossLoads();   // moves a root node to the persistent root

    // Activation.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Layer (see Layers). SetLayerRecursive sets the whole subtree.
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayerRecursive(int layer);

    // Transform. Local values are relative to the parent.
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);

    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    glm::vec3 position() const;  // world
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;  // world
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    // Bumps whenever this node's world transform may have changed.
    uint64_t transformVersion() const;

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isDying(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isDying(c.get())) out.push_back(t);
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (T* t = GetComponent<T>()) return t;
        for (const auto& ch : children_) {
            if (!includeInactive && !ch->activeSelf_) continue;
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        GetComponents<T>(out);
        for (const auto& ch : children_)
            if (includeInactive || ch->activeSelf_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The UI rect of this node, when it has one.
    RectTransform* rect() const { return rect_; }

    // Path from the scene root ("Root/Child"), for messages and the script driver.
    std::string Path() const;

private:
    friend class Scene;
    friend class RectTransform;
    explicit Node(std::string name) : name_(std::move(name)) {}
    void AttachComponent(std::unique_ptr<Component> c);
    bool isDying(const Component* c) const;
    void MarkTransformDirty();
    void UpdateHierarchyActive(bool parentActive);
    void DetachFromParent(std::unique_ptr<Node>& out);
    void SetLocalPositionFromLayout(const glm::vec3& p);

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform* rect_ = nullptr;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool worldDirty_ = true;
    mutable glm::mat4 worldInverse_{1.0f};  // of world_, made on first need after a change
    mutable bool inverseDirty_ = true;
    mutable uint64_t version_ = 1;
    int layer_ = Layers::Default;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true only for nodes in the scene
    bool pendingDestroy_ = false;
    bool isSceneRoot_ = false;
};

}  // namespace engine
