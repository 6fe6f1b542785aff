#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

bool UIImage::MeshInputsChanged() {
    // The version catches a sprite repainted in place, where the pointer stays the same but the
    // texture coordinates move.
    Inputs now{sprite,        sprite ? sprite->version : 0,
               type,          fillMethod,
               fillOrigin,    fillAmount,
               fillClockwise, preserveAspect,
               fillCenter,    pixelsPerUnitMultiplier};
    if (now == last_) return false;
    last_ = now;
    return true;
}

void UIImage::SetNativeSize() {
    if (!sprite || !node() || !node()->rect()) return;
    RectTransform* rt = node()->rect();
    rt->SetSizeWithCurrentAnchors(0, sprite->size.x);
    rt->SetSizeWithCurrentAnchors(1, sprite->size.y);
}

// Texture coordinates of a point of the rect: the sprite spans the rect, its top row at the
// rect's top (pages store rows top-down).
glm::vec2 UIImage::UvAt(const Rect& r, glm::vec2 p) const {
    if (!sprite) return {0, 0};
    // An empty rect uses 0 instead of dividing by zero. Since v is flipped, a sprite with uvMin.y
    // 0.25 and uvMax.y 0.5 gives 0.5 at the rect's bottom and 0.25 at its top.
    const float u = r.width > 0 ? (p.x - r.x) / r.width : 0;
    const float v = r.height > 0 ? (p.y - r.y) / r.height : 0;
    return {sprite->uvMin.x + (sprite->uvMax.x - sprite->uvMin.x) * u,
            sprite->uvMax.y + (sprite->uvMin.y - sprite->uvMax.y) * v};
}

Rect UIImage::AspectFit(const Rect& r) const {
    if (!preserveAspect || !sprite || sprite->size.x <= 0 || sprite->size.y <= 0 || r.width <= 0 ||
        r.height <= 0)
        return r;
    const float aspect = sprite->size.x / sprite->size.y;
    Rect out = r;
    // A 200 x 100 sprite has aspect 2. In a 300 x 100 rect it becomes 200 wide, moved right by 50;
    // in a 100 x 100 rect it becomes 50 high, moved up by 25.
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        out.x = r.x + (r.width - out.width) * 0.5f;
    } else {
        out.height = r.width / aspect;
        out.y = r.y + (r.height - out.height) * 0.5f;
    }
    return out;
}

void UIImage::OnPopulateMesh(UIMesh& m, const Rect& rect, float) {
    m.UseTexture(texture());
    // A sliced image without a sprite or borders falls through to the simple quad.
    if (type == Type::Sliced && sprite && sprite->border != glm::vec4(0)) {
        Sliced(m, rect);
    } else if (type == Type::Filled) {
        Filled(m, AspectFit(rect));
    } else {
        Simple(m, AspectFit(rect));
    }
}

void UIImage::Simple(UIMesh& m, Rect r) const {
    const glm::vec2 p0{r.x, r.y}, p1{r.x + r.width, r.y + r.height};
    m.AddQuad(p0, p1, UvAt(r, p0), UvAt(r, p1));
}

glm::vec4 UIImage::SlicedBorders(const Rect& r) const {
    const float k = pixelsPerUnitMultiplier > 0 ? 1.0f / pixelsPerUnitMultiplier : 1.0f;
    glm::vec4 b = sprite->border * k;  // left, bottom, right, top in rect units
    // Borders wider than the rect shrink together so the corners still meet.
    if (b.x + b.z > r.width && b.x + b.z > 0) {
        const float s = r.width / (b.x + b.z);
        b.x *= s;
        b.z *= s;
    }
    if (b.y + b.w > r.height && b.y + b.w > 0) {
        const float s = r.height / (b.y + b.w);
        b.y *= s;
        b.w *= s;
    }
    return b;
}

Rect UIImage::OccludedRect(const Rect& r) const {
    const Rect none{r.x, r.y, 0, 0};
    if (!occludesScene || !sprite || color.a < 0.999f) return none;
    glm::vec4 b(0.0f);  // the opaque part: the whole rect, or a sliced image's middle cell
    glm::vec2 texels = sprite->size;
    if (type == Type::Sliced && fillCenter) {
        b = SlicedBorders(r);
        texels -= glm::vec2(sprite->border.x + sprite->border.z, sprite->border.y + sprite->border.w);
    } else if (type != Type::Simple || preserveAspect) {
        return none;
    }
    // Less one sprite texel all round, stretched as drawn: the texels at a cell's edge blend
    // into their neighbours.
    const glm::vec2 size(r.width - b.x - b.z, r.height - b.y - b.w);
    const glm::vec2 texel = size / glm::max(texels, glm::vec2(1.0f));
    return Rect{r.x + b.x + texel.x, r.y + b.y + texel.y, std::max(0.0f, size.x - 2 * texel.x),
                std::max(0.0f, size.y - 2 * texel.y)};
}

