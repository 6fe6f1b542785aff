/*
 * Keeps the tree of scene nodes: a parent owns its children through unique_ptr, and each child
 * points back through a raw parent_. Adopt and SetParent link a node in, mark its transforms dirty
 * and then work out the active state down the subtree, handing components to the Scene to activate
 * or deactivate. World matrices are lazy: the setters only mark nodes dirty, and localToWorld
 * recomputes on the next read. Destroying a node in the scene goes through the Scene's queue,
 * while a detached one is torn down on the spot.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Matching is exact and case-sensitive. An unknown name gives -1, which LayerToName turns into an
// empty string.
int Layers::NameToLayer(std::string_view name) {
    if (name == "Default") return Default;
    if (name == "UI") return UI;
    if (name == "Ray") return Ray;
    return -1;
}

const char* Layers::LayerToName(int layer) {
    switch (layer) {
        case Default: return "Default";
        case UI: return "UI";
        case Ray: return "Ray";
        default: return "";
    }
}

Node* Node::Create(std::string name, Node* parent) {
    auto n = std::unique_ptr<Node>(new Node(std::move(name)));
    Node* target = parent ? parent : Scene::Get().root();
    return target->Adopt(std::move(n));
}

std::unique_ptr<Node> Node::CreateDetached(std::string name) {
    return std::unique_ptr<Node>(new Node(std::move(name)));
}

Node::~Node() {
    // Children go first so that a component's destructor never sees a half-dead subtree.
    children_.clear();
    components_.clear();
}

void Node::Destroy(Node* node) {
    if (!node) return;
    if (!node->inScene()) {
        DestroyImmediate(node);
        return;
    }
    Scene::Get().QueueDestroy(node);
}

void Node::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    Scene::Get().QueueDestroy(component);
}

void Node::DestroyImmediate(Node* node) {
    if (!node || node->isSceneRoot_) return;
    Scene& scene = Scene::Get();
    // Lifecycle: disable and destroy every component of the subtree, deepest last.
    std::vector<Node*> stack{node};
    // Collects the subtree before any hook runs. A parent comes before its children, and siblings
    // come out last to first because of the stack.
    std::vector<Node*> order;
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        order.push_back(n);
        for (auto& c : n->children_) stack.push_back(c.get());
    }
    for (Node* n : order) {
        for (auto& c : n->components_) {
            if (c->live_) scene.Deactivate(c.get());
            // OnDestroy goes only to components that had their Awake. The flag is set before the
            // call, so a hook that destroys the same component again is ignored.
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
            c->destroyed_ = true;
            scene.ForgetPendingStart(c.get());
        }
        n->pendingDestroy_ = true;
    }
    // The memory goes only here, after all the hooks have run, so a hook can still reach the other
    // nodes of the subtree. A detached root has no parent to take it from, so owned stays empty
    // and whoever holds its unique_ptr still owns it.
    std::unique_ptr<Node> owned;
    node->DetachFromParent(owned);
    owned.reset();
}

bool Node::isDying(const Component* c) const { return c->destroyed_; }

// Walks one direct child per step and takes the first match, inactive nodes included. Empty steps
// stay where they are, so "/A//B" finds the same node as "A/B", and an empty path returns this
// node.
Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        const Node* next = nullptr;
        if (!step.empty()) {
            for (const auto& c : cur->children_)
                if (c->name_ == step && !c->pendingDestroy_) {
                    next = c.get();
                    break;
                }
        } else {
            next = cur;
        }
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(cur);
}

void Node::DetachFromParent(std::unique_ptr<Node>& out) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == this) {
            out = std::move(*it);
            siblings.erase(it);
            break;
        }
    }
    parent_ = nullptr;
}

// Local position, rotation and scale stay as they are, so the child's world placement now follows
// this node.
Node* Node::Adopt(std::unique_ptr<Node> child) {
    Node* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    raw->MarkTransformDirty();
    raw->UpdateHierarchyActive(activeInHierarchy_);
    return raw;
}

void Node::SetParent(Node* parent, bool keepWorld) {
    if (!parent) parent = Scene::Get().root();
    // Refusing itself and its own descendants keeps the tree free of cycles, which would make the
    // ownership circular and the walks up parent_ endless.
    if (parent == parent_ || parent == this || parent->IsChildOf(this)) return;
    glm::vec3 worldPos{};
    glm::quat worldRot{};
    glm::vec3 worldScale{};
    // Read before relinking, since these values depend on the old parents.
    if (keepWorld) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    std::unique_ptr<Node> owned;
    if (parent_) {
        DetachFromParent(owned);
    } else {
        // A detached root: the caller keeps no ownership once parented, so take it over.
        owned.reset(this);
    }
    parent_ = parent;
    parent->children_.push_back(std::move(owned));
    if (keepWorld) {
        const glm::vec3 parentScale = parent->lossyScale();
        // Divides out the new parent's scale per axis: world scale 6 under a parent of scale 3
        // becomes local 2. An axis the parent flattens to 0 gets 0 rather than a division by zero.
        localScale_ = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                                parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                                parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
        localRotation_ = glm::inverse(parent->rotation()) * worldRot;
        localPosition_ = parent->InverseTransformPoint(worldPos);
        if (rect_) rect_->SyncFromLocalPosition();
    }
    MarkTransformDirty();
    UpdateHierarchyActive(parent->activeInHierarchy_);
}

int Node::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    const int cur = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (index == cur) return;
    // The index is the final position, counted after removal: in A B C D, moving A to 2 leaves B C
    // D and then gives B C A D.
    std::unique_ptr<Node> me = std::move(s[cur]);
    s.erase(s.begin() + cur);
    s.insert(s.begin() + index, std::move(me));
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

bool Node::inScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->isSceneRoot_;
}

bool Node::persistent() const { return IsChildOf(Scene::Get().persistentRoot()); }

// Moves the whole top-level branch this node belongs to, not just the node, and keeps its world
// placement.
void Node::KeepAcrossLoads() {
    Node* top = this;
    while (top->parent_ && !top->parent_->isSceneRoot_) top = top->parent_;
    top->SetParent(Scene::Get().persistentRoot(), true);
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A parentless node counts as under an active parent only if it is a scene root, so a detached
    // tree stays inactive until it is linked in.
    UpdateHierarchyActive(parent_ ? parent_->activeInHierarchy_ : isSceneRoot_);
}

void Node::UpdateHierarchyActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !pendingDestroy_ && (isSceneRoot_ || inScene());
    // Descendants depend on this node only through activeInHierarchy_, so an unchanged value ends
    // the walk here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Scene& scene = Scene::Get();
    // Components of this node first, then children; each step re-checks the state because a
    // hook may switch things off again (a window hides itself during its own Awake).
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (activeInHierarchy_ != now) return;
        if (now) {
            scene.Activate(c);
        } else if (c->live_) {
            scene.Deactivate(c);
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        if (activeInHierarchy_ != now) return;
        children_[i]->UpdateHierarchyActive(now);
    }
}

void Node::SetLayerRecursive(int layer) {
    layer_ = layer;
    for (auto& c : children_) c->SetLayerRecursive(layer);
}

void Node::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->node_ = this;
    // Set before activation, so hooks that move the node already keep the rectangle in step.
    if (auto* r = dynamic_cast<RectTransform*>(raw)) rect_ = r;
    components_.push_back(std::move(c));
    if (activeInHierarchy_) Scene::Get().Activate(raw);
}

// Relies on a rule: below a dirty node everything is dirty. It holds because localToWorld cleans
// the ancestors before the node itself.
void Node::MarkTransformDirty() {
    if (worldDirty_) {
        // Descendants of a dirty node are dirty already.
        ++version_;
        return;
    }
    worldDirty_ = true;
    ++version_;
    for (auto& c : children_) c->MarkTransformDirty();
}

void Node::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    if (rect_) rect_->SyncFromLocalPosition();
    MarkTransformDirty();
}

// Unlike SetLocalPosition, this does not write back to the RectTransform, and an unchanged
// position leaves the subtree's cached matrices valid.
void Node::SetLocalPositionFromLayout(const glm::vec3& p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    MarkTransformDirty();
}

void Node::SetLocalRotation(const glm::quat& q) {
    localRotation_ = q;
    MarkTransformDirty();
}

void Node::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkTransformDirty();
}

glm::vec3 Node::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Node::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(EulerToQuat(d)); }

const glm::mat4& Node::localToWorld() const {
    if (worldDirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        // Scale applies first, then rotation, then translation, then the parent's matrix. The
        // recursion stops at the first clean ancestor.
        world_ = parent_ ? parent_->localToWorld() * local : local;
        worldDirty_ = false;
        inverseDirty_ = true;
    }
    return world_;
}

// Adds the versions up to the root, so a move of any ancestor shows even when this node was
// already dirty. With versions 3, 5 and 1 the sum is 9; moving the parent while all are clean
// gives 4 + 6 + 1 = 11.
uint64_t Node::transformVersion() const {
    localToWorld();
    uint64_t v = version_;
    for (const Node* p = parent_; p; p = p->parent_) v += p->version_;
    return v;
}

glm::vec3 Node::position() const { return glm::vec3(localToWorld()[3]); }

void Node::SetPosition(const glm::vec3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

// Multiplies the local rotations instead of reading the matrix, so scale cannot distort the
// result.
glm::quat Node::rotation() const {
    glm::quat q = localRotation_;
    for (const Node* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

void Node::SetRotation(const glm::quat& world) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

glm::vec3 Node::eulerAngles() const { return QuatToEuler(rotation()); }
void Node::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }

// A per-axis product that ignores rotation, so it is exact only without skew. Under a parent
// scaled (2, 1, 1), a child turned 90 degrees about z reports x = 2, though its x axis lies along
// the parent's unscaled y.
glm::vec3 Node::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Node* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

glm::vec3 Node::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Node::InverseTransformPoint(const glm::vec3& world) const {
    // Must come before the test below: refreshing the matrix is what sets inverseDirty_.
    const glm::mat4& toWorld = localToWorld();
    if (inverseDirty_) {
        // Nodes that place children by world position (bodies, pooled objects) ask often.
        worldInverse_ = glm::inverse(toWorld);
        inverseDirty_ = false;
    }
    return glm::vec3(worldInverse_ * glm::vec4(world, 1.0f));
}

// The scene root adds nothing, so a node B under a top-level A gives "A/B", the form Find takes
// from the root. A detached tree starts with its own root's name.
std::string Node::Path() const {
    if (!parent_ || isSceneRoot_) return isSceneRoot_ ? "" : name_;
    std::string up = parent_->Path();
    return up.empty() ? name_ : up + "/" + name_;
}

}  // namespace engine
