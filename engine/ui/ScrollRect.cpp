/*
 * Moves a content rectangle inside a view in answer to drags, wheel steps and a per-frame tick.
 * These compute a wanted anchored position, use CalculateOffset to find how far it passes the
 * limits, and hand the result to SetContentPosition, which holds a locked axis still and tells the
 * listeners. During a drag OnDrag places the content while Tick only measures its speed; after
 * release Tick uses that velocity to coast or spring back. Limits are measured in the view's local
 * space.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Shrinks an overshoot so that it grows ever more slowly and stays below viewSize, keeping its
// sign: 100 past the end of a 1000 high view becomes about 52.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring on one axis (the classic SmoothDamp).
float SmoothDamp1(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x). It stays between 0 and 1 however large dt is, so a long frame cannot
    // make the spring explode.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Passing the target, or starting on it, snaps to it with zero speed, so the spring does not
    // swing back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::view() const {
    return viewport ? viewport : (node() ? node()->rect() : nullptr);
}

void ScrollRect::Bounds(glm::vec2& viewMin, glm::vec2& viewMax, glm::vec2& contentMin,
                        glm::vec2& contentMax) const {
    RectTransform* v = view();
    const Rect vr = v ? v->rect() : Rect{};
    viewMin = {vr.x, vr.y};
    viewMax = {vr.x + vr.width, vr.y + vr.height};
    // Without content or view, the content counts as exactly filling the view, so offsets and
    // scroll ranges come out as zero.
    if (!content || !v) {
        contentMin = viewMin;
        contentMax = viewMax;
        return;
    }
    // The content's rect in the view's space: through the world transforms, so the content
    // may sit deeper than a direct child.
    const Rect cr = content->rect();
    const glm::mat4 m = v->node()->worldToLocal() * content->node()->localToWorld();
    const glm::vec3 a = m * glm::vec4(cr.x, cr.y, 0, 1);
    const glm::vec3 b = m * glm::vec4(cr.x + cr.width, cr.y + cr.height, 0, 1);
    // A negative scale swaps the corners, so they are sorted again. Two corners are enough only
    // while the content is not tilted against the view.
    contentMin = glm::min(glm::vec2(a), glm::vec2(b));
    contentMax = glm::max(glm::vec2(a), glm::vec2(b));
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset{0};
    if (movementType == MovementType::Unrestricted) return offset;
    glm::vec2 vMin, vMax, cMin, cMax;
    Bounds(vMin, vMax, cMin, cMax);
    cMin += delta;
    cMax += delta;
    const glm::vec2 pivot = content ? content->pivot : glm::vec2(0.5f);
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        // Content smaller than the view: it rests where its pivot puts it.
        const float extra = (vMax[axis] - vMin[axis]) - (cMax[axis] - cMin[axis]);
        // The content is treated as padded to the view's size. With pivot 1, content 400 high in a
        // 1000 high view gets all 600 below it, so its top must meet the view's top.
        if (extra > 0) {
            cMin[axis] -= extra * pivot[axis];
            cMax[axis] += extra * (1 - pivot[axis]);
        }
        if (cMax[axis] < vMax[axis]) {
            offset[axis] = vMax[axis] - cMax[axis];
        } else if (cMin[axis] > vMin[axis]) {
            offset[axis] = vMin[axis] - cMin[axis];
        }
    }
    return offset;
}

float ScrollRect::scrollOffsetY() const {
    glm::vec2 vMin, vMax, cMin, cMax;
    Bounds(vMin, vMax, cMin, cMax);
    return cMax.y - vMax.y;
}

// Not clamped: content pulled past an end gives a value outside 0 to 1. With no range to divide
// by, the result is just 1 or 0.
float ScrollRect::verticalNormalizedPosition() const {
    glm::vec2 vMin, vMax, cMin, cMax;
    Bounds(vMin, vMax, cMin, cMax);
    const float range = (cMax.y - cMin.y) - (vMax.y - vMin.y);
    if (range <= 0) return vMin.y > cMin.y ? 1.0f : 0.0f;
    return (vMin.y - cMin.y) / range;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    if (!content) return;
    glm::vec2 vMin, vMax, cMin, cMax;
    Bounds(vMin, vMax, cMin, cMax);
    const float range = (cMax.y - cMin.y) - (vMax.y - vMin.y);
    if (range <= 0) return;
    // With a range of 2000, a value of 0.25 puts the content's bottom 500 below the view's, and 1
    // brings the tops level.
    const float wantMin = vMin.y - std::clamp(value, 0.0f, 1.0f) * range;
    glm::vec2 p = content->anchoredPosition();
    p.y += wantMin - cMin.y;
    SetContentPosition(p);
    StopMovement();
}

float ScrollRect::horizontalNormalizedPosition() const {
    glm::vec2 vMin, vMax, cMin, cMax;
    Bounds(vMin, vMax, cMin, cMax);
    const float range = (cMax.x - cMin.x) - (vMax.x - vMin.x);
    if (range <= 0) return vMin.x > cMin.x ? 1.0f : 0.0f;
    return (vMin.x - cMin.x) / range;
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    if (!content) return;
    glm::vec2 vMin, vMax, cMin, cMax;
    Bounds(vMin, vMax, cMin, cMax);
    const float range = (cMax.x - cMin.x) - (vMax.x - vMin.x);
    if (range <= 0) return;
    glm::vec2 p = content->anchoredPosition();
    p.x += (vMin.x - std::clamp(value, 0.0f, 1.0f) * range) - cMin.x;
    SetContentPosition(p);
    StopMovement();
}

int ScrollRect::AddValueChangedListener(ValueChanged fn) {
    // Ids start at 1 and are not reused, so 0 can stand for no listener.
    listeners_.emplace_back(nextListener_, std::move(fn));
    return nextListener_++;
}

void ScrollRect::RemoveValueChangedListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void ScrollRect::Notify() {
    if (!content) return;
    const glm::vec2 p = content->anchoredPosition();
    if (p == lastNotified_) return;
    // Stored before the calls, so a listener that leads back here without moving the content
    // starts no second round.
    lastNotified_ = p;
    if (listeners_.empty()) return;
    const glm::vec2 norm{horizontalNormalizedPosition(), verticalNormalizedPosition()};
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i].second(norm);
}

void ScrollRect::SetContentPosition(glm::vec2 p) {
    if (!content) return;
    glm::vec2 cur = content->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p == cur) return;
    content->SetAnchoredPosition(p);
    Notify();
}

glm::vec2 ScrollRect::LocalPointer(const PointerEventData& e) const {
    RectTransform* v = view();
    if (!v) return e.position;
    // Canvas pixels into the view's local space (the canvas's root maps pixels to world).
    Canvas* canvas = e.canvas ? e.canvas : Canvas::Main();
    if (!canvas) return e.position;
    const glm::vec3 world = canvas->CanvasToWorld(e.position);
    return glm::vec2(v->node()->InverseTransformPoint(world));
}

// A press stops coasting, but elastic content past its end keeps springing back until the drag
// begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity = glm::vec2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content) return;
    dragging_ = true;
    // Both start points are kept so that OnDrag works from the whole drag, not the last step; what
    // the limits hold back does not add up.
    pointerStart_ = LocalPointer(e);
    contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    const glm::vec2 delta = LocalPointer(e) - pointerStart_;
    glm::vec2 pos = contentStart_ + delta;
    const glm::vec2 offset = CalculateOffset(pos - content->anchoredPosition());
    // The full correction puts the content at its end, then elastic mode gives part of it back: a
    // pull of 100 past the end of a 1000 high view shows as about 52.
    pos += offset;
    if (movementType == MovementType::Elastic) {
        glm::vec2 vMin, vMax, cMin, cMax;
        Bounds(vMin, vMax, cMin, cMax);
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) pos[axis] -= RubberDelta(offset[axis], vMax[axis] - vMin[axis]);
    }
    SetContentPosition(pos);
}

// The velocity stays as Tick measured it, ready for coasting.
void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content) return;
    glm::vec2 delta = e.scrollDelta;
    if (vertical && !horizontal && std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    // Wheel away from the user shows what is above: the content moves down.
    glm::vec2 pos = content->anchoredPosition();
    pos.y -= delta.y * scrollSensitivity;
    pos.x += horizontal && !vertical ? delta.y * scrollSensitivity : 0;
    // Elastic mode gets the full correction here too, so the wheel stops at the ends without
    // stretching.
    pos += CalculateOffset(pos - content->anchoredPosition());
    StopMovement();
    SetContentPosition(pos);
}

void ScrollRect::LateUpdate() {
    Tick(Time::unscaledDeltaTime());
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = glm::vec2(0);
    UIBehaviour::OnDisable();
}

void ScrollRect::Tick(float dt) {
    if (!content || dt <= 0) return;
    const glm::vec2 offset = CalculateOffset(glm::vec2(0));
    glm::vec2 pos = content->anchoredPosition();
    if (!dragging_ && (offset != glm::vec2(0) || velocity != glm::vec2(0))) {
        for (int axis = 0; axis < 2; ++axis) {
            if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) {
                velocity[axis] = 0;
                continue;
            }
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity[axis];
                pos[axis] = SmoothDamp1(pos[axis], pos[axis] + offset[axis], speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                velocity[axis] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of the frame rate: 1000 falls
                // to 135 after one second at the default rate. Decay alone would not reach zero,
                // hence the cut-off below 1.
                velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[axis]) < 1) velocity[axis] = 0;
                pos[axis] += velocity[axis] * dt;
            } else {
                velocity[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            pos += CalculateOffset(pos - content->anchoredPosition());
        SetContentPosition(pos);
    }
    if (dragging_ && inertia) {
        const glm::vec2 now = content->anchoredPosition();
        const glm::vec2 v = (now - prevPosition_) / dt;
        // At 60 frames per second a sixth of the new speed is blended in, so one jerky frame
        // hardly changes the release speed.
        velocity = glm::mix(velocity, v, std::min(1.0f, dt * 10));
    }
    prevPosition_ = content->anchoredPosition();
    // Catches content moved directly through SetAnchoredPosition, which does not notify.
    Notify();
}

}  // namespace engine
