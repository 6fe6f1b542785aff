/*
 * Turns the pointer state in Input into press, drag, click and scroll calls on UI components.
 * Process runs once per Input phase and passes the state to PointerDown, PointerMove, PointerUp
 * and Scroll, which use Raycast to find the front graphic and FindHandler to climb from its node
 * to a component that takes the event. PointerDown picks the press, click and drag receivers, and
 * the later steps work with those until release. Components that go away in between have to be
 * reported through Forget, because the receivers are held as raw pointers.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {

// What stays the same for one canvas during RayWalk. The point is in canvas pixels, and best is
// overwritten by each hit further to the front.
struct RayState {
    glm::vec2 point;
    glm::mat4 canvasFromWorld;
    RaycastResult* best;
    Canvas* canvas;
};

bool InsideClip(const UIClip& clip, glm::vec2 p) {
    return !clip.enabled() || (p.x >= clip.x && p.x <= clip.x + clip.width && p.y >= clip.y &&
                               p.y <= clip.y + clip.height);
}

// Whether canvas point p falls inside rect r of a node drawn with matrix m.
bool HitsRect(const glm::mat4& m, const Rect& r, glm::vec2 p) {
    // Inverts the matrix's 2D part to bring p into the node's own space, so rotated and scaled
    // nodes are tested exactly. With scale 2 and offset (10, 10), p (30, 50) gives q (20, 40), det
    // 4 and local (10, 20). A determinant near zero means the node is squashed flat and cannot be
    // hit.
    const float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return false;
    const glm::vec2 q = p - glm::vec2(m[3][0], m[3][1]);
    const glm::vec2 local{(d * q.x - c * q.y) / det, (-b * q.x + a * q.y) / det};
    return r.Contains(local);
}

// Visits nodes in draw order, parent before children and earlier siblings first, so the last hit
// recorded is the one in front. The clip is passed by value: a mask narrows it for its own
// descendants and leaves siblings alone.
void RayWalk(RayState& st, Node& n, UIClip clip) {
    if (!n.activeSelf()) return;
    RectTransform* rt = n.rect();
    if (!rt) return;
    Graphic* graphic = nullptr;
    bool mask = false;
    for (const auto& c : n.components()) {
        Component* comp = c.get();
        if (!comp->enabled() || comp->destroyed()) continue;
        if (auto* g = dynamic_cast<Graphic*>(comp)) {
            if (!graphic) graphic = g;
        } else if (auto* cg = dynamic_cast<CanvasGroup*>(comp)) {
            // Leaves before any hit is recorded, so the node's own graphic is passed over together
            // with its children, whatever the component order.
            if (!cg->blocksRaycasts) return;
        } else if (dynamic_cast<RectMask2D*>(comp)) {
            mask = true;
        }
    }
    const glm::mat4 m = st.canvasFromWorld * n.localToWorld();
    const Rect r = rt->rect();
    // Tested against the clip from above; the node's own mask is applied afterwards and limits
    // only its children.
    if (graphic && graphic->raycastTarget && InsideClip(clip, st.point) &&
        HitsRect(m, r, st.point)) {
        st.best->graphic = graphic;
        st.best->node = &n;
        st.best->canvas = st.canvas;
        st.best->canvasPosition = st.point;
    }
    if (mask) {
        glm::vec2 mn(1e30f), mx(-1e30f);
        for (const glm::vec2 c : {glm::vec2(r.x, r.y), glm::vec2(r.x + r.width, r.y + r.height),
                                  glm::vec2(r.x, r.y + r.height), glm::vec2(r.x + r.width, r.y)}) {
            const glm::vec2 p(m * glm::vec4(c, 0, 1));
            mn = glm::min(mn, p);
            mx = glm::max(mx, p);
        }
        const UIClip mine{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
        if (!clip.enabled()) {
            clip = mine;
        } else {
            // Intersects the two clips: x from 0 to 100 with 60 to 160 leaves 60 to 100, width 40.
            // Without overlap the size is held at 0, since a negative size is what the walk starts
            // with to mean no clip.
            const float x0 = std::max(clip.x, mine.x), y0 = std::max(clip.y, mine.y);
            const float x1 = std::min(clip.x + clip.width, mine.x + mine.width);
            const float y1 = std::min(clip.y + clip.height, mine.y + mine.height);
            clip = UIClip{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
    }
    for (const auto& child : n.children()) RayWalk(st, *child, clip);
}

// The nearest component at or above `from` that implements handler interface H.
template <typename H>
Component* FindHandler(Node* from) {
    // Starting at the node itself lets a press on a button's label reach the button above it. On
    // one node the first matching component wins.
    for (Node* n = from; n; n = n->parent()) {
        for (const auto& c : n->components()) {
            if (c->destroyed() || !c->enabled()) continue;
            if (dynamic_cast<H*>(c.get())) return c.get();
        }
    }
    return nullptr;
}

// Receivers are checked again before use, because a handler or game code may have disabled them
// since the press. Only the node's own active flag is looked at, not its parents'.
bool Alive(const Component* c) {
    return c && c->enabled() && !c->destroyed() && c->node() && c->node()->activeSelf();
}

}  // namespace

EventSystem& EventSystem::Get() {
    // Never destroyed: UI components dying at exit still tell it they are gone.
    static auto* es = new EventSystem();
    return *es;
}

void EventSystem::InstallInLoop() {
    Loop::Get().AddPhase(Loop::Phase::Input, [] { EventSystem::Get().Process(); });
}

bool EventSystem::Raycast(glm::vec2 screen, RaycastResult& out, bool includeWorld) const {
    out = RaycastResult{};
    // A member serves as scratch space, so its capacity is reused from one call to the next.
    std::vector<Canvas*>& canvases = canvases_;
    canvases.clear();
    for (Canvas* c : Canvas::All())
        if (c->node() && !c->worldSpace() &&
            (c->isActiveAndEnabled() || (!c->node()->inScene() && c->enabled())))
            canvases.push_back(c);
    // Front first; a stable insertion sort, since stable_sort would allocate on every call.
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t k = i; k > 0 && canvases[k - 1]->sortOrder < canvases[k]->sortOrder; --k)
            std::swap(canvases[k - 1], canvases[k]);
    for (Canvas* canvas : canvases) {
        // Layout runs first so that the hit test uses current rects and the current screen size.
        canvas->UpdateLayout();
        RayState st;
        st.point = canvas->ScreenToCanvas(screen);
        const glm::vec2 half = canvas->canvasSize() * 0.5f;
        // Builds the same world-to-canvas matrix as Canvas::NodeToCanvas, once per canvas instead
        // of once per node.
        st.canvasFromWorld = glm::mat4(1.0f);
        st.canvasFromWorld[3] = glm::vec4(half, 0, 1);
        st.canvasFromWorld = st.canvasFromWorld * canvas->node()->worldToLocal();
        st.best = &out;
        st.canvas = canvas;
        RayWalk(st, *canvas->node(), UIClip{0, 0, -1, -1});
        // The first screen-space canvas with a hit ends the search, so these canvases win over
        // every world-space panel.
        if (out.graphic) return true;
    }
    if (!includeWorld) return false;
    const Camera* cam = Camera::main();
    if (!cam) return false;
    const Ray ray =
        cam->ScreenPointToRay({screen.x, static_cast<float>(Input::screenHeight()) - screen.y});
    RaycastResult hit;
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->worldSpace() || !canvas->isActiveAndEnabled() ||
            !cam->DrawsLayer(canvas->node()->layer()))
            continue;
        canvas->UpdateLayout();
        glm::vec2 point;
        float distance = 0;
        if (!canvas->IntersectRay(ray, point, distance)) continue;
        // The distances lie along one ray and can be compared directly. A panel no nearer than the
        // current hit is skipped before its tree is walked.
        if (out.graphic && distance >= out.distance) continue;
        RayState st;
        st.point = point;
        const glm::vec2 half = canvas->canvasSize() * 0.5f;
        st.canvasFromWorld = glm::mat4(1.0f);
        st.canvasFromWorld[3] = glm::vec4(half, 0, 1);
        st.canvasFromWorld = st.canvasFromWorld * canvas->node()->worldToLocal();
        // A separate result keeps the earlier hit intact when this panel is crossed at a spot with
        // no raycast target.
        hit = RaycastResult{};
        st.best = &hit;
        st.canvas = canvas;
        RayWalk(st, *canvas->node(), UIClip{0, 0, -1, -1});
        if (!hit.graphic) continue;
        out = hit;
        out.world = true;
        out.distance = distance;
    }
    return out.graphic != nullptr;
}

Node* EventSystem::ClickTargetAt(glm::vec2 screen) const {
    RaycastResult hit;
    if (!Raycast(screen, hit)) return nullptr;
    Component* c = FindHandler<IPointerClickHandler>(hit.node);
    return c ? c->node() : nullptr;
}

bool EventSystem::IsPointerOverUI() const {
    // A press that began on UI counts as over UI until its release frame ends, even if the pointer
    // has since slid off.
    if (pressOnUI_ && (Input::GetMouseButton() || releasedThisFrame_)) return true;
    RaycastResult hit;
    return Raycast(Input::pointerTopLeft(), hit);
}

bool EventSystem::IsPointerOverScreenUI() const {
    if (pressOnUI_ && !pressOnWorld_ && (Input::GetMouseButton() || releasedThisFrame_)) return true;
    RaycastResult hit;
    return Raycast(Input::pointerTopLeft(), hit, false);
}

bool EventSystem::PressBeganOnControl() const {
    // Uses the flag and not click_, which is cleared as soon as a drag takes the press over.
    return pressOnControl_ && (Input::GetMouseButton() || releasedThisFrame_);
}

void EventSystem::Forget(const Component* c) {
    if (!c) return;
    if (press_ == c) press_ = nullptr;
    if (click_ == c) click_ = nullptr;
    // Ends the drag without OnEndDrag, as its receiver is going away.
    if (drag_ == c) {
        drag_ = nullptr;
        dragging_ = false;
    }
}

void EventSystem::Reset() {
    press_ = click_ = drag_ = nullptr;
    pressCanvas_ = nullptr;
    dragging_ = false;
    pressOnUI_ = false;
    pressOnWorld_ = false;
    pressOnControl_ = false;
    releasedThisFrame_ = false;
}

void EventSystem::Fill(PointerEventData& e, glm::vec2 screen, const RaycastResult* hit) const {
    // During a press the pressed canvas is kept, so position, pressPosition and delta share one
    // space even when the pointer crosses another canvas.
    Canvas* canvas = pressCanvas_ ? pressCanvas_ : (hit ? hit->canvas : Canvas::Main());
    e.screenPosition = screen;
    e.canvas = canvas;
    e.position = canvas ? canvas->ScreenToCanvas(screen) : screen;
    e.pressPosition = pressCanvasPos_;
    e.delta = e.position - lastCanvasPos_;
    e.hit = hit ? hit->node : nullptr;
    e.dragging = dragging_;
}

void EventSystem::Process() {
    releasedThisFrame_ = false;
    // The flags outlive PointerUp and are cleared on the first idle frame, so the queries above
    // still answer during the release frame.
    if (!Input::GetMouseButton() && !Input::GetMouseButtonDown() && !Input::GetMouseButtonUp())
        pressOnUI_ = pressOnWorld_ = pressOnControl_ = false;
    const glm::vec2 pos = Input::pointerTopLeft();
    // The order down, move, up lets a press and release within one frame still make a full tap.
    if (Input::GetMouseButtonDown()) PointerDown(pos);
    if (Input::GetMouseButton() && !Input::GetMouseButtonDown()) PointerMove(pos);
    if (Input::GetMouseButtonUp()) PointerUp(pos);
    if (Input::wheelDelta() != 0) Scroll(pos, Input::wheelDelta());
}

void EventSystem::PointerDown(glm::vec2 screen) {
    // Drops whatever an unfinished press left behind. If nothing is hit, pressOnUI_ stays false
    // and the move and up steps do nothing.
    Reset();
    RaycastResult hit;
    if (!Raycast(screen, hit)) return;
    pressOnUI_ = true;
    pressOnWorld_ = hit.world;
    pressCanvas_ = hit.canvas;
    pressScreen_ = screen;
    pressCanvasPos_ = hit.canvasPosition;
    lastCanvasPos_ = hit.canvasPosition;
    PointerEventData e;
    Fill(e, screen, &hit);

    Component* down = FindHandler<IPointerDownHandler>(hit.node);
    click_ = FindHandler<IPointerClickHandler>(hit.node);
    pressOnControl_ = click_ != nullptr;
    // Without a down handler the click receiver stands in, so it can still get OnPointerUp.
    press_ = down ? down : click_;
    // Looked up separately from the press, so a button inside a scroll view takes the press while
    // the scroll view takes the drag.
    drag_ = FindHandler<IDragHandler>(hit.node);
    if (auto* h = dynamic_cast<IPointerDownHandler*>(down)) h->OnPointerDown(e);
    if (Component* init = FindHandler<IInitializePotentialDragHandler>(hit.node))
        if (auto* h = dynamic_cast<IInitializePotentialDragHandler*>(init))
            h->OnInitializePotentialDrag(e);
}

void EventSystem::PointerMove(glm::vec2 screen) {
    if (!pressOnUI_) return;
    // Applies only when a world-space panel has no live drag receiver; on a screen-space canvas
    // such a press keeps its click however far the pointer moves.
    if (pressOnWorld_ && !dragging_ && !Alive(drag_) && click_ &&
        glm::length(screen - pressScreen_) >= dragThreshold) {
        // The player is scrolling the scene, not tapping the panel.
        if (auto* b = dynamic_cast<Button*>(press_)) b->CancelPress();
        click_ = nullptr;
    }
    if (!Alive(drag_)) {
        drag_ = nullptr;
        return;
    }
    PointerEventData e;
    Fill(e, screen, nullptr);
    if (!dragging_) {
        if (glm::length(screen - pressScreen_) < dragThreshold) return;
        dragging_ = true;
        e.dragging = true;
        // The drag takes the press over: no click, and the button under it pops back up.
        if (auto* b = dynamic_cast<Button*>(press_)) b->CancelPress();
        click_ = nullptr;
        if (auto* h = dynamic_cast<IBeginDragHandler*>(drag_)) h->OnBeginDrag(e);
    }
    // Read from the member again: if OnBeginDrag led to Forget, drag_ is null, the cast gives null
    // and the call is skipped.
    if (auto* h = dynamic_cast<IDragHandler*>(drag_)) h->OnDrag(e);
    // Not reached below the threshold, so early movement is not lost: a press at canvas x 100, a
    // small step to 104 and then a drag start at 112 give a first delta of 12.
    lastCanvasPos_ = e.position;
}

void EventSystem::PointerUp(glm::vec2 screen) {
    releasedThisFrame_ = pressOnUI_;
    if (!pressOnUI_) return;
    // Delivers the last movement before the drag ends. It also starts a drag that crossed the
    // threshold only on the release frame, which would otherwise count as a click.
    if (dragging_ || (drag_ && Alive(drag_) && glm::length(screen - pressScreen_) >= dragThreshold))
        PointerMove(screen);
    RaycastResult hit;
    const bool over = Raycast(screen, hit);
    PointerEventData e;
    Fill(e, screen, over ? &hit : nullptr);
    if (Alive(press_))
        if (auto* h = dynamic_cast<IPointerUpHandler*>(press_)) h->OnPointerUp(e);
    // A click needs the release to resolve to the same receiver as the press: down on a button's
    // label and up on its icon counts, up on a neighbouring button does not.
    if (Alive(click_) && !dragging_ && over &&
        FindHandler<IPointerClickHandler>(hit.node) == click_)
        if (auto* h = dynamic_cast<IPointerClickHandler*>(click_)) h->OnPointerClick(e);
    if (dragging_ && Alive(drag_))
        if (auto* h = dynamic_cast<IEndDragHandler*>(drag_)) h->OnEndDrag(e);
    // The receivers go, but pressOnUI_ and pressOnControl_ stay for the queries made later in this
    // frame.
    press_ = click_ = drag_ = nullptr;
    dragging_ = false;
    pressCanvas_ = nullptr;
}

void EventSystem::Scroll(glm::vec2 screen, float wheel) {
    RaycastResult hit;
    if (!Raycast(screen, hit)) return;
    // The wheel goes to the nearest scroll handler under the pointer, whether or not a press is in
    // progress.
    Component* c = FindHandler<IScrollHandler>(hit.node);
    if (!c) return;
    PointerEventData e;
    Fill(e, screen, &hit);
    e.scrollDelta = {0, wheel};
    if (auto* h = dynamic_cast<IScrollHandler*>(c)) h->OnScroll(e);
}

}  // namespace engine
