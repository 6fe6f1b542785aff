/*
 * Keeps a list of live canvases and, for each one, sizes its tree, produces draw lists and
 * converts points between screen, canvas and world space. A frame enters at BuildDrawList, which
 * lays the tree out, hands it to UIDrawListBuilder and, on a screen-space canvas, goes on to
 * rebuild the lists of the world-space ones. Sizes come from screenSize or worldSize by way of
 * canvasSize, so layout and conversions agree. Conversions that use the node's matrices see the
 * scale UpdateLayout last set, so layout has to run before them after a resize.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <array>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderRegistry.h"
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
    // The list stays in creation order; Main relies on that to prefer the oldest canvas.
    Registry().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

Canvas* Canvas::Main() {
    Canvas* first = nullptr;
    for (Canvas* c : Registry()) {
        if (c->worldSpace()) continue;
        if (c->isActiveAndEnabled()) return c;
        // Remembered as a fallback, so callers still get a canvas while no screen-space one is
        // active.
        if (!first) first = c;
    }
    return first;
}

void Canvas::SetWorldSpace(glm::vec2 sizePixels, float worldUnitsPerPixel) {
    renderMode = RenderMode::WorldSpace;
    worldSize = sizePixels;
    pixelWorldSize = worldUnitsPerPixel;
}

void Canvas::SetScreenSize(glm::vec2 pixels) {
    // From here on screenSize ignores Input until followInputScreen is set back to true.
    followInputScreen = false;
    screen_ = pixels;
}

glm::vec2 Canvas::screenSize() const {
    // Both branches keep each side at 1 pixel or more, because canvasSize and the screen
    // conversions divide by the height.
    if (followInputScreen)
        return {static_cast<float>(std::max(1, Input::screenWidth())),
                static_cast<float>(std::max(1, Input::screenHeight()))};
    return glm::max(screen_, glm::vec2(1));
}

glm::vec2 Canvas::canvasSize() const {
    if (worldSpace()) return worldSize;
    const glm::vec2 s = screenSize();
    // The height is fixed and the width follows the aspect: a 540x960 screen gives 1920 * 540 /
    // 960 = 1080, a 1920x1080 one about 3413.
    return {kReferenceHeight * s.x / s.y, kReferenceHeight};
}

float Canvas::scaleFactor() const {
    if (worldSpace()) return worldTextScale;
    return screenSize().y / kReferenceHeight;
}

Canvas* Canvas::Of(Node* n) {
    for (; n; n = n->parent())
        if (auto* c = n->GetComponent<Canvas>()) return c;
    return nullptr;
}

void Canvas::UpdateLayout() {
    Node* n = node();
    if (!n) return;
    RectTransform* rt = n->rect();
    if (!rt) rt = n->AddComponent<RectTransform>();
    // The conversions add or subtract half the canvas size, which holds only with a centred pivot:
    // local (0, 0) is the canvas's middle.
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.5f);
    const glm::vec2 size = canvasSize();
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    glm::vec3 scale(worldUnitsPerPixel());
    if (worldSpace()) {
        // The pixel keeps its world size under scaled parents (building anchors often are).
        const glm::vec3 parentScale = n->parent() ? n->parent()->lossyScale() : glm::vec3(1.0f);
        // Dividing by the parent's scale cancels it: under a parent scaled by 2, a pixel size of
        // 0.01 needs a local scale of 0.005. An axis scaled to almost nothing counts as 1, which
        // avoids dividing by zero.
        for (int i = 0; i < 3; ++i) {
            const float p = std::abs(parentScale[i]) > 1e-6f ? parentScale[i] : 1.0f;
            scale[i] = pixelWorldSize / p;
        }
        // Compare loosely: the parent's lossy scale wobbles in the last bits.
        if (glm::any(glm::greaterThan(glm::abs(n->localScale() - scale),
                                      glm::vec3(1e-6f * pixelWorldSize))))
            n->SetLocalScale(scale);
    } else {
        if (n->layer() != Layers::UI) n->SetLayer(Layers::UI);
        if (n->localScale() != scale) n->SetLocalScale(scale);
    }
    // Comes last because the children are placed within the size set above.
    rt->LayoutSubtree();
}

void Canvas::BuildDrawList(UIDrawList& out) {
    UpdateLayout();
    UIDrawListBuilder::Build(*this, out);
    // A world-space canvas is itself part of the 3D scene, so its flag must not make the renderer
    // skip that scene.
    out.coversScene = coversScene && !worldSpace();
    if (!worldSpace()) BuildWorldDrawLists(out);
}

void Canvas::BuildWorldDrawLists(UIDrawList& out) {
    // Only the count is reset. Entries beyond it stay in the vector for reuse, so a reader must
    // stop at worldCount and not at world.size().
    out.worldCount = 0;
    // A canvas outside every camera's view keeps its entry but no triangles (the renderer
    // would cull them): most of a tower's floor panels are out of view. The test takes the
    // canvas as its last layout left it (a new one, not laid out yet, is built), and with
    // more cameras than this every canvas is built.
    std::array<Frustum, 4> views;
    size_t viewCount = 0;
    bool buildAll = false;
    const float width = static_cast<float>(std::max(1, Input::screenWidth()));
    const float height = static_cast<float>(std::max(1, Input::screenHeight()));
    for (const Camera* cam : RenderRegistry::Get().cameras()) {
        if (viewCount == views.size()) {
            buildAll = true;
            break;
        }
        // The camera's rect is a fraction of the screen: z 0.5 and w 1 on a 1080x1920 screen give
        // 540 / 1920, about 0.28.
        const float aspect = cam->rect.z * width / std::max(1e-6f, cam->rect.w * height);
        views[viewCount++] =
            Frustum::FromMatrix(cam->projectionMatrixGL(aspect) * cam->viewMatrixGL());
    }
    for (Canvas* c : Registry()) {
        if (!c->worldSpace() || !c->isActiveAndEnabled() || !c->node()) continue;
        if (out.world.size() <= out.worldCount) out.world.emplace_back();
        UIWorldDrawList& w = out.world[out.worldCount++];
        // The radius is half the panel's diagonal in world units, so it holds for every rotation:
        // 600x300 pixels at 0.01 have a half diagonal of about 335 pixels, or 3.35 units.
        auto place = [&] {
            w.canvasToWorld = c->CanvasToWorldMatrix();
            w.center = c->node()->position();
            const glm::vec3 ls = c->node()->lossyScale();
            w.radius =
                glm::length(c->worldSize * 0.5f) * std::max(std::abs(ls.x), std::abs(ls.y));
            w.layer = c->node()->layer();
        };
        place();
        const Bounds sphere = Bounds::FromCenterSize(w.center, glm::vec3(w.radius * 2));
        bool seen = buildAll;
        // One view is enough to keep the canvas. With no cameras registered nothing counts as seen
        // and the lists are emptied.
        for (size_t i = 0; i < viewCount && !seen; ++i) seen = views[i].Intersects(sphere);
        if (!seen) {
            w.list.Clear();
            continue;
        }
        c->UpdateLayout();
        UIDrawListBuilder::Build(*c, w.list);
        place();  // as the layout left it
    }
}

glm::mat4 Canvas::CanvasToWorldMatrix() const {
    const glm::vec2 half = canvasSize() * 0.5f;
    const glm::mat4 fromCanvas = glm::translate(glm::mat4(1.0f), glm::vec3(-half, 0.0f));
    return (node() ? node()->localToWorld() : glm::mat4(1.0f)) * fromCanvas;
}

bool Canvas::IntersectRay(const Ray& ray, glm::vec2& canvasPoint, float& distance) const {
    if (!node()) return false;
    const glm::mat4& m = node()->localToWorld();
    const glm::vec3 origin(m[3]);
    // The cross product of the node's scaled x and y axes is the panel's normal. Its length drops
    // to zero when either axis is scaled to nothing, and then there is no plane to hit.
    const glm::vec3 normal = glm::cross(glm::vec3(m[0]), glm::vec3(m[1]));
    const float len = glm::length(normal);
    if (len < 1e-12f) return false;
    const glm::vec3 nrm = normal / len;
    const float denom = glm::dot(ray.direction, nrm);
    if (std::abs(denom) < 1e-6f) return false;
    const float t = glm::dot(origin - ray.origin, nrm) / denom;
    if (t < 0) return false;
    const glm::vec3 local = node()->InverseTransformPoint(ray.GetPoint(t));
    // Both outputs are written before the bounds test, so a ray that meets the plane outside the
    // rect returns false but still yields its point. ScreenToCanvas depends on this.
    canvasPoint = glm::vec2(local) + canvasSize() * 0.5f;
    distance = t;
    const glm::vec2 size = canvasSize();
    return canvasPoint.x >= 0 && canvasPoint.y >= 0 && canvasPoint.x <= size.x &&
           canvasPoint.y <= size.y;
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 p) const {
    if (worldSpace()) {
        const Camera* cam = Camera::main();
        // This far-off point is what the caller gets when there is no camera or the ray never
        // meets the plane, so it falls outside any ordinary rect.
        glm::vec2 point(-1e9f);
        float distance = 0;
        if (cam) {
            const Ray ray =
                cam->ScreenPointToRay({p.x, static_cast<float>(Input::screenHeight()) - p.y});
            IntersectRay(ray, point, distance);
        }
        return point;
    }
    const glm::vec2 s = screenSize();
    const float k = kReferenceHeight / s.y;
    // Scales and flips y: on a 540x960 screen k is 2, so (100, 60) from the top-left becomes (200,
    // 1800) from the lower-left. CanvasToScreen reverses this.
    return {p.x * k, (s.y - p.y) * k};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 p) const {
    if (worldSpace()) {
        const Camera* cam = Camera::main();
        if (!cam) return glm::vec2(-1e9f);
        const glm::vec3 sp = cam->WorldToScreenPoint(CanvasToWorld(p));
        return {sp.x, static_cast<float>(Input::screenHeight()) - sp.y};
    }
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
    // Applied right to left: world to canvas-local first, then the shift from the centre to the
    // lower-left origin.
    const glm::mat4 toCanvas = glm::translate(glm::mat4(1.0f), glm::vec3(half, 0.0f)) *
                               (node() ? node()->worldToLocal() : glm::mat4(1.0f));
    return toCanvas * n.localToWorld();
}

Rect Canvas::CanvasRectOf(const Node& n) const {
    const Rect r = n.rect() ? n.rect()->rect() : Rect{};
    const glm::mat4 m = NodeToCanvas(n);
    glm::vec2 mn(1e30f), mx(-1e30f);
    // All four corners are needed, since under rotation any of them can be the extreme one.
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