void UIImage::Sliced(UIMesh& m, const Rect& r) const {
    const glm::vec4 b = SlicedBorders(r);
    const glm::vec2 uvSize = sprite->uvMax - sprite->uvMin;
    const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
    const float us[4] = {
        sprite->uvMin.x, sprite->uvMin.x + uvSize.x * sprite->border.x / sprite->size.x,
        sprite->uvMax.x - uvSize.x * sprite->border.z / sprite->size.x, sprite->uvMax.x};
    // v runs downwards in the page: the rect's bottom is the sprite's last row.
    const float vs[4] = {
        sprite->uvMax.y, sprite->uvMax.y - uvSize.y * sprite->border.y / sprite->size.y,
        sprite->uvMin.y + uvSize.y * sprite->border.w / sprite->size.y, sprite->uvMin.y};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            m.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]},
                      {us[x + 1], vs[y + 1]});
        }
}

void UIImage::Filled(UIMesh& m, Rect r) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    // Texture coordinates are measured against this uncut rect. At width 200, amount 0.25 and
    // origin 1, the quad spans x 150 to 200 and shows u from 0.75 to 1 of the sprite.
    const Rect full = r;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        glm::vec2 p0{r.x, r.y}, p1{r.x + r.width, r.y + r.height};
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        const float len = (p1[axis] - p0[axis]) * amount;
        if (fillOrigin == 1) {
            p0[axis] = p1[axis] - len;
        } else {
            p1[axis] = p0[axis] + len;
        }
        m.AddQuad(p0, p1, UvAt(full, p0), UvAt(full, p1));
        return;
    }
    // Radial: a fan from the centre over the swept angle. Between two consecutive angles of
    // interest (start, end, the rect's corners) the rect's edge is straight, so each fan
    // triangle is exact.
    const glm::vec2 c = r.center();
    const glm::vec2 h{r.width * 0.5f, r.height * 0.5f};
    if (h.x <= 0 || h.y <= 0) return;
    // Angles run counterclockwise from the right with y up, so a clockwise fill has direction -1.
    const float originAngles[4] = {-kTwoPi / 4, 0, kTwoPi / 4,
                                   kTwoPi / 2};  // bottom, right, top, left
    const float start = originAngles[std::clamp(fillOrigin, 0, 3)];
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * kTwoPi;
    // Follows a ray from the centre to the nearer of the side and the top or bottom edge. With
    // half size (50, 25) at 45 degrees the distances are about 70.7 and 35.4, so it stops at (25,
    // 25) from the centre. The large fallback stands in for an edge the ray runs parallel to.
    const auto edgePoint = [&](float a) {
        const glm::vec2 d{std::cos(a), std::sin(a)};
        const float tx = std::abs(d.x) > 1e-6f ? h.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? h.y / std::abs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    // At most six entries are used: the start, four corners and the end.
    float cuts[8];
    int n = 0;
    cuts[n++] = 0;
    const float cornerAngles[4] = {std::atan2(h.y, h.x), std::atan2(h.y, -h.x),
                                   std::atan2(-h.y, -h.x), std::atan2(-h.y, h.x)};
    for (float ca : cornerAngles) {
        // Distance from the start along the sweep direction, in [0, 2pi).
        float t = (ca - start) * dir;
        t = std::fmod(t, kTwoPi);
        if (t < 0) t += kTwoPi;
        // Corners at the very start or end are dropped, as they would add triangles without area.
        // A quarter fill of that square keeps only the 45 degree corner: cuts 0, 45 and 90, two
        // triangles.
        if (t > 1e-5f && t < sweep - 1e-5f) cuts[n++] = t;
    }
    cuts[n++] = sweep;
    // Wrapping leaves the corners out of sweep order, and unsorted cuts would make triangles that
    // overlap or cut across a corner.
    for (int i = 1; i < n; ++i)  // a handful of values: insertion sort
        for (int k = i; k > 0 && cuts[k - 1] > cuts[k]; --k) std::swap(cuts[k - 1], cuts[k]);
    for (int i = 0; i + 1 < n; ++i) {
        const glm::vec2 a = edgePoint(start + dir * cuts[i]);
        const glm::vec2 b = edgePoint(start + dir * cuts[i + 1]);
        m.AddTriangle(c, a, b, UvAt(full, c), UvAt(full, a), UvAt(full, b));
    }
}

}  // namespace engine
