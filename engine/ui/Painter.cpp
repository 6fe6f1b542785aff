/*
 * Draws antialiased shapes and text in software into one rectangle of an Image, with coordinates
 * counted from its top left corner and y growing downwards. Most shapes are given as a signed
 * distance in pixels, negative inside; Shade turns it into coverage per pixel, asks the Paint for
 * a colour and passes both to Blend, which clips and composites. Shadows and glyphs work out their
 * own coverage and go straight to Blend. Later calls paint over earlier ones, and BleedEdges
 * belongs after the drawing, as it spreads the colours present by then.
 */
#include "engine/ui/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Image.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextShaper.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// Folds the point into one quadrant around the centre and measures from the rectangle shrunk by r.
// For a box from 0 to 10 with r 2, the point (12, 5) gives q = (4, -3) and a distance of 4 - 2 =
// 2; the centre gives -3 - 2 = -5. r is limited to half the shorter side; min must not exceed max.
float SdRoundRect(glm::vec2 p, glm::vec2 min, glm::vec2 max, float r) {
    const glm::vec2 c = (min + max) * 0.5f;
    const glm::vec2 h = (max - min) * 0.5f;
    r = std::clamp(r, 0.0f, std::min(h.x, h.y));
    const glm::vec2 q = glm::abs(p - c) - (h - glm::vec2(r));
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Projects p onto the segment and holds the foot between the ends, which makes stroke ends round.
// A segment of zero length measures from a, avoiding a division by zero.
float SdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    const float t = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * t);
}

// The size is the distance to the nearest edge, the sign comes from the winding number. Any
// winding other than zero counts as inside, so the points may run either way round and overlapping
// parts stay filled.
float SdPolygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = 1e30f;
    int winding = 0;
    const size_t n = v.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        d = std::min(d, SdSegment(p, v[j], v[i]));
        const glm::vec2 a = v[j], b = v[i];
        const float cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        // An edge includes its lower y and excludes its higher one, so a corner level with p is
        // not counted for both edges that meet there.
        if (a.y <= p.y) {
            if (b.y > p.y && cross > 0) ++winding;
        } else if (b.y <= p.y && cross < 0) {
            --winding;
        }
    }
    return winding != 0 ? -d : d;
}

