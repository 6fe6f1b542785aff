/*
 * Builds shapes with MeshBuilder and judges the finished Mesh by measurement, not against stored
 * vertex lists. Three helpers do the measuring: signed volume catches a mesh that is inside out,
 * edge matching catches holes and single flipped triangles, and normal agreement catches shading
 * normals that point away from their face. A parameterised test runs them over a table of shapes
 * with known volume and bounds. The tests after it cover awkward shapes, counts, mirroring, nested
 * transforms, colours and mesh versions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/DrawList.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Palette.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Signed volume by the divergence theorem: positive only when the triangles face outwards.
double Volume(const Mesh& m) {
    // Each triangle and the origin span a tetrahedron of signed volume a · (b × c) / 6. For the
    // corners (1,0,0), (0,1,0), (0,0,1) that is 1/6. Over a closed surface the parts outside the
    // solid cancel, so the total does not depend on where the mesh stands; with a hole it would.
    double v = 0;
    // Writing i + 2 < size rather than i < size - 2 keeps an empty index list from wrapping round
    // to a huge unsigned number. The sum is then simply 0.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::dvec3 a = m.vertices[m.indices[i]].position;
        const glm::dvec3 b = m.vertices[m.indices[i + 1]].position;
        const glm::dvec3 c = m.vertices[m.indices[i + 2]].position;
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

// Every directed edge must be matched by its reverse: no holes, no flipped triangles.
// Positions are compared after rounding, since parts duplicate vertices along seams.
int UnmatchedEdges(const Mesh& m) {
    using Key = std::tuple<long, long, long>;
    // Rounding to a grid of 0.0001 gives whole numbers that can serve as ordered map keys, so 0.5
    // becomes 5000 and both 0.0 and -0.0 become 0. Details finer than the grid merge into one
    // point.
    auto key = [](const glm::vec3& p) {
        return Key{std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
    };
    std::map<std::pair<Key, Key>, int> edges;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            const Key a = key(m.vertices[m.indices[i + k]].position);
            const Key b = key(m.vertices[m.indices[i + (k + 1) % 3]].position);
            // Where two corners coincide, as at a pole, the edge has no direction. The other two
            // edges of such a triangle run a to b and b to a, so they cancel each other and the
            // triangle adds no fault.
            if (a == b) continue;
            // Edges are counted, not just marked, because several triangles may run along the same
            // line where parts touch.
            edges[{a, b}] += 1;
        }
    int bad = 0;
    for (const auto& [e, n] : edges) {
        auto it = edges.find({e.second, e.first});
        // Each direction is judged separately. A lone triangle therefore scores 3, while a line
        // used twice one way and once the other scores 2.
        if (it == edges.end() || it->second != n) ++bad;
    }
    return bad;
}

// Worst agreement between a triangle's facing and its vertices' normals (1 = identical).
float WorstNormalAgreement(const Mesh& m) {
    // 1 is the highest dot product of two unit vectors, so it is a neutral start, and it is also
    // the answer for a mesh without triangles.
    float worst = 1;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        const glm::vec3 g =
            glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
        // The argument order matters. A triangle of exactly zero area gives a NaN normal, and
        // std::min keeps its first argument when the comparison with NaN fails, so such triangles
        // are passed over. Swapped, the NaN would take over the result.
        for (const MeshVertex* v : {&a, &b, &c}) worst = std::min(worst, glm::dot(g, v->normal));
    }
    return worst;
}

// One row of the shape table: a recipe that fills an empty builder, and the measurements its mesh
// must show. The centre defaults to the origin, so only lopsided shapes need to state it.
struct ShapeCase {
    std::string name;
    std::function<void(MeshBuilder&)> build;
    double volume;     // analytic volume of the ideal shape
    double tolerance;  // relative, for the tessellation
    glm::vec3 size;    // expected bounds size
    glm::vec3 center{0.0f};
};

class MeshBuilderShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshBuilderShapes, ClosedOutwardFacingWithUnitNormalsAndExpectedSize) {
    const ShapeCase& sc = GetParam();
    MeshBuilder b;
    sc.build(b);
    const Mesh m = b.Build();
    // An empty mesh has no unmatched edges and a perfect normal agreement, so it has to be turned
    // away before those checks mean anything.
    ASSERT_FALSE(m.indices.empty());
    EXPECT_EQ(m.indices.size() % 3, 0u);
    // The helpers index the vertices without a range check, so a bad index must end the test here.
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    for (const MeshVertex& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);

    EXPECT_EQ(UnmatchedEdges(m), 0) << sc.name << " has holes or flipped triangles";
    EXPECT_NEAR(Volume(m), sc.volume, sc.volume * sc.tolerance) << sc.name;
    // A dot product of 0.2 is an angle of about 78 degrees. Smooth normals may lean well away from
    // their flat triangle on a coarse mesh, but a reversed one gives a negative value and fails.
    EXPECT_GT(WorstNormalAgreement(m), 0.2f)
        << sc.name << ": a vertex normal disagrees with its face";

    const Bounds& bb = m.bounds();
    for (int k = 0; k < 3; ++k) {
        // The allowance is a small fixed part plus one percent of the size: for a side of 2 it is
        // 0.021. The centre uses the same allowance, since its own value is often 0 and could not
        // scale one.
        EXPECT_NEAR(bb.size()[k], sc.size[k], 1e-3f + sc.size[k] * 0.01f)
            << sc.name << " axis " << k;
        EXPECT_NEAR(bb.center()[k], sc.center[k], 1e-3f + sc.size[k] * 0.01f)
            << sc.name << " axis " << k;
    }
}

// A 5-pointed star of radii 1 and 0.5 has area 5 * R * r * sin(36 degrees).
const double kStarArea = 5.0 * 1.0 * 0.5 * std::sin(36.0 * kPi / 180.0);

// Tolerances are relative because flat facets cut inside a curved surface. A 48-sided cylinder of
// radius 1 has a base area of 24 * sin(7.5 degrees) = 3.133 instead of 3.142, about 0.3 percent
// short and within the 1 percent allowed. The capsule's 2 is its full height, so with caps of
// radius 0.5 only 1 is left for the straight part.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshBuilderShapes,
    ::
        testing::
            Values(
                ShapeCase{"Box",
                          [](MeshBuilder& b) {
                              b.Box({1, 2, 3});
                          },
                          6.0,
                          1e-6,
                          {1, 2, 3}},
                ShapeCase{"RoundedBox",
                          [](MeshBuilder& b) {
                              // Taking the radius off both sides leaves an inner box of 1 x 2 x 3
                              // = 6. The slabs add 11, the twelve quarter-cylinders make three
                              // whole cylinders worth 4.71, and the eight corners make one sphere
                              // worth 0.52, about 22.24 in all.
                              b.RoundedBox({2, 3, 4}, 0.5f, 8);
                          },
                          // inner box + slabs + quarter-cylinder edges + sphere corners
                          1 * 2 * 3 + 2 * 0.5 * (1 * 2 + 2 * 3 + 1 * 3) + kPi * 0.25 * (1 + 2 + 3) +
                              4.0 / 3.0 * kPi * 0.125,
                          0.02,
                          {2, 3, 4}},
                ShapeCase{"RoundedBoxFullyRound",
                          [](MeshBuilder& b) {
                              // The radius is half the side, the limit at which the inner box
                              // shrinks to nothing and only a sphere of radius 0.5 is left, with a
                              // volume of about 0.524.
                              b.RoundedBox({1, 1, 1}, 0.5f, 12);
                          },
                          4.0 / 3.0 * kPi * 0.125,
                          0.03,
                          {1, 1, 1}},
                ShapeCase{"Cylinder",
                          [](MeshBuilder& b) { b.Cylinder(1, 2, 48); },
                          2 * kPi,
                          0.01,
                          {2, 2, 2}},
                ShapeCase{
                    "Cone", [](MeshBuilder& b) { b.Cone(1, 2, 48); }, kPi * 2 / 3, 0.01, {2, 2, 2}},
                ShapeCase{"TruncatedCone",
                          [](MeshBuilder& b) { b.Cone(1, 1, 48, 0.5f); },
                          kPi / 3 * (1 + 0.5 + 0.25),
                          0.01,
                          {2, 1, 2}},
                ShapeCase{"Sphere",
                          [](MeshBuilder& b) { b.Sphere(1, 48, 32); },
                          4.0 / 3.0 * kPi,
                          0.02,
                          {2, 2, 2}},
                ShapeCase{"Torus",
                          [](MeshBuilder& b) { b.Torus(2, 0.5f, 64, 24); },
                          2 * kPi* kPi * 2 * 0.25,
                          0.02,
                          {5, 1, 5}},
                ShapeCase{"Capsule",
                          [](MeshBuilder& b) { b.Capsule(0.5f, 2, 32, 8); },
                          kPi * 0.25 * 1 + 4.0 / 3.0 * kPi * 0.125,
                          0.02,
                          {1, 2, 1}},
                ShapeCase{
                    "StarExtrusion",
                    [](MeshBuilder& b) { b.Extrude(MeshBuilder::StarOutline(5, 1, 0.5f), 0.4f); },
                    kStarArea * 0.4,
                    1e-4,
                    // tip straight up at y = 1, lower tips at y = -cos(36 deg)
                    {2 * std::sin(72 * kPi / 180), 1 + std::cos(36 * kPi / 180), 0.4f},
                    {0, (1 - std::cos(36 * kPi / 180)) / 2, 0}},
                ShapeCase{
                    "RoundedSquareWithBevel",
                    [](MeshBuilder& b) {
                        // The outline's area is about 3.863. A bevel of radius 0.1 removes a
                        // square less a quarter circle, 0.01 * (1 - pi / 4), along a perimeter of
                        // about 7.313 on both faces, 0.031 together, which leaves about 3.831.
                        b.Extrude(MeshBuilder::RoundedRectOutline({2, 2}, 0.4f, 6), 1.0f, 0.1f, 3);
                    },
                    // the rounded square's area times the depth, less the two bevelled rims
                    (4 - (4 - kPi) * 0.16) - 2 * 0.01 * (1 - kPi / 4) * (8 - (8 - 2 * kPi) * 0.4),
                    0.01,
                    {2, 2, 1}},
                ShapeCase{"HalfTorusWithCaps",
                          [](MeshBuilder& b) { b.Torus(1, 0.25f, 32, 32, 180); },
                          kPi* kPi * 1 * 0.0625,
                          0.02,
                          // from +x round to -x through +z: x in [-1.25, 1.25], z in [0, 1.25]
                          {2.5f, 0.5f, 1.25f},
                          {0, 0, 0.625f}}));

TEST(MeshBuilder, HeartAndLatheAndTubeAreClosed) {
    // Shapes whose exact volume is awkward: they must still be watertight and face out.
    MeshBuilder heart;
    heart.Extrude(MeshBuilder::HeartOutline(2.0f), 0.6f, 0.08f, 3);
    MeshBuilder cup;
    // Profile points are radius and height. Both ends lie on the axis at radius 0, which closes
    // the bottom and the top without separate caps.
    cup.Lathe({{0, -1}, {1, -1}, {1.2f, 0.5f}, {0.8f, 1}, {0, 1}}, 32);
    MeshBuilder cane;
    // The path bends and stops in the open, so the edge check also proves that both ends of the
    // tube are capped.
    cane.Tube({{0, -1, 0}, {0, 0.5f, 0}, {0.2f, 0.9f, 0}, {0.5f, 1, 0}, {0.8f, 0.9f, 0}}, 0.1f, 12);
    const std::pair<const char*, const MeshBuilder*> shapes[] = {
        {"heart", &heart}, {"cup", &cup}, {"cane", &cane}};
    for (const auto& [name, b] : shapes) {
        const Mesh m = b->Build();
        EXPECT_EQ(UnmatchedEdges(m), 0) << name;
        EXPECT_GT(Volume(m), 0.0) << name;
        EXPECT_GT(WorstNormalAgreement(m), 0.2f) << name;
    }
    // The width equals the 2.0 given to the outline, so the bevel does not widen the shape.
    // Building the heart a second time also shows that Build leaves the builder's geometry in
    // place.
    EXPECT_NEAR(heart.Build().bounds().size().x, 2.0f, 1e-3f);
    // A cylinder made by the lathe has exact volume: checks the profile's sense of outside.
    MeshBuilder lathe;
    // The profile runs out along the bottom, up the side and back to the axis. With 64 sides the
    // volume is about 6.273 against 6.283; a profile read the other way round would give the same
    // figure with a minus sign.
    lathe.Lathe({{0, 0}, {1, 0}, {1, 2}, {0, 2}}, 64);
    EXPECT_NEAR(Volume(lathe.Build()), 2 * kPi, 2 * kPi * 0.01);
}

TEST(MeshBuilder, BoxIsTwentyFourVerticesAndTwelveTriangles) {
    MeshBuilder b;
    b.Box({1, 1, 1});
    EXPECT_EQ(b.vertexCount(), 24u);  // flat faces: each corner once per face
    EXPECT_EQ(b.triangleCount(), 12u);
    // Counts run on across shapes: the plane adds four vertices and two triangles to what the box
    // left.
    b.Plane({4, 2});
    EXPECT_EQ(b.vertexCount(), 28u);
    EXPECT_EQ(b.triangleCount(), 14u);
}

TEST(MeshBuilder, MirroringTransformStillFacesOutwards) {
    MeshBuilder b;
    // One negative factor makes the determinant negative (-1 * 2 * 1 = -2), which reverses the
    // winding of transformed triangles unless the builder turns them back. Turning about y leaves
    // the height at 1 * 2 = 2.
    b.SetTransform({5, 0, 0}, {0, 30, 0}, {-1, 2, 1}).Cylinder(0.5f, 1, 24);
    const Mesh m = b.Build();
    // The sign of the volume is the check that matters here. If all triangles were flipped
    // together, their edges would still pair up and the edge count would stay 0.
    EXPECT_GT(Volume(m), 0.0);
    EXPECT_EQ(UnmatchedEdges(m), 0);
    EXPECT_NEAR(m.bounds().center().x, 5.0f, 1e-3f);
    EXPECT_NEAR(m.bounds().size().y, 2.0f, 1e-3f);

    // Appending a mesh through a mirror keeps it outward too.
    MeshBuilder part;
    part.Sphere(1, 16, 12);
    const Mesh sphere = part.Build();
    MeshBuilder merged;
    merged.SetTransform(glm::vec3(0), glm::vec3(0), {-1, 1, 1}).Append(sphere);
    // Comparing with the source mesh rather than with 4/3 pi takes the coarse tessellation out of
    // the result, so the tolerance can be tight.
    EXPECT_NEAR(Volume(merged.Build()), Volume(sphere), 1e-4);
}

TEST(MeshBuilder, NestedTransformsComposeAndPopRestores) {
    MeshBuilder b;
    b.PushTransform({10, 0, 0});
    // The inner scale must act before the outer offset. In the opposite order the offset would
    // double too and the box would land around x = 20.
    b.PushTransform({0, 0, 0}, {0, 0, 0}, {2, 2, 2});
    b.Box({1, 1, 1});
    b.PopTransform();
    b.Box({1, 1, 1});
    b.PopTransform();
    b.Box({1, 1, 1});
    const Mesh m = b.Build();
    // The scaled box spans x 9..11, the plain one at x = 10 lies inside, the last one at 0.
    EXPECT_NEAR(m.bounds().max.x, 11.0f, 1e-4f);
    // Only the last box reaches -0.5, so this proves the second pop returned to no transform at
    // all. Had the offset stayed, the minimum would be 9.
    EXPECT_NEAR(m.bounds().min.x, -0.5f, 1e-4f);
    EXPECT_NEAR(m.bounds().max.y, 1.0f, 1e-4f);
}

TEST(MeshBuilder, ColoursSolidGradientAndFunction) {
    const glm::vec4 bottom = Palette::Chocolate, top = Palette::Pink;
    MeshBuilder b;
    // A box has vertices only at its bottom and top, y = -1 and 1 here, so each gets an end colour
    // of the gradient exactly and no blend needs checking.
    b.SetGradient(bottom, top).Box({1, 2, 1});
    const Mesh m = b.Build();
    for (const MeshVertex& v : m.vertices) {
        if (v.position.y < 0)
            EXPECT_EQ(v.color, PackColor(bottom));
        else
            EXPECT_EQ(v.color, PackColor(top));
    }

    MeshBuilder stripes;
    // In its own space the box spans x from -0.5 to 0.5 and gets both colours. After the move to
    // 100 all positions are positive, so a function fed with moved points would return Mint
    // throughout.
    stripes.SetColorFunction([](const glm::vec3& p, const glm::vec3&) {
        return p.x > 0 ? Palette::Mint : Palette::Lemon;
    });
    stripes.SetTransform({100, 0, 0}).Box({1, 1, 1});  // the function sees the shape's own space
    for (const MeshVertex& v : stripes.Build().vertices)
        EXPECT_EQ(v.color, PackColor(v.position.x > 100 ? Palette::Mint : Palette::Lemon));

    MeshBuilder recolour;
    // With false the appended vertices take the builder's current colour; with true, further down,
    // they keep the colours they came with.
    recolour.SetColor(Palette::Sky).Append(m, false);
    for (const MeshVertex& v : recolour.Build().vertices)
        EXPECT_EQ(v.color, PackColor(Palette::Sky));
    MeshBuilder keep;
    keep.SetColor(Palette::Sky).Append(m, true);
    EXPECT_EQ(keep.Build().vertices.front().color, m.vertices.front().color);
}

TEST(Mesh, VersionsAreUniqueAndChangeWithEdits) {
    Mesh a, b;
    EXPECT_NE(a.version(), b.version());
    const uint64_t before = a.version();
    a.vertices.push_back({{1, 2, 3}, {0, 1, 0}, 0xffffffffu});
    a.vertices.push_back({{-1, 0, 5}, {0, 1, 0}, 0xffffffffu});
    // The vertex list is edited directly, so the mesh is told afterwards. The new bounds combine
    // the two points axis by axis: the minimum takes x and y from the second and z from the first.
    a.MarkChanged();
    EXPECT_NE(a.version(), before);
    EXPECT_EQ(a.bounds().min, glm::vec3(-1, 0, 3));
    EXPECT_EQ(a.bounds().max, glm::vec3(1, 2, 5));
}

}  // namespace
}  // namespace engine
