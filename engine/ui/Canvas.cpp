#include "engine/ui/Canvas.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/Input.h"
#include "engine/ui/UIDrawListBuilder.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    // Never destroyed: canvases still alive at exit unregister from their destructors.
    static auto* all = new std::vector<Canvas*>();
    return *all;
}
}  // namespace

Canvas::Canvas() {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

Canvas* Canvas::Main() {
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled()) return c;
    return Registry().empty() ? nullptr : Registry().front();
}

void Canvas::SetScreenSize(glm::vec2 pixels) {
    followInputScreen = false;
    screen_ = pixels;
}

glm::vec2 Canvas::screenSize() const {
    if (followInputScreen)
        return {static_cast<float>(std::max(1, Input::screenWidth())),
                static_cast<float>(std::max(1, Input::screenHeight()))};
    return glm::max(screen_, glm::vec2(1));
}

glm::vec2 Canvas::canvasSize() const {
    const glm::vec2 s = screenSize();
    return {kReferenceHeight * s.x / s.y, kReferenceHeight};
}

float Canvas::scaleFactor() const {
    return screenSize().y / kReferenceHeight;
}

void Canvas::UpdateLayout() {
    Node* n = node();
    if (!n) return;
    RectTransform* rt = n->rect();
    if (!rt) rt = n->AddComponent<RectTransform>();
    if (n->layer() != Layers::UI) n->SetLayer(Layers::UI);
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.5f);
    const glm::vec2 size = canvasSize();
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    const glm::vec3 scale(worldUnitsPerPixel());
    if (n->localScale() != scale) n->SetLocalScale(scale);
    rt->LayoutSubtree();
}

void Canvas::BuildDrawList(UIDrawList& out) {
    UpdateLayout();
    UIDrawListBuilder::Build(*this, out);
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 p) const {
    const glm::vec2 s = screenSize();
    const float k = kReferenceHeight / s.y;
    return {p.x * k, (s.y - p.y) * k};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 p) const {
    const glm::vec2 s = screenSize();
    const float k = s.y / kReferenceHeight;
    return {p.x * k, s.y - p.y * k};
}

glm::vec2 Canvas::WorldToCanvas(const glm::vec3& world) const {
    const glm::vec3 local = node() ? node()->InverseTransformPoint(world) : world;
    return glm::vec2(local) + canvasSize() * 0.5f;
}

glm::vec3 Canvas::CanvasToWorld(glm::vec2 p) const {
    const glm::vec3 local(p - canvasSize() * 0.5f, 0.0f);
    return node() ? node()->TransformPoint(local) : local;
}

glm::mat4 Canvas::NodeToCanvas(const Node& n) const {
    const glm::vec2 half = canvasSize() * 0.5f;
    const glm::mat4 toCanvas = glm::translate(glm::mat4(1.0f), glm::vec3(half, 0.0f)) *
                               (node() ? node()->worldToLocal() : glm::mat4(1.0f));
    return toCanvas * n.localToWorld();
}

Rect Canvas::CanvasRectOf(const Node& n) const {
    const Rect r = n.rect() ? n.rect()->rect() : Rect{};
    const glm::mat4 m = NodeToCanvas(n);
    glm::vec2 mn(1e30f), mx(-1e30f);
    for (const glm::vec2 c :
         {glm::vec2(r.x, r.y), glm::vec2(r.x + r.width, r.y), glm::vec2(r.x, r.y + r.height),
          glm::vec2(r.x + r.width, r.y + r.height)}) {
        const glm::vec2 p(m * glm::vec4(c, 0, 1));
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    return Rect{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

glm::vec2 Canvas::ScreenPointOf(const Node& n) const {
    return CanvasToScreen(CanvasRectOf(n).center());
}

}  // namespace engine