// Without points the minimum stays above the maximum, so callers check the number of points first.
void Bounds(const std::vector<glm::vec2>& pts, glm::vec2& mn, glm::vec2& mx) {
    mn = glm::vec2(1e30f);
    mx = glm::vec2(-1e30f);
    for (const glm::vec2& p : pts) {
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Paint Paint::Linear(glm::vec2 from, const glm::vec4& c0, glm::vec2 to, const glm::vec4& c1) {
    Paint p;
    p.kind = Kind::Linear;
    p.p0 = from;
    p.p1 = to;
    p.c0 = c0;
    p.c1 = c1;
    return p;
}

// A radius of zero or less becomes 1, because At divides by it.
Paint Paint::Radial(glm::vec2 centre, float radius, const glm::vec4& inner,
                    const glm::vec4& outer) {
    Paint p;
    p.kind = Kind::Radial;
    p.p0 = centre;
    p.radius = radius > 0 ? radius : 1;
    p.c0 = inner;
    p.c1 = outer;
    return p;
}

// Gradients hold their end colours beyond their range. From (0, 0) to (0, 100), a point at y 25
// has t 0.25: three quarters c0, one quarter c1. A linear gradient whose ends coincide gives c0
// everywhere.
glm::vec4 Paint::At(glm::vec2 p) const {
    switch (kind) {
        case Kind::Solid:
            return c0;
        case Kind::Linear: {
            const glm::vec2 d = p1 - p0;
            const float len2 = glm::dot(d, d);
            const float t = len2 > 0 ? std::clamp(glm::dot(p - p0, d) / len2, 0.0f, 1.0f) : 0.0f;
            return glm::mix(c0, c1, t);
        }
        case Kind::Radial:
            return glm::mix(c0, c1, std::clamp(glm::length(p - p0) / radius, 0.0f, 1.0f));
    }
    return c0;
}

// Drawing is clipped to width and height, not to the image's own size, so the rectangle must lie
// inside the image.
Painter::Painter(Image& image, int x, int y, int width, int height)
    : img_(image), x0_(x), y0_(y), w_(width), h_(height) {}

// Takes six or eight hex digits after an optional #. Six leave alpha at 1: "#ff8000" becomes (1,
// 0.502, 0, 1). On failure out is left untouched, which Hex relies on.
bool Painter::ParseColor(std::string_view hex, glm::vec4& out) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        v[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// Text that cannot be parsed keeps the magenta set here, so a wrong colour shows up on screen.
glm::vec4 Painter::Hex(std::string_view hex) {
    glm::vec4 c{1, 0, 1, 1};
    ParseColor(hex, c);
    return c;
}

// Source-over blending with straight, not premultiplied, alpha. White at alpha 0.5 over opaque
// black gives 0.5 * 255 + 0.5, stored as 128. On a fully transparent pixel the stored colour has
// no weight, so the new one goes in undiluted.
void Painter::Blend(int x, int y, const glm::vec4& c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t* px = img_.At(x0_ + x, y0_ + y);
    const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (sa <= 0) return;
    const float da = px[3] / 255.0f;
    const float oa = sa + da * (1 - sa);
    for (int k = 0; k < 3; ++k) {
        const float s = std::clamp(c[k], 0.0f, 1.0f);
        const float d = px[k] / 255.0f;
        const float o = oa > 0 ? (s * sa + d * da * (1 - sa)) / oa : 0;
        px[k] = static_cast<uint8_t>(o * 255.0f + 0.5f);
    }
    px[3] = static_cast<uint8_t>(oa * 255.0f + 0.5f);
}

// mn and mx must enclose the shape. The box grows by a pixel on each side because coverage reaches
// half a pixel past the edge, and is then clipped to the painter.
void Painter::Shade(glm::vec2 mn, glm::vec2 mx, const Sdf& sdf, const Paint& paint) {
    const int x0 = std::max(0, static_cast<int>(std::floor(mn.x - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(mn.y - 1)));
    const int x1 = std::min(w_, static_cast<int>(std::ceil(mx.x + 1)));
    const int y1 = std::min(h_, static_cast<int>(std::ceil(mx.y + 1)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            // Distance is taken at the pixel centre: an edge through the centre gives half
            // coverage, half a pixel inside gives full, half a pixel outside none. This needs a
            // distance measured in pixels.
            const float cov = std::clamp(0.5f - sdf(p), 0.0f, 1.0f);
            if (cov > 0) Blend(x, y, paint.At(p), cov);
        }
}

// Overwrites instead of blending, so it can also bring pixels back to transparent, which Blend
// cannot do.
void Painter::Clear(const glm::vec4& color) {
    const uint8_t c[4] = {static_cast<uint8_t>(std::clamp(color.r, 0.0f, 1.0f) * 255 + 0.5f),
                          static_cast<uint8_t>(std::clamp(color.g, 0.0f, 1.0f) * 255 + 0.5f),
                          static_cast<uint8_t>(std::clamp(color.b, 0.0f, 1.0f) * 255 + 0.5f),
                          static_cast<uint8_t>(std::clamp(color.a, 0.0f, 1.0f) * 255 + 0.5f)};
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) std::copy(c, c + 4, img_.At(x0_ + x, y0_ + y));
}

// Fractional edges are kept: away from the corners, a right edge at 10.25 gives pixel 10 a
// coverage of 0.25.
void Painter::FillRect(glm::vec2 mn, glm::vec2 mx, const Paint& paint) {
    FillRoundRect(mn, mx, 0, paint);
}

void Painter::FillRoundRect(glm::vec2 mn, glm::vec2 mx, float r, const Paint& paint) {
    Shade(
        mn, mx, [&](glm::vec2 p) { return SdRoundRect(p, mn, mx, r); }, paint);
}

// The stroke stays inside mn..mx: its centre line is inset by half the width, and the radius
// shrinks by as much so that the outer corner keeps r. With width 4 and r 10 the centre line has
// radius 8, the outer edge 10 and the inner 6.
void Painter::StrokeRoundRect(glm::vec2 mn, glm::vec2 mx, float r, float width,
                              const Paint& paint) {
    const float h = width * 0.5f;
    const glm::vec2 a = mn + glm::vec2(h), b = mx - glm::vec2(h);
    const float rr = std::max(0.0f, r - h);
    Shade(
        mn, mx, [&](glm::vec2 p) { return std::abs(SdRoundRect(p, a, b, rr)) - h; }, paint);
}

void Painter::DropShadow(glm::vec2 mn, glm::vec2 mx, float r, float blur, glm::vec2 offset,
                         const glm::vec4& color) {
    mn += offset;
    mx += offset;
    // Keeps the division below from being by zero; the smallest blur still softens the edge over
    // one pixel.
    blur = std::max(blur, 0.5f);
    const int x0 = std::max(0, static_cast<int>(std::floor(mn.x - blur - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(mn.y - blur - 1)));
    const int x1 = std::min(w_, static_cast<int>(std::ceil(mx.x + blur + 1)));
    const int y1 = std::min(h_, static_cast<int>(std::ceil(mx.y + blur + 1)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float d = SdRoundRect({x + 0.5f, y + 0.5f}, mn, mx, r);
            // Fades smoothly from full strength at blur inside the edge to nothing at blur
            // outside, with half at the edge itself. For blur 4 and d 2, t is 0.75, smoothed to
            // about 0.84, leaving 16% of the colour.
            float t = std::clamp((d + blur) / (2 * blur), 0.0f, 1.0f);
            t = t * t * (3 - 2 * t);
            if (t < 1) Blend(x, y, color, 1 - t);
        }
}

// Order matters: the shadow is also painted under the panel, so the fill must follow it, and the
// border lies within the panel's outline, over the fill. An offset without blur still casts a
// shadow.
void Painter::RoundPanel(glm::vec2 mn, glm::vec2 mx, float r, const Paint& fill, float border,
                         const glm::vec4& borderColor, float shadowBlur, glm::vec2 shadowOffset,
                         const glm::vec4& shadowColor) {
    if (shadowBlur > 0 || shadowOffset != glm::vec2(0))
        DropShadow(mn, mx, r, shadowBlur, shadowOffset, shadowColor);
    FillRoundRect(mn, mx, r, fill);
    if (border > 0) StrokeRoundRect(mn, mx, r, border, borderColor);
}

void Painter::FillCircle(glm::vec2 c, float r, const Paint& paint) {
    Shade(
        c - glm::vec2(r), c + glm::vec2(r), [&](glm::vec2 p) { return glm::length(p - c) - r; },
        paint);
}

// An approximation, exact only for a circle: the distance is found in unit-circle space and scaled
// by the smaller radius. For radii (20, 10) a point one pixel past the long end measures 0.5, so
// the edge is softer there. Both radii must be above zero.
void Painter::FillEllipse(glm::vec2 c, glm::vec2 radii, const Paint& paint) {
    const float m = std::min(radii.x, radii.y);
    Shade(
        c - radii, c + radii,
        [&](glm::vec2 p) { return (glm::length((p - c) / radii) - 1.0f) * m; }, paint);
}

// r is the middle of the band, so the ring reaches half its width beyond it: r 20 and width 4
// cover 18 to 22.
void Painter::Ring(glm::vec2 c, float r, float width, const Paint& paint) {
    const float h = width * 0.5f;
    Shade(
        c - glm::vec2(r + h), c + glm::vec2(r + h),
        [&](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - h; }, paint);
}

// Approximates the curve with one straight piece per 4 degrees or slightly more, and at least two:
// a sweep of 90 gives 22 pieces and 23 points. Angles start at +x and grow clockwise on screen; a
// negative sweep runs the other way.
void Painter::Arc(glm::vec2 c, float r, float width, float startDeg, float sweepDeg,
                  const Paint& paint) {
    const int steps = std::max(2, static_cast<int>(std::abs(sweepDeg) / 4.0f));
    std::vector<glm::vec2> pts;
    pts.reserve(steps + 1);
    for (int i = 0; i <= steps; ++i) {
        const float a = (startDeg + sweepDeg * i / steps) * kPi / 180.0f;
        pts.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    StrokePolyline(pts, width, paint, false);
}

// The last point joins the first by itself. Fewer than three points draw nothing.
void Painter::FillPolygon(const std::vector<glm::vec2>& pts, const Paint& paint) {
    if (pts.size() < 3) return;
    glm::vec2 mn, mx;
    Bounds(pts, mn, mx);
    Shade(
        mn, mx, [&](glm::vec2 p) { return SdPolygon(p, pts); }, paint);
}

// Measures each pixel against the nearest segment and blends it once, so joints of a translucent
// line do not darken. Corners and open ends come out round. Fewer than two points draw nothing.
void Painter::StrokePolyline(const std::vector<glm::vec2>& pts, float width, const Paint& paint,
                             bool closed) {
    if (pts.size() < 2) return;
    glm::vec2 mn, mx;
    Bounds(pts, mn, mx);
    const float h = width * 0.5f;
    // A closed line has one more segment, from the last point to the first, reached through the
    // modulo below: four points give four segments instead of three.
    const size_t segs = closed ? pts.size() : pts.size() - 1;
    Shade(
        mn - glm::vec2(h), mx + glm::vec2(h),
        [&](glm::vec2 p) {
            float d = 1e30f;
            for (size_t i = 0; i < segs; ++i)
                d = std::min(d, SdSegment(p, pts[i], pts[(i + 1) % pts.size()]));
            return d - h;
        },
        paint);
}

void Painter::Line(glm::vec2 a, glm::vec2 b, float width, const Paint& paint) {
    StrokePolyline({a, b}, width, paint);
}

// Alternates outer and inner corners at equal angles; five points make ten corners 36 degrees
// apart. The -90 turns the first tip upwards when rotationDeg is 0.
void Painter::FillStar(glm::vec2 c, float outer, float inner, int points, float rotationDeg,
                       const Paint& paint) {
    points = std::max(2, points);
    std::vector<glm::vec2> pts;
    pts.reserve(points * 2);
    for (int i = 0; i < points * 2; ++i) {
        const float a = (rotationDeg - 90.0f) * kPi / 180.0f + kPi * i / points;
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    FillPolygon(pts, paint);
}

void Painter::FillHeart(glm::vec2 c, float size, const Paint& paint) {
    // The classic parametric heart, 32 units wide, scaled to size and flipped for +y down.
    std::vector<glm::vec2> pts;
    const int n = 96;
    pts.reserve(n);
    // The curve is 32 units wide, so dividing by 34 leaves a small margin: the heart spans about
    // 94% of size.
    const float k = size / 34.0f;
    for (int i = 0; i < n; ++i) {
        const float t = 2 * kPi * i / n;
        const float s = std::sin(t);
        const float x = 16 * s * s * s;
        const float y =
            13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve runs from -17 to about 12 in y, so adding 2.5 centres it on c.
        pts.push_back(c + glm::vec2(x * k, -(y + 2.5f) * k));
    }
    FillPolygon(pts, paint);
}

// Lays the text out in the box without wrapping and copies glyph coverage from the atlas. The box
// only positions the text; clipping is to the painter's rectangle. Without a valid default font
// nothing is drawn, though drewText_ is already set.
void Painter::DrawText(std::string_view text, glm::vec2 mn, glm::vec2 mx, float fontSize,
                       const Paint& paint, TextAnchor align, float outlineWidth,
                       const glm::vec4& outlineColor) {
    drewText_ = true;
    Font* font = FontLibrary::Get().Default();
    if (!font || !font->valid()) return;
    ShapedText shaped;
    TextShaper::Shape(*font, text, shaped);
    TextLayoutSettings s;
    s.fontSize = fontSize;
    s.extents = mx - mn;
    s.alignment = align;
    s.wrap = false;
    TextLayoutResult layout;
    TextLayout::Layout(shaped, s, layout);
    // Uses the size the layout settled on, not the one asked for, rounded to whole pixels and at
    // least 1 for the atlas.
    const int px = std::max(1, static_cast<int>(std::lround(layout.fontSize)));
    const int outline = static_cast<int>(std::lround(outlineWidth));
    GlyphAtlas& atlas = GlyphAtlas::Get();
    // All outlines go down before any fill, otherwise a glyph's outline would cover part of its
    // neighbour. An outline that rounds to 0 skips the first pass.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        for (const PlacedGlyph& g : layout.glyphs) {
            const Glyph& gl = atlas.Find(g.face, g.gid, px, pass == 0 ? outline : 0);
            if (!gl.page) continue;
            const int ox = static_cast<int>(std::lround(mn.x + g.pen.x)) + gl.left;
            // The pen is on the baseline and top counts upwards from it, hence the subtraction
            // with y growing down.
            const int oy = static_cast<int>(std::lround(mn.y + g.pen.y)) - gl.top;
            for (int y = 0; y < gl.height; ++y)
                for (int x = 0; x < gl.width; ++x) {
                    const float cov = gl.page->At(gl.x + x, gl.y + y)[3] / 255.0f;
                    if (cov <= 0) continue;
                    // The paint is sampled in painter coordinates, so a gradient runs across the
                    // whole text instead of restarting in each glyph.
                    const glm::vec4 col =
                        pass == 0 ? outlineColor : paint.At({ox + x + 0.5f, oy + y + 0.5f});
                    Blend(ox + x, oy + y, col, cov);
                }
        }
    }
}

// Gives fully transparent pixels within two steps of the drawing the average colour of their
// filled neighbours, diagonals included. Alpha stays 0, so nothing becomes visible, but filtered
// sampling at the edge then mixes in a matching colour.
void Painter::BleedEdges() {
    std::vector<uint8_t> filled(static_cast<size_t>(w_) * h_, 0);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            filled[static_cast<size_t>(y) * w_ + x] = img_.At(x0_ + x, y0_ + y)[3] > 0;
    std::vector<size_t> fresh;
    for (int pass = 0; pass < 2; ++pass) {
        fresh.clear();
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                if (filled[static_cast<size_t>(y) * w_ + x]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                        if (filled[static_cast<size_t>(ny) * w_ + nx] != 1) continue;
                        const uint8_t* q = img_.At(x0_ + nx, y0_ + ny);
                        for (int k = 0; k < 3; ++k) sum[k] += q[k];
                        ++n;
                    }
                if (n == 0) continue;
                uint8_t* p = img_.At(x0_ + x, y0_ + y);
                for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(sum[k] / n);
                fresh.push_back(static_cast<size_t>(y) * w_ + x);
            }
        // New pixels count as filled only after the whole pass. Marking them at once would let the
        // scan drag colour far to the right and down.
        for (size_t i : fresh) filled[i] = 1;
    }
}

// Does not clip as Blend does: x and y must lie inside the painter's rectangle. Channels come back
// as 0 to 1.
glm::vec4 Painter::PixelAt(int x, int y) const {
    const uint8_t* p = img_.At(x0_ + x, y0_ + y);
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

}  // namespace engine
