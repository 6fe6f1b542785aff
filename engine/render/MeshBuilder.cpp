/*
 * Generates vertices and triangles for parametric shapes and collects them in one buffer until
 * Build copies them into a Mesh. A shape first sets its local height range, then emits points
 * through Vertex, which picks the colour and applies the current transform, and joins the returned
 * indices with Tri or Quad. Those orient each triangle by its vertex normals, so shapes must
 * supply outward normals but need not care about winding. Colour and transform are state that
 * affects later shapes only, so set them before the shape. The static outline functions produce
 * polygons in the form Extrude takes.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Profile and outline corners sharper than this keep separate normals on each side.
const float kCreaseCos = std::cos(40.0f * kPi / 180.0f);

// Scaling the rotation's columns makes the scale act first, along the object's own axes, followed
// by the rotation and then the translation.
glm::mat4 Trs(const glm::vec3& p, const glm::vec3& euler, const glm::vec3& s) {
    glm::mat4 m = glm::mat4_cast(EulerToQuat(euler));
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(p, 1.0f);
    return m;
}

// Shoelace sum over the edges, with the last point joined to the first. The result is positive for
// a counter-clockwise outline and negative for a clockwise one, which is how Extrude detects the
// direction.
float SignedArea(const std::vector<glm::vec2>& poly) {
    float a = 0;
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
        const glm::vec2& p = poly[i];
        const glm::vec2& q = poly[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

// Positive when b points to the left of a, that is, when turning from a to b is counter-clockwise.
float Cross2(const glm::vec2& a, const glm::vec2& b) {
    return a.x * b.y - a.y * b.x;
}

// Expects a, b, c counter-clockwise. Points exactly on an edge count as inside, so an ear that
// touches another vertex is rejected.
bool InTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    const float d1 = Cross2(b - a, p - a), d2 = Cross2(c - b, p - b), d3 = Cross2(a - c, p - c);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Ear clipping of a simple counter-clockwise polygon into index triples.
std::vector<uint32_t> Triangulate(const std::vector<glm::vec2>& poly) {
    std::vector<uint32_t> out;
    std::vector<uint32_t> idx(poly.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<uint32_t>(i);
    size_t guard = 0;
    // Each pass cuts one ear and starts again on the smaller polygon, or leaves the loop. A
    // pentagon loses two ears here, and the fan after the loop adds the last triangle: three in
    // all, n - 2.
    while (idx.size() > 3 && guard++ < poly.size() * poly.size()) {
        bool clipped = false;
        const size_t n = idx.size();
        for (size_t i = 0; i < n; ++i) {
            const uint32_t ia = idx[(i + n - 1) % n], ib = idx[i], ic = idx[(i + 1) % n];
            const glm::vec2 &a = poly[ia], &b = poly[ib], &c = poly[ic];
            // Only a left turn at b can be an ear; a straight corner would give a triangle without
            // area.
            if (Cross2(b - a, c - b) <= 1e-12f) continue;  // reflex or flat
            bool inside = false;
            for (size_t j = 0; j < n && !inside; ++j) {
                const uint32_t k = idx[j];
                if (k == ia || k == ib || k == ic) continue;
                // A vertex at the same position as a corner would count as inside because the test
                // includes edges, and could block a valid ear.
                if (poly[k] == a || poly[k] == b || poly[k] == c) continue;
                inside = InTriangle(poly[k], a, b, c);
            }
            if (inside) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple (or numerically stuck): fan the rest below
    }
    // Emits the final triangle in the normal case, when three indices remain. Fewer than three
    // points give no triangles.
    for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
    return out;
}

}  // namespace

MeshBuilder::MeshBuilder() = default;

MeshBuilder& MeshBuilder::SetColor(const glm::vec4& color) {
    mode_ = ColorMode::Solid;
    color_ = color;
    return *this;
}

MeshBuilder& MeshBuilder::SetGradient(const glm::vec4& bottom, const glm::vec4& top) {
    mode_ = ColorMode::Gradient;
    color_ = bottom;
    top_ = top;
    return *this;
}

MeshBuilder& MeshBuilder::SetColorFunction(ColorFunction fn) {
    // An empty function falls back to the solid colour, so Vertex never calls an empty one. The
    // test has to come before the move.
    mode_ = fn ? ColorMode::Function : ColorMode::Solid;
    fn_ = std::move(fn);
    return *this;
}

void MeshBuilder::SetMatrix(const glm::mat4& m) {
    transform_ = m;
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: with scale
    // (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), later normalized. The 3x3 part must be
    // invertible, so no axis may be scaled to zero.
    normalMatrix_ = glm::transpose(glm::inverse(glm::mat3(m)));
}

// Replaces the current transform without touching the stack, so a later PopTransform still returns
// to what was saved.
MeshBuilder& MeshBuilder::SetTransform(const glm::mat4& m) {
    SetMatrix(m);
    return *this;
}

MeshBuilder& MeshBuilder::SetTransform(const glm::vec3& position, const glm::vec3& eulerDegrees,
                                       const glm::vec3& scale) {
    SetMatrix(Trs(position, eulerDegrees, scale));
    return *this;
}

MeshBuilder& MeshBuilder::ResetTransform() {
    // Saved transforms go as well; a PopTransform after a reset does nothing.
    stack_.clear();
    SetMatrix(glm::mat4(1.0f));
    return *this;
}

MeshBuilder& MeshBuilder::PushTransform(const glm::mat4& m) {
    stack_.push_back(transform_);
    // The new matrix acts first and the enclosing one after it, so m is given in the parent's
    // space. Nested pushes build a hierarchy.
    SetMatrix(transform_ * m);
    return *this;
}

MeshBuilder& MeshBuilder::PushTransform(const glm::vec3& position, const glm::vec3& eulerDegrees,
                                        const glm::vec3& scale) {
    return PushTransform(Trs(position, eulerDegrees, scale));
}

MeshBuilder& MeshBuilder::PopTransform() {
    // A pop without a matching push leaves the current transform as it is.
    if (stack_.empty()) return *this;
    SetMatrix(stack_.back());
    stack_.pop_back();
    return *this;
}

void MeshBuilder::BeginShape(float yMin, float yMax) {
    shapeYMin_ = yMin;
    // A flat shape gets a range of one unit so the gradient never divides by zero. Plane passes 0
    // and 0, which makes its vertices take the bottom colour.
    shapeYMax_ = yMax > yMin ? yMax : yMin + 1.0f;
}

uint32_t MeshBuilder::Vertex(const glm::vec3& pos, const glm::vec3& normal) {
    glm::vec4 c = color_;
    if (mode_ == ColorMode::Gradient) {
        // Uses the height before the transform, so the gradient follows the shape when it is
        // rotated or moved. In a box 2 high, y runs from -1 to 1 and y = 0.5 gives t = 0.75.
        const float t = std::clamp((pos.y - shapeYMin_) / (shapeYMax_ - shapeYMin_), 0.0f, 1.0f);
        c = glm::mix(color_, top_, t);
    } else if (mode_ == ColorMode::Function) {
        c = fn_(pos, normal);
    }
    return VertexColored(pos, normal, PackColor(c));
}

// Stores the vertex already transformed, so changing the transform later does not move it. The
// returned index counts from the start of the whole buffer, not of the shape.
uint32_t MeshBuilder::VertexColored(const glm::vec3& pos, const glm::vec3& normal, uint32_t color) {
    MeshVertex v;
    v.position = glm::vec3(transform_ * glm::vec4(pos, 1.0f));
    const glm::vec3 n = normalMatrix_ * normal;
    const float len = glm::length(n);
    // A normal that collapses to nothing becomes straight up instead of dividing by zero.
    v.normal = len > 1e-20f ? n / len : glm::vec3(0, 1, 0);
    v.color = color;
    vertices_.push_back(v);
    return static_cast<uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::Tri(uint32_t a, uint32_t b, uint32_t c) {
    const glm::vec3& pa = vertices_[a].position;
    const glm::vec3& pb = vertices_[b].position;
    const glm::vec3& pc = vertices_[c].position;
    const glm::vec3 g = glm::cross(pb - pa, pc - pa);
    const float scale = glm::dot(pb - pa, pb - pa) + glm::dot(pc - pa, pc - pa);
    // Both sides grow with the fourth power of the edge length, so the test measures the
    // triangle's proportions and treats tiny and huge shapes alike.
    if (glm::dot(g, g) <= 1e-12f * scale * scale) return;  // degenerate (poles, zero radius)
    // Every shape hands its vertices with outward normals; the winding follows them, which
    // keeps the faces right under mirroring transforms too.
    const glm::vec3 n = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
    // A cross product pointing against the summed normals means the winding is inward; swapping
    // two corners turns the face round.
    if (glm::dot(g, n) < 0) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
}

// The corners must follow the perimeter in order, as the quad is split along a-c. When two
// neighbouring corners coincide, Tri drops the empty half and the other remains.
void MeshBuilder::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
}

// Fans triangles from the centre to the ring, joining the last point to the first, so the ring
// must not repeat its first point. The rim gets new vertices with the flat normal, because sharing
// those of the wall would round off the edge.
void MeshBuilder::Disc(const std::vector<glm::vec3>& ring, const glm::vec3& center,
                       const glm::vec3& normal) {
    const uint32_t mid = Vertex(center, normal);
    std::vector<uint32_t> r(ring.size());
    for (size_t i = 0; i < ring.size(); ++i) r[i] = Vertex(ring[i], normal);
    for (size_t i = 0; i < ring.size(); ++i) Tri(mid, r[i], r[(i + 1) % ring.size()]);
}

MeshBuilder& MeshBuilder::Box(const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    BeginShape(-h.y, h.y);
    for (int axis = 0; axis < 3; ++axis) {
        // The two axes that span the face, taken in cyclic order: for axis 1 (y) they are 2 (z)
        // and 0 (x). Each face has its own four vertices, 24 in all, to keep the edges hard.
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = side;
            uint32_t q[4];
            const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int k = 0; k < 4; ++k) {
                glm::vec3 p;
                p[axis] = side * h[axis];
                p[u] = corner[k][0] * h[u];
                p[v] = corner[k][1] * h[v];
                q[k] = Vertex(p, n);
            }
            Quad(q[0], q[1], q[2], q[3]);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::RoundedBox(const glm::vec3& size, float radius, int segments) {
    const glm::vec3 h = size * 0.5f;
    // The rounding cannot exceed half the shortest side; at that limit a cube becomes a sphere. A
    // radius near zero goes to the plain box, which needs far fewer vertices.
    const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    if (r <= 1e-6f) return Box(size);
    BeginShape(-h.y, h.y);
    // Grid coordinates per axis: each face covers half of every rounded edge, with points
    // spaced by equal angles once projected onto the rounding.
    const int s = std::max(1, segments / 2);
    // For size 2, radius 0.5 and 4 segments, s is 2 and flat is 0.5, giving -1, -0.707, -0.5, 0.5,
    // 0.707, 1 on each axis. The gap between -0.5 and 0.5 is the flat strip.
    std::vector<float> coords[3];
    for (int a = 0; a < 3; ++a) {
        const float flat = h[a] - r;
        for (int i = 0; i <= s; ++i) {
            const float psi = (kPi / 4) * (1.0f - static_cast<float>(i) / s);
            coords[a].push_back(-flat - r * std::tan(psi));
        }
        for (int i = 0; i <= s; ++i) {
            const float psi = (kPi / 4) * (static_cast<float>(i) / s);
            const float c = flat + r * std::tan(psi);
            // Without a flat strip -flat and flat are the same coordinate, and a second copy would
            // add a row of empty quads.
            if (i == 0 && flat <= 1e-6f) continue;  // no flat strip: the halves meet
            coords[a].push_back(c);
        }
    }
    const glm::vec3 inner = h - glm::vec3(r);
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float side : {-1.0f, 1.0f}) {
            const size_t nu = coords[u].size(), nv = coords[v].size();
            const uint32_t base = static_cast<uint32_t>(vertices_.size());
            for (size_t j = 0; j < nv; ++j)
                for (size_t i = 0; i < nu; ++i) {
                    glm::vec3 p;
                    p[axis] = side * h[axis];
                    p[u] = coords[u][i];
                    p[v] = coords[v][j];
                    // The nearest point of the inner box, which is the full box shrunk by the
                    // radius. The direction from there to the grid point is the normal, and moving
                    // r along it lands on the flat face, rounded edge or corner as needed.
                    // Neighbouring faces compute equal positions and normals along their common
                    // border, so no seam shows.
                    const glm::vec3 core = glm::clamp(p, -inner, inner);
                    glm::vec3 d = p - core;
                    glm::vec3 n(0.0f);
                    n[axis] = side;
                    const float len = glm::length(d);
                    if (len > 1e-7f) n = d / len;
                    Vertex(core + n * r, n);
                }
            for (size_t j = 0; j + 1 < nv; ++j)
                for (size_t i = 0; i + 1 < nu; ++i) {
                    // Vertices were added row by row, nu to a row, so a + nu is the point directly
                    // above a in the v direction.
                    const uint32_t a = base + static_cast<uint32_t>(j * nu + i);
                    Quad(a, a + 1, a + 1 + static_cast<uint32_t>(nu),
                         a + static_cast<uint32_t>(nu));
                }
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::Plane(const glm::vec2& size) {
    const glm::vec2 h = size * 0.5f;
    BeginShape(0, 0);
    const glm::vec3 n(0, 1, 0);
    // C++ does not fix the order in which these Vertex calls run. That is harmless, because each
    // argument carries the index of its own corner.
    Quad(Vertex({-h.x, 0, -h.y}, n), Vertex({h.x, 0, -h.y}, n), Vertex({h.x, 0, h.y}, n),
         Vertex({-h.x, 0, h.y}, n));
    return *this;
}

MeshBuilder& MeshBuilder::Cylinder(float radius, float height, int segments, bool capped) {
    // Equal radii make the wall normal horizontal and give both ends a cap.
    return Cone(radius, height, segments, radius, capped);
}

MeshBuilder& MeshBuilder::Cone(float radius, float height, int segments, float topRadius,
                               bool capped) {
    segments = std::max(3, segments);
    const float hy = height * 0.5f;
    BeginShape(-hy, hy);
    // Side normal in the (radial, y) plane, perpendicular to the slanted wall.
    const glm::vec2 slope = glm::normalize(glm::vec2(height, radius - topRadius));
    const bool apex = topRadius <= 1e-6f;
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    // The loop includes the closing angle, so the last column repeats the first and the wedges
    // need no wrap-around. Each column adds its bottom vertex and then its top one; the index
    // arithmetic below relies on that pairing.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * kPi * i / segments;
        const glm::vec3 dir(std::cos(a), 0, std::sin(a));
        const glm::vec3 n = dir * slope.x + glm::vec3(0, slope.y, 0);
        Vertex(dir * radius + glm::vec3(0, -hy, 0), n);
        if (apex) {
            // One tip vertex per wedge, with the wedge's middle normal: no pinched shading.
            const float am = 2 * kPi * (i + 0.5f) / segments;
            const glm::vec3 dm(std::cos(am), 0, std::sin(am));
            Vertex({0, hy, 0}, dm * slope.x + glm::vec3(0, slope.y, 0));
        } else {
            Vertex(dir * topRadius + glm::vec3(0, hy, 0), n);
        }
    }
    for (int i = 0; i < segments; ++i) {
        const uint32_t b0 = base + 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        // Wedge i uses the tip from column i, whose normal points through the middle of that
        // wedge.
        if (apex)
            Tri(b0, b1, t0);
        else
            Quad(b0, b1, t1, t0);
    }
    if (capped) {
        std::vector<glm::vec3> ring(segments);
        for (int i = 0; i < segments; ++i) {
            const float a = 2 * kPi * i / segments;
            ring[i] = {std::cos(a) * radius, -hy, std::sin(a) * radius};
        }
        Disc(ring, {0, -hy, 0}, {0, -1, 0});
        // A pointed top has no area to cover, so only the base gets a disc.
        if (!apex) {
            for (int i = 0; i < segments; ++i) {
                const float a = 2 * kPi * i / segments;
                ring[i] = {std::cos(a) * topRadius, hy, std::sin(a) * topRadius};
            }
            Disc(ring, {0, hy, 0}, {0, 1, 0});
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::Sphere(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    // With at least two rings the bottom and top bands are distinct, and each touches just one
    // pole.
    rings = std::max(2, rings);
    BeginShape(-radius, radius);
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    // Ring 0 and `rings` are the poles: one vertex per wedge there.
    for (int j = 0; j <= rings; ++j) {
        const float phi = kPi * j / rings;  // 0 at the bottom
        for (int i = 0; i <= segments; ++i) {
            float theta = 2 * kPi * i / segments;
            // Shifts the pole's normal angle by half a wedge, to the middle of the triangle that
            // uses it. The position is unaffected, since sin(phi) is zero there.
            if (j == 0 || j == rings) theta = 2 * kPi * (i + 0.5f) / segments;
            const glm::vec3 n(std::sin(phi) * std::cos(theta), -std::cos(phi),
                              std::sin(phi) * std::sin(theta));
            Vertex(n * radius, n);
        }
    }
    const uint32_t stride = segments + 1;
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            const uint32_t a = base + j * stride + i, b = a + 1, c = a + stride + 1, d = a + stride;
            // At a pole one side of the quad shrinks to a point, so each wedge needs a single
            // triangle, built with its own pole vertex: a at the bottom, d at the top.
            if (j == 0)
                Tri(a, c, d);
            else if (j == rings - 1)
                Tri(a, b, d);
            else
                Quad(a, b, c, d);
        }
    return *this;
}

MeshBuilder& MeshBuilder::Torus(float radius, float tubeRadius, int segments, int tubeSegments,
                                float arcDegrees) {
    segments = std::max(3, segments);
    tubeSegments = std::max(3, tubeSegments);
    const float arc = std::clamp(arcDegrees, 1.0f, 360.0f) * kPi / 180.0f;
    // A full ring needs no end caps, because its last cross-section lies on its first.
    const bool closed = arcDegrees >= 360.0f;
    BeginShape(-tubeRadius, tubeRadius);
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    // a runs around the ring and b around the tube, with b = 0 on the outer side. The normal is
    // the offset direction from the tube's centre line.
    auto point = [&](float a, float b, glm::vec3& n) {
        const glm::vec3 dir(std::cos(a), 0, std::sin(a));
        n = dir * std::cos(b) + glm::vec3(0, std::sin(b), 0);
        return dir * radius + n * tubeRadius;
    };
    for (int i = 0; i <= segments; ++i) {
        const float a = arc * i / segments;
        for (int j = 0; j <= tubeSegments; ++j) {
            const float b = 2 * kPi * j / tubeSegments;
            glm::vec3 n;
            const glm::vec3 p = point(a, b, n);
            Vertex(p, n);
        }
    }
    const uint32_t stride = tubeSegments + 1;
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < tubeSegments; ++j) {
            const uint32_t a = base + i * stride + j;
            Quad(a, a + 1, a + stride + 1, a + stride);
        }
    if (!closed) {
        for (float a : {0.0f, arc}) {
            std::vector<glm::vec3> ring(tubeSegments);
            glm::vec3 n;
            for (int j = 0; j < tubeSegments; ++j)
                ring[j] = point(a, 2 * kPi * j / tubeSegments, n);
            // The cap looks back along the ring's direction of travel at its start, forward
            // at its end.
            const glm::vec3 tangent(-std::sin(a), 0, std::cos(a));
            const glm::vec3 center = glm::vec3(std::cos(a), 0, std::sin(a)) * radius;
            // The loop takes its first angle from the literal 0, and arc is at least one degree,
            // so the exact comparison reliably picks out the start cap.
            Disc(ring, center, a == 0.0f ? -tangent : tangent);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(1, rings);
    // The height includes both round ends: radius 0.5 and height 2 leave a straight part of 1, so
    // half is 0.5. A height below twice the radius gives a sphere of that radius.
    const float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<glm::vec2> profile;
    // The profile climbs from the bottom pole to the top one, as Lathe needs for outward normals.
    // It turns 90 / rings degrees per step; from three rings on that stays under the 40-degree
    // crease limit and shades smoothly.
    for (int j = 0; j <= rings; ++j) {
        const float phi = (kPi / 2) * j / rings;
        profile.push_back({std::sin(phi) * radius, -half - std::cos(phi) * radius});
    }
    for (int j = 0; j <= rings; ++j) {
        const float phi = (kPi / 2) * j / rings;
        profile.push_back({std::cos(phi) * radius, half + std::sin(phi) * radius});
    }
    // Both equators are then the same point; entry rings + 1 is the second of them.
    if (half <= 1e-6f) profile.erase(profile.begin() + rings + 1);  // a sphere: no duplicate
    return Lathe(profile, segments);
}

// Revolves a profile of (radius, height) points around the y axis. List the points from bottom to
// top, because the normals, and with them the winding, follow the direction of travel.
MeshBuilder& MeshBuilder::Lathe(const std::vector<glm::vec2>& profile, int segments) {
    segments = std::max(3, segments);
    if (profile.size() < 2) return *this;
    float yMin = profile[0].y, yMax = profile[0].y;
    for (const glm::vec2& p : profile) yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
    BeginShape(yMin, yMax);
    // Normal of each profile segment in the (radius, y) plane, pointing away from the axis
    // for a profile that climbs.
    const size_t n = profile.size();
    std::vector<glm::vec2> segNormal(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        const glm::vec2 d = profile[i + 1] - profile[i];
        const float len = glm::length(d);
        // Turns the segment's direction a quarter turn clockwise: a vertical wall climbing along
        // (0, 1) gets (1, 0), away from the axis. Repeated points have no direction and take the
        // horizontal normal.
        segNormal[i] = len > 1e-9f ? glm::vec2(d.y, -d.x) / len : glm::vec2(1, 0);
    }
    // Adds one full circle, with the seam vertex repeated, and returns the index of its first
    // vertex.
    auto ring = [&](const glm::vec2& p, const glm::vec2& nrm) {
        const uint32_t first = static_cast<uint32_t>(vertices_.size());
        for (int i = 0; i <= segments; ++i) {
            const float a = 2 * kPi * i / segments;
            const glm::vec3 dir(std::cos(a), 0, std::sin(a));
            Vertex(dir * p.x + glm::vec3(0, p.y, 0), dir * nrm.x + glm::vec3(0, nrm.y, 0));
        }
        return first;
    };
    // For each segment, the rings at its two ends (shared with the neighbour when the
    // corner between them is smooth).
    uint32_t prevEnd = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        uint32_t start;
        // Must use the same test as the end normal below, since a reused ring already carries the
        // averaged normal. In the profile (1, 0), (1, 2), (0, 2) the normals (1, 0) and (0, 1)
        // have dot product 0, below the limit of about 0.766, so the corner gets two rings and a
        // hard edge.
        const bool smoothStart = i > 0 && glm::dot(segNormal[i - 1], segNormal[i]) >= kCreaseCos;
        if (smoothStart)
            start = prevEnd;
        else
            start = ring(profile[i], segNormal[i]);
        glm::vec2 endNormal = segNormal[i];
        if (i + 2 < n && glm::dot(segNormal[i], segNormal[i + 1]) >= kCreaseCos)
            endNormal = glm::normalize(segNormal[i] + segNormal[i + 1]);
        const uint32_t end = ring(profile[i + 1], endNormal);
        // Where the profile touches the axis, one side of the quad has no length and Tri removes
        // that half.
        for (int k = 0; k < segments; ++k) Quad(start + k, start + k + 1, end + k + 1, end + k);
        prevEnd = end;
    }
    return *this;
}

MeshBuilder& MeshBuilder::Tube(const std::vector<glm::vec3>& path, float radius, int segments,
                               bool capped) {
    segments = std::max(3, segments);
    if (path.size() < 2) return *this;
    float yMin = path[0].y, yMax = path[0].y;
    for (const glm::vec3& p : path)
        yMin = std::min(yMin, p.y - radius), yMax = std::max(yMax, p.y + radius);
    BeginShape(yMin, yMax);
    const size_t n = path.size();
    std::vector<glm::vec3> tangents(n);
    for (size_t i = 0; i < n; ++i) {
        // Inner points take the direction between their two neighbours, and the ends use their
        // only segment. For (0, 0, 0), (1, 0, 0), (1, 1, 0) the middle tangent is the diagonal
        // (0.71, 0.71, 0). The two points used must differ, or there is no direction to normalize.
        const glm::vec3 a = path[i > 0 ? i - 1 : 0], b = path[i + 1 < n ? i + 1 : n - 1];
        tangents[i] = glm::normalize(b - a);
    }
    // Parallel-transported frame: no twisting along bends.
    glm::vec3 side = glm::cross(tangents[0], glm::vec3(0, 1, 0));
    // A path that starts vertically is parallel to y and leaves no cross product, so x serves as
    // the reference instead.
    if (glm::length(side) < 1e-4f) side = glm::cross(tangents[0], glm::vec3(1, 0, 0));
    side = glm::normalize(side);
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    std::vector<glm::vec3> first, last;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) {
            const glm::vec3 axis = glm::cross(tangents[i - 1], tangents[i]);
            const float s = glm::length(axis);
            // Equal tangents need no turn, and their zero axis could not be normalized.
            if (s > 1e-6f) {
                const float angle = std::atan2(s, glm::dot(tangents[i - 1], tangents[i]));
                // Applies to side the smallest rotation that carries the previous tangent onto
                // this one, so each ring lines up with the one before it.
                side = glm::mat3(glm::mat4_cast(glm::angleAxis(angle, axis / s))) * side;
            }
            // Removes the small part along the tangent left by rounding, which would otherwise
            // build up over a long path and tilt the rings.
            side = glm::normalize(side - tangents[i] * glm::dot(side, tangents[i]));
        }
        const glm::vec3 up = glm::cross(side, tangents[i]);
        for (int k = 0; k <= segments; ++k) {
            const float a = 2 * kPi * k / segments;
            const glm::vec3 nrm = side * std::cos(a) + up * std::sin(a);
            Vertex(path[i] + nrm * radius, nrm);
            // Collects the end rings without the repeated seam point, as Disc closes the ring
            // itself.
            if (k < segments && i == 0) first.push_back(path[i] + nrm * radius);
            if (k < segments && i == n - 1) last.push_back(path[i] + nrm * radius);
        }
    }
    const uint32_t stride = segments + 1;
    for (size_t i = 0; i + 1 < n; ++i)
        for (int k = 0; k < segments; ++k) {
            const uint32_t a = base + static_cast<uint32_t>(i) * stride + k;
            Quad(a, a + 1, a + stride + 1, a + stride);
        }
    if (capped) {
        Disc(first, path.front(), -tangents.front());
        Disc(last, path.back(), tangents.back());
    }
    return *this;
}

// Extrudes an outline in the xy plane along z, centred on z = 0, with optionally rounded rims.
// Neighbouring points must differ, the last and first included, because every edge is normalized.
// The rim stays within the outline: the bevel cuts inward instead of growing the shape.
MeshBuilder& MeshBuilder::Extrude(const std::vector<glm::vec2>& outlineIn, float depth, float bevel,
                                  int bevelSegments) {
    if (outlineIn.size() < 3) return *this;
    std::vector<glm::vec2> outline = outlineIn;
    // The edge normals and the ear clipping both assume a counter-clockwise outline, so a
    // clockwise one is reversed first.
    if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    const size_t n = outline.size();
    const float hz = depth * 0.5f;
    // At half the depth the two bevels meet in the middle and no straight wall is left.
    const float b = std::clamp(bevel, 0.0f, hz);
    const int steps = b > 0 ? std::max(1, bevelSegments) : 0;
    float yMin = outline[0].y, yMax = outline[0].y;
    for (const glm::vec2& p : outline) yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
    BeginShape(yMin, yMax);

    // Outward normals of the edges and of the corners (mitred for the bevel inset).
    std::vector<glm::vec2> edgeN(n), cornerN(n);
    std::vector<bool> sharp(n);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 d = outline[(i + 1) % n] - outline[i];
        // With the outline counter-clockwise the right-hand side is outside: a bottom edge along
        // (1, 0) gets (0, -1).
        edgeN[i] = glm::normalize(glm::vec2(d.y, -d.x));
    }
    std::vector<glm::vec2> miter(n);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = edgeN[(i + n - 1) % n], c = edgeN[i];
        cornerN[i] = glm::normalize(a + c);
        sharp[i] = glm::dot(a, c) < kCreaseCos;
        // Moving both edges in by one unit moves their corner by 1 / cosHalf. At a square corner
        // that is 1.41, so (1, 1) inset by 0.1 lands on (0.9, 0.9). The lower bound of 0.35 limits
        // the factor to about 2.86, which stops narrow tips from shooting far inward.
        const float cosHalf = std::max(0.35f, glm::dot(cornerN[i], c));
        miter[i] = cornerN[i] / cosHalf;
    }
    // Rings from the front rim (k = 0, inset by the bevel) to the back rim: z, inset amount
    // and how much of the normal faces along z.
    struct RingDef {
        float z, inset, nz, nxy;
    };
    std::vector<RingDef> rings;
    for (int k = 0; k <= steps; ++k) {  // front bevel
        // Without a bevel the single step takes the angle where the normal faces fully sideways,
        // leaving one plain ring at each end.
        const float t = steps ? (kPi / 2) * k / steps : kPi / 2;
        // With depth 1 and bevel 0.1 the ring moves from z = -0.5, inset 0.1, to z = -0.4, inset
        // 0, while the normal turns from facing front to facing outward.
        rings.push_back(
            {-hz + b - b * std::cos(t), b - b * std::sin(t), -std::cos(t), std::sin(t)});
    }
    for (int k = steps; k >= 0; --k) {  // back bevel, mirrored
        const float t = steps ? (kPi / 2) * k / steps : kPi / 2;
        rings.push_back({hz - b + b * std::cos(t), b - b * std::sin(t), std::cos(t), std::sin(t)});
    }
    // Walls: each edge gets its own strip so sharp corners keep crisp normals.
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        // At a smooth corner both neighbouring strips use the shared corner normal, so the wall
        // looks curved; at a sharp one each keeps the normal of its own edge.
        const glm::vec2 ni = sharp[i] ? edgeN[i] : cornerN[i];
        const glm::vec2 nj = sharp[j] ? edgeN[i] : cornerN[j];
        uint32_t prevA = 0, prevB = 0;
        for (size_t r = 0; r < rings.size(); ++r) {
            const RingDef& rd = rings[r];
            const glm::vec2 pi = outline[i] - miter[i] * rd.inset;
            const glm::vec2 pj = outline[j] - miter[j] * rd.inset;
            const uint32_t a = Vertex({pi, rd.z}, {ni * rd.nxy, rd.nz});
            const uint32_t c = Vertex({pj, rd.z}, {nj * rd.nxy, rd.nz});
            // Joins this ring to the previous one; the pair between the two bevels forms the
            // straight wall.
            if (r > 0) Quad(prevA, prevB, c, a);
            prevA = a;
            prevB = c;
        }
    }
    // Caps on the inset outline.
    std::vector<glm::vec2> cap(n);
    // The same inset as the outermost rings, so the caps meet the walls without a gap.
    for (size_t i = 0; i < n; ++i) cap[i] = outline[i] - miter[i] * b;
    // One triangulation serves both caps; Tri turns the triangles to match each side's normal.
    const std::vector<uint32_t> tris = Triangulate(cap);
    for (float side : {-1.0f, 1.0f}) {
        const uint32_t first = static_cast<uint32_t>(vertices_.size());
        for (size_t i = 0; i < n; ++i) Vertex({cap[i], side * hz}, {0, 0, side});
        for (size_t t = 0; t + 2 < tris.size(); t += 3)
            Tri(first + tris[t], first + tris[t + 1], first + tris[t + 2]);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Append(const Mesh& mesh, bool keepColors) {
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    // The gradient spans the source mesh's own height, taken from the bounds of its last
    // MarkChanged. Empty bounds give the range 0 to 1.
    const Bounds& bb = mesh.bounds();
    BeginShape(bb.empty ? 0 : bb.min.y, bb.empty ? 1 : bb.max.y);
    for (const MeshVertex& v : mesh.vertices) {
        if (keepColors)
            VertexColored(v.position, v.normal, v.color);
        else
            Vertex(v.position, v.normal);
    }
    // Keep the source's triangles; only a mirroring transform needs them turned over.
    const bool mirror = glm::determinant(glm::mat3(transform_)) < 0;
    // Indices are shifted past the vertices already in the buffer. They bypass Tri, so the
    // source's winding counts even where its normals disagree, and thin triangles are kept. An
    // incomplete triple at the end is ignored.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = base + mesh.indices[i], b = base + mesh.indices[i + 1],
                       c = base + mesh.indices[i + 2];
        if (mirror)
            indices_.insert(indices_.end(), {a, c, b});
        else
            indices_.insert(indices_.end(), {a, b, c});
    }
    return *this;
}

// Goes counter-clockwise from +x and does not repeat the first point, which Extrude would see as
// an edge without length.
std::vector<glm::vec2> MeshBuilder::CircleOutline(float radius, int segments) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < std::max(3, segments); ++i) {
        const float a = 2 * kPi * i / std::max(3, segments);
        out.push_back({std::cos(a) * radius, std::sin(a) * radius});
    }
    return out;
}

std::vector<glm::vec2> MeshBuilder::StarOutline(int points, float outerRadius, float innerRadius) {
    std::vector<glm::vec2> out;
    points = std::max(2, points);
    // Outer and inner corners alternate: five points give ten corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        const float a = kPi / 2 + kPi * i / points;  // first tip straight up
        const float r = (i % 2 == 0) ? outerRadius : innerRadius;
        out.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return out;
}

std::vector<glm::vec2> MeshBuilder::HeartOutline(float size, int segments) {
    // A square standing on one corner with a half circle on each upper side: a candy heart
    // with a 90-degree point at the bottom that bevels cleanly.
    const float h = size / (1.0f + std::sqrt(2.0f));  // centre to a corner of the square
    const float r = h / std::sqrt(2.0f);
    const float shift = -(h * 0.5f + r - h) * 0.5f;  // centre the outline's box on the origin
    const int arc = std::max(6, segments / 2);
    std::vector<glm::vec2> out;
    out.push_back({0, -h});
    for (int i = 0; i <= arc; ++i) {  // right lobe: from the right corner up to the top
        const float a = -kPi / 4 + kPi * i / arc;
        out.push_back(glm::vec2(h * 0.5f, h * 0.5f) + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    // Starts at 1 because step 0 would repeat the notch between the lobes, where the right one
    // ended.
    for (int i = 1; i <= arc; ++i) {  // left lobe: from the top down to the left corner
        const float a = kPi / 4 + kPi * i / arc;
        out.push_back(glm::vec2(-h * 0.5f, h * 0.5f) + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    for (glm::vec2& p : out) p.y += shift;
    return out;
}

std::vector<glm::vec2> MeshBuilder::RoundedRectOutline(const glm::vec2& size, float radius,
                                                       int cornerSegments) {
    const glm::vec2 h = size * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min(h.x, h.y));
    cornerSegments = std::max(1, cornerSegments);
    std::vector<glm::vec2> out;
    const glm::vec2 centers[4] = {
        {h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}, {h.x - r, -h.y + r}};
    // Corner c covers the quarter turn starting at c * 90 degrees, in the same order as centers,
    // so the outline runs counter-clockwise. Four segments per corner give 20 points.
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= cornerSegments; ++i) {
            // With no radius a corner's arc points all coincide, so one is kept and the outline
            // has four points.
            if (r <= 1e-6f && i > 0) break;
            const float a = kPi / 2 * c + kPi / 2 * i / cornerSegments;
            out.push_back(centers[c] + glm::vec2(std::cos(a), std::sin(a)) * r);
        }
    return out;
}

// Copies the buffers, so the builder can go on adding shapes and build again. MarkChanged fills in
// the bounds, which the copied vertices alone do not provide.
Mesh MeshBuilder::Build() const {
    Mesh m;
    m.vertices = vertices_;
    m.indices = indices_;
    m.MarkChanged();
    return m;
}

std::shared_ptr<Mesh> MeshBuilder::BuildShared() const {
    // Each call creates a separate mesh with its own version; to share one, keep the returned
    // pointer.
    return std::make_shared<Mesh>(Build());
}

// Drops the geometry only. The colour settings, the current transform and the saved ones carry
// over to the next mesh.
void MeshBuilder::Clear() {
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
