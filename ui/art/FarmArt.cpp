/*
 * Builds the whole farm scene in code: ground, lanes, barn, manager buildings, three production
 * areas, scenery, workers, camera and sun. Mesh functions write coloured shapes into a
 * MeshBuilder, and the results are fetched by string key, so a key has to name whatever its mesh
 * depends on. Models that keep the farm's orientation first lose the faces that neither camera nor
 * sun can reach; parts that turn are kept whole. BuildFarm then hangs the meshes, animators,
 * panels and walking lanes on one node tree, and Register offers that builder as a template.
 * Animation clips find their targets by node path, so names given in BuildFarm and paths written
 * in the clips must change together. Scenery is scattered from seeded random streams, where adding
 * or removing a draw shifts whatever is drawn after it.
 */
#include "ui/art/FarmArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/assets/Assets.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "farm/NavAgentProxy.h"
#include "farm/NavMeshProxy.h"
#include "ui/art/CommonArt.h"
#include "ui/art/ModelKit.h"

using namespace ModelKit;

namespace {

// --- layout (under "FactoryBuild": x to the right of the view, z away from it) -----------

constexpr float kAreaSpacing = 16.0f;
// Area i is centred at z = -4 + 16 * i, so the three areas sit at -4, 12 and 28. With a half depth
// of 5 that leaves gaps 6 units deep between them, where LanesMesh lays its cross paths.
constexpr float kAreaFirstZ = -4.0f;
constexpr float kAreaHalfW = 6.4f, kAreaHalfD = 5.0f;
constexpr float kLotX = 12.9f;
// Lots come in left and right pairs that share a z: pair 0 is at -8, pair 1 at 4, pair 2 at 16.
constexpr float kLotFirstZ = -8.0f, kLotSpacing = 12.0f;
constexpr float kLaneX = 7.8f;  // the two lanes between the areas and the lots
constexpr float kFrontRoadZ = -13.0f;
constexpr float kPlazaZ = 45.0f;  // in front of the barn
constexpr glm::vec3 kBarn{0.0f, 0.0f, 56.0f};

// Inside an area (origin at its centre).
constexpr float kBeltZ = -2.6f, kBeltTop = 0.75f;
// The belt stops at 4.3 while the carton, centred at 5.3 and 0.7 to each side, starts at 4.6.
// Lengthening the belt by more than 0.3 would push it into the box.
constexpr float kBeltLeft = -6.0f, kBeltRight = 4.3f;
constexpr glm::vec3 kCarton{5.3f, 0.0f, -2.6f};
constexpr float kCandyRide = 0.3f;  // a candy's centre above the belt
// kBackRowLift is both the height the back row's machines stand at and the height AreaGroundMesh
// builds the deck up to, so the two stay in contact when it changes.
constexpr float kFrontRowZ = -0.8f, kBackRowZ = 2.2f, kBackRowLift = 0.55f;
constexpr float kMachineScale = 1.3f;
// Given in the machine's own frame, before kMachineScale. On a placed machine the point is 1.3 *
// 1.3 = 1.69 up and 0.975 towards the view.
constexpr glm::vec3 kSpout{0.0f, 1.3f, -0.75f};

// The pad colour goes to the ground and its tiles, platform to the back row's deck, and body and
// trim to the belt and the machines.
struct AreaLook {
    glm::vec4 body, trim, pad, platform;
};
// The index is clamped, so an area past the last borrows the nearest look instead of reading
// outside the table: area 5 gets the third one.
AreaLook AreaLookOf(int area) {
    static const AreaLook looks[3] = {
        {Rgb(0xFF9DBA), Palette::Cream, Rgb(0xFFC8D7), Rgb(0xEE9AB2)},  // Dairy Barn
        {Rgb(0x7FD6B2), Palette::Cream, Rgb(0xBDE9D0), Rgb(0x86CFAA)},  // Berry Orchard
        {Rgb(0xFFD970), Palette::Cream, Rgb(0xFFE6A0), Rgb(0xEBC45E)},  // Beehive Meadow
    };
    return looks[std::clamp(area, 0, 2)];
}

// The manager buildings take the colours and roof shapes of their icons.
struct LotLook {
    glm::vec4 wall, roof;
    int roofKind;
};
// Indices are clamped to the ten colour pairs, while the roof shape repeats every four lots: lot 9
// has its own colours but the same roof kind as lots 1 and 5, since 9 % 4 = 1.
LotLook LotLookOf(int i) {
    static const uint32_t walls[10] = {0xFF9DBA, 0xFFD970, 0x7FD6B2, 0x7FBDEB, 0xB7A2DD,
                                       0xFFB38A, 0xF5C6E8, 0xB8E0A0, 0xE8C39E, 0xC9E7F7};
    static const uint32_t roofs[10] = {0xE86A8E, 0xC2703D, 0x3FAE86, 0x4E8FC7, 0x8F76C6,
                                       0xE8725C, 0xB04F8E, 0x5E9E4A, 0x8C5A3C, 0x6F9FC8};
    const int k = std::clamp(i, 0, 9);
    return {Rgb(walls[k]), Rgb(roofs[k]), k % 4};
}

// The ground plane, lot lawns, meadow patches and tree shades are all mixed from this green, so
// changing it moves them together.
const glm::vec4 kGrass = Rgb(0x86CB7D);
const glm::vec4 kSand = Rgb(0xEECE98);
const glm::vec4 kWood = Rgb(0xC98A4B);
const glm::vec4 kLeaf = Rgb(0x7CCB86);

// A small repeatable random stream: the scenery is the same on every run and machine.
class Hash {
  public:
    // Multiplying by a large odd number spreads neighbouring seeds far apart. The added constant
    // matters for seed 0: a xorshift state of zero would stay zero and give the same number on
    // each draw.
    explicit Hash(uint32_t seed) : s_(seed * 2654435761u + 0x9E3779B9u) {}
    float Next() {
        // One xorshift step. The shifts 13, 17 and 5 are a known full-period set for 32 bits: the
        // state visits every nonzero value before repeating. Other shifts could give a much
        // shorter cycle.
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        // Only the low 24 bits are used because a float holds any 24-bit integer exactly. The
        // largest result is 0xFFFFFF / 0x1000000, just under 1, so 1 itself is not returned.
        return static_cast<float>(s_ & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
    // Costs one draw from the stream, even when a equals b.
    float Range(float a, float b) { return a + (b - a) * Next(); }
    // Returns an index from 0 to n - 1, for n of at least 1: a draw of 0.7 with n = 5 gives 3.5
    // and so 3. The min guards against the product rounding up to n, which would index past the
    // end of a table.
    int Pick(int n) { return std::min(n - 1, static_cast<int>(Next() * static_cast<float>(n))); }

  private:
    uint32_t s_;
};

// --- faces nothing can see ----------------------------------------------------------------

// The farm camera only slides: it keeps its pitch and heading, and the farm's sun stays
// where it is (both relative to "FactoryBuild"). So a face of a model that never turns,
// facing away from every ray the camera can cast and from the sun too, is drawn by neither
// pass: the bottoms and backs of things. Such models are built without them.
constexpr glm::vec3 kSunEuler{50.0f, 32.0f, 0.0f};

// Which way the farm's sunlight travels.
glm::vec3 SunTravel() {
    // Lights and cameras look along their own +z, so turning that axis by the sun's angles gives
    // the light's direction. BuildFarm turns the real light by the same kSunEuler plus the farm's
    // heading; if the two drifted apart, faces would be cut that the sun still needs.
    static const glm::vec3 d = engine::EulerToQuat(kSunEuler) * glm::vec3(0, 0, 1);
    return d;
}

// A face counts as unseen when its normal points along the sunlight and along all four corner rays
// of the view. The corners are enough: any ray inside the view is a positive mix of them, so its
// dot product with the normal is positive too. Because the camera only slides, these directions
// hold wherever the face stands.
bool FaceUnseen(const glm::vec3& n) {
    // Worked out on the first call and kept, since this test runs for every triangle of every
    // still model.
    static const auto rays = [] {
        // The view's corner rays, on a screen as wide as it is tall (portrait phones and
        // tablets see less to the sides).
        const glm::quat q = engine::EulerToQuat({FarmArt::kCameraPitch, 0, 0});
        // Half of the camera's 60 degree field of view is 30; the extra degree and the 1.05 on the
        // width are slack. That gives about 0.60 up and down and 0.63 to the sides. A wider field
        // of view in BuildFarm, or a screen clearly wider than it is tall, would need larger
        // values here, or holes would show at the edges.
        const float tanV = std::tan(glm::radians(31.0f)), tanH = tanV * 1.05f;
        std::vector<glm::vec3> out;
        for (float x : {-tanH, tanH})
            for (float y : {-tanV, tanV}) out.push_back(glm::normalize(q * glm::vec3(x, y, 1)));
        return out;
    }();
    // On unit vectors 0.03 is about 1.7 degrees from edge-on. Faces that close to the limit are
    // kept, so rounding cannot remove one that just shows.
    constexpr float kMargin = 0.03f;
    // Faces turned towards the sun stay even when the camera cannot see them, because the shadow
    // pass still needs them.
    if (glm::dot(n, SunTravel()) < kMargin) return false;
    // One corner ray that meets the face from the front, or nearly edge-on, is enough to keep it.
    for (const glm::vec3& d : rays)
        if (glm::dot(n, d) < kMargin) return false;
    return true;
}

// The mesh cached under key, built by `build`, keeping only the faces `keep` passes (given
// a face's outward unit normal under "FactoryBuild").
template <typename Keep>
std::shared_ptr<engine::Mesh> FilteredMesh(const std::string& key, const CommonArt::BuildFn& build,
                                           Keep keep) {
    // The inner builder holds build and keep by reference, so it may only run while this call is
    // still on the stack. It must not be stored and run later.
    return CommonArt::Mesh(key, [&build, &keep](MeshBuilder& out) {
        MeshBuilder whole;
        build(whole);
        const engine::Mesh m = whole.Build();
        engine::Mesh kept;
        // Maps an old vertex index to its new one, with UINT32_MAX meaning not copied yet.
        // Vertices shared by several kept faces are copied once, and those used only by dropped
        // faces disappear.
        std::vector<uint32_t> remap(m.vertices.size(), UINT32_MAX);
        // Testing i + 2 ignores an incomplete triangle at the end and makes an empty mesh fall
        // straight through.
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const uint32_t t[3] = {m.indices[i], m.indices[i + 1], m.indices[i + 2]};
            const glm::vec3 a = m.vertices[t[0]].position, b = m.vertices[t[1]].position,
                            c = m.vertices[t[2]].position;
            // The normal comes from the winding a, b, c and not from the normals stored in the
            // vertices, which may be smoothed across a curve. A shape wound the wrong way round
            // would therefore have its visible faces dropped and its hidden ones kept.
            const glm::vec3 g = glm::cross(b - a, c - a);
            const float len = glm::length(g);
            // A triangle without area has no direction, and dividing by its zero length would give
            // NaN. It draws nothing, so it is dropped here.
            if (len <= 0 || !keep(g / len)) continue;
            for (uint32_t v : t) {
                if (remap[v] == UINT32_MAX) {
                    remap[v] = static_cast<uint32_t>(kept.vertices.size());
                    kept.vertices.push_back(m.vertices[v]);
                }
                kept.indices.push_back(remap[v]);
            }
        }
        kept.MarkChanged();
        // When no face passes, an empty mesh is handed on. BuildFarm relies on that to skip
        // scenery chunks that hold nothing.
        out.Append(kept);
    });
}

// The mesh of a model less the faces nothing sees. Only for models whose node keeps the
// farm's orientation (moved or scaled, never turned).
std::shared_ptr<engine::Mesh> StillMesh(const std::string& key, const CommonArt::BuildFn& build) {
    // The blades, machine tops, carton flaps and workers turn at run time, so they call
    // CommonArt::Mesh directly and keep all their faces. Passing such a part through here would
    // open holes in it as it turns.
    return FilteredMesh(key, build, [](const glm::vec3& n) { return !FaceUnseen(n); });
}

// A shadow caster hidden inside the model it stands for: only its faces towards the sun.
std::shared_ptr<engine::Mesh> ShadowMesh(const std::string& key, const CommonArt::BuildFn& build) {
    // The sunward side alone gives a closed shape the same outline in the light, so the far side
    // would only add triangles. The limit is the same 0.03 as in FaceUnseen, which keeps faces
    // that are edge-on to the light.
    return FilteredMesh(key, build,
                        [](const glm::vec3& n) { return glm::dot(n, SunTravel()) < 0.03f; });
}

// --- small builders ---------------------------------------------------------------------
// The farm camera sees most things from 30 to 80 units away, where a tree is a few dozen
// pixels across and a flower two or three: the round shapes take few segments, and ends
// that sit on the ground or inside another part are left open.

// A pose as a matrix, so that parts can be placed inside a model's own frame.
glm::mat4 Trs(const glm::vec3& pos, const glm::vec3& euler = glm::vec3(0),
              const glm::vec3& scale = glm::vec3(1)) {
    // Read from right to left: scale first, then turn, then move. The scale therefore acts along
    // the part's own axes, and pos is not affected by it.
    return glm::translate(glm::mat4(1.0f), pos) * glm::mat4_cast(engine::EulerToQuat(euler)) *
           glm::scale(glm::mat4(1.0f), scale);
}

// A flat slab with rounded corners centred on pos (grounds, beds, plinths): its outline
// pushed up, a fraction of a rounded box's triangles. Takes the current solid colour.
void Slab(MeshBuilder& b, const glm::vec3& pos, const glm::vec3& size, float radius,
          int cornerSegments = 2) {
    // The outline is drawn upright in x and y and pushed along z. Turning it 90 degrees about x
    // lays it flat, so size.z becomes the depth and size.y the thickness.
    b.SetTransform(pos, {90, 0, 0})
        .Extrude(MeshBuilder::RoundedRectOutline({size.x, size.z}, radius, cornerSegments), size.y);
}

// A round patch lying on the ground at pos (meadow, water, a tree's shade): a cone too flat
// to see, its rim taking the gradient's bottom colour and its middle the top one.
void Patch(MeshBuilder& b, const glm::vec3& pos, float yaw, const glm::vec2& radii, int segments) {
    // The unit cone is stretched only in x and z, so it stays 0.004 tall whatever its radii.
    // Patches can thus be stacked by small steps in height, as PondMesh does with steps of 0.03.
    b.SetTransform(pos, {0, yaw, 0}, {radii.x, 1, radii.y}).Cone(1.0f, 0.004f, segments, 0, false);
}

// A low rounded ridge along x standing on `base` (crop rows).
void Ridge(MeshBuilder& b, const glm::vec3& base, float length, float width, float height) {
    // The cross-section starts at y = 0, which puts the ridge on its base, and the 90 degree yaw
    // points the extrusion along x. A crop row 0.7 wide and 0.45 high has shoulders 0.315 out at
    // 0.225 up, then 0.19 out at about 0.4, below the crest.
    const float w = width / 2;
    b.SetTransform(base, {0, 90, 0})
        .Extrude({{-w, 0},
                  {w, 0},
                  {w * 0.9f, height * 0.5f},
                  {w * 0.55f, height * 0.9f},
                  {0, height},
                  {-w * 0.55f, height * 0.9f},
                  {-w * 0.9f, height * 0.5f}},
                 length);
}

// A fruit, a flower head, an eye: a pixel or two across.
void Dot(MeshBuilder& b, const glm::vec3& pos, float radius) {
    // Sets no colour, so it takes whatever the caller set last.
    b.SetTransform(pos).Sphere(radius, 4, 2);
}

// Both ends get a post, so two runs that meet at a corner each place one on the same spot. The
// fence is vertical throughout, with the post and rail heights added to the points a and c.
void Picket(MeshBuilder& b, glm::vec3 a, glm::vec3 c, const glm::vec4& color, float spacing = 1.0f,
            bool caps = true) {
    // A white picket fence from a to c: posts about `spacing` apart and two rails.
    const glm::vec3 d = c - a;
    const float len = glm::length(glm::vec2(d.x, d.z));
    // A run this short has no useful direction, and at zero length the yaw below would mean
    // nothing.
    if (len < 0.1f) return;
    // The arguments are x then z, so a run along +z has yaw 0. That matches the rail box, whose
    // length lies along z.
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    // This counts the gaps, so the loop below places one more post than that. The front fence from
    // -6.4 to -1.8 is 4.6 long: at a spacing of 1 it gets 5 gaps and 6 posts, 0.92 apart. At least
    // one gap keeps the division below valid.
    const int posts = std::max(1, static_cast<int>(std::round(len / spacing)));
    for (int i = 0; i <= posts; ++i) {
        const glm::vec3 p = a + d * (static_cast<float>(i) / posts);
        b.SetColor(color)
            .SetTransform(p + glm::vec3(0, 0.45f, 0), {0, yaw, 0})
            .Box({0.14f, 0.9f, 0.14f});
        // The long fence round the compound passes false here, as the pointed caps would be too
        // small to notice at its distance and number of posts.
        if (caps)
            b.SetColor(Shade(color, -0.06f))
                .SetTransform(p + glm::vec3(0, 0.95f, 0), {0, yaw + 45, 0})
                .Cone(0.11f, 0.16f, 4, 0, false);
    }
    for (float y : {0.35f, 0.7f})
        b.SetColor(Shade(color, -0.04f))
            .SetTransform((a + c) * 0.5f + glm::vec3(0, y, 0), {0, yaw, 0})
            .Box({0.06f, 0.09f, len});
}

// p is the point on the ground and s scales the whole tree. The trunk reaches 1.6 * s while the
// crowns start at 1.05, 1.2 and 1.35 times s, so its open top stays covered at any size. A crown
// raised without a longer trunk would show the hole. Kinds other than 0 and 1 take the last shape.
void RoundTree(MeshBuilder& b, glm::vec3 p, float s, const glm::vec4& crown, int kind) {
    // The trunk's ends are in the ground and inside the crown.
    b.SetColor(Rgb(0xB07A4F))
        .SetTransform(p + glm::vec3(0, 0.8f * s, 0))
        .Cylinder(0.2f * s, 1.6f * s, 6, false);
    switch (kind) {
        case 0:  // round
            b.SetGradient(Shade(crown, -0.12f), Shade(crown, 0.18f))
                .SetTransform(p + glm::vec3(0, 2.3f * s, 0))
                .Sphere(1.25f * s, 9, 5);
            b.SetGradient(Shade(crown, -0.05f), Shade(crown, 0.25f))
                .SetTransform(p + glm::vec3(0.55f * s, 2.9f * s, -0.25f * s))
                .Sphere(0.75f * s, 7, 4);
            break;
        case 1:  // tall, two cones (no one sees under them)
            b.SetGradient(Shade(crown, -0.15f), Shade(crown, 0.1f))
                .SetTransform(p + glm::vec3(0, 2.2f * s, 0))
                .Cone(1.2f * s, 2.0f * s, 9, 0, false);
            b.SetGradient(Shade(crown, -0.05f), Shade(crown, 0.2f))
                .SetTransform(p + glm::vec3(0, 3.3f * s, 0))
                .Cone(0.85f * s, 1.6f * s, 9, 0, false);
            break;
        default:  // lollipop tree
            b.SetGradient(Shade(crown, -0.05f), Shade(crown, 0.25f))
                .SetTransform(p + glm::vec3(0, 2.4f * s, 0))
                .Sphere(1.05f * s, 9, 5);
            b.SetColor(Palette::White)
                .SetTransform(p + glm::vec3(0, 2.4f * s, -0.05f * s), {90, 0, 0})
                .Torus(0.8f * s, 0.1f * s, 10, 3);
            break;
    }
}

// Two squashed balls make the body, the smaller one to the right. p lies on the ground.
void Bush(MeshBuilder& b, glm::vec3 p, float s, const glm::vec4& c, const glm::vec4& dot) {
    b.SetGradient(Shade(c, -0.12f), Shade(c, 0.15f))
        .SetTransform(p + glm::vec3(0, 0.45f * s, 0), {}, {1, 0.8f, 1})
        .Sphere(0.7f * s, 8, 4);
    b.SetGradient(Shade(c, -0.08f), Shade(c, 0.18f))
        .SetTransform(p + glm::vec3(0.55f * s, 0.35f * s, 0.1f), {}, {1, 0.8f, 1})
        .Sphere(0.5f * s, 6, 4);
    for (int i = 0; i < 4; ++i) {
        // The angle goes 0, 1.7, 3.4, 5.1, and the negated absolute sine puts the dots on the -z
        // side, the one the camera sees. Dots spread evenly round the bush would leave half of
        // them hidden.
        const float a = i * 1.7f;
        b.SetColor(dot)
            .SetTransform(p + glm::vec3(0.45f * s * std::cos(a), 0.5f * s + 0.12f * (i % 2),
                                        -0.45f * s * std::abs(std::sin(a)) - 0.1f))
            .Sphere(0.11f * s, 5, 3);
    }
}

// Scatters n flowers up to 1.2 to the sides and 1 in depth round p. Each takes three draws from
// the caller's stream, so changing n moves whatever is drawn from h afterwards.
void Flowers(MeshBuilder& b, glm::vec3 p, int n, Hash& h) {
    static const glm::vec4 petals[] = {Palette::Pink, Palette::White, Palette::Lavender,
                                       Palette::Lemon, Rgb(0xFFB38A)};
    for (int i = 0; i < n; ++i) {
        const glm::vec3 q = p + glm::vec3(h.Range(-1.2f, 1.2f), 0, h.Range(-1.0f, 1.0f));
        b.SetColor(Rgb(0x6DBE6E))
            .SetTransform(q + glm::vec3(0, 0.15f, 0))
            .Cylinder(0.03f, 0.3f, 3, false);
        // The 5 is the length of the petals table; change them together.
        b.SetColor(petals[h.Pick(5)])
            .SetTransform(q + glm::vec3(0, 0.36f, 0), {}, {1, 0.6f, 1})
            .Sphere(0.2f, 5, 2);
    }
}

// The 90 degree roll lays the drum on its side, and its centre is one radius, 0.55, above p, so
// the bale rests on p. A bale stacked on others goes 1.1 higher, as BarnMesh does.
void HayBale(MeshBuilder& b, glm::vec3 p, float yaw) {
    // The band is a short wider drum, its sides in line with the bale's.
    b.SetGradient(Rgb(0xE9C46A), Rgb(0xF7DE8E))
        .SetTransform(p + glm::vec3(0, 0.55f, 0), {0, yaw, 90})
        .Cylinder(0.55f, 1.1f, 8);
    b.SetColor(Rgb(0xD4A94F))
        .SetTransform(p + glm::vec3(0, 0.55f, 0), {0, yaw, 90})
        .Cylinder(0.575f, 0.08f, 8, false);
}

// Modelled with the head towards -z, so at yaw 0 it looks at the camera. Parts are placed in the
// animal's own frame and turned together about p, its point on the ground.
void Cow(MeshBuilder& b, glm::vec3 p, float yaw) {
    const glm::mat4 frame = Trs(p, {0, yaw, 0});
    b.SetColor(Palette::White)
        .SetTransform(frame * Trs(glm::vec3(0, 0.95f, 0)))
        .RoundedBox({0.9f, 0.75f, 1.6f}, 0.3f, 2);
    b.SetColor(Rgb(0x5A463E));
    // The spots are balls flattened to a fifth along the direction that points out of the hide. A
    // radius of 0.25 becomes 0.05 deep, and the centre at 0.46 lies right at the body's side,
    // which is 0.45 out.
    b.SetTransform(frame * Trs(glm::vec3(0.46f, 1.05f, 0.2f), {}, {0.2f, 1, 1}))
        .Sphere(0.25f, 5, 3);
    b.SetTransform(frame * Trs(glm::vec3(-0.46f, 0.9f, -0.35f), {}, {0.2f, 1, 1}))
        .Sphere(0.2f, 5, 3);
    b.SetTransform(frame * Trs(glm::vec3(0.1f, 1.33f, -0.2f), {}, {1, 0.2f, 1}))
        .Sphere(0.22f, 5, 3);
    for (float x : {-0.3f, 0.3f})
        for (float z : {-0.55f, 0.55f})
            b.SetColor(Palette::White)
                .SetTransform(frame * Trs(glm::vec3(x, 0.3f, z)))
                .Cylinder(0.12f, 0.6f, 5, false);
    b.SetColor(Palette::White)
        .SetTransform(frame * Trs(glm::vec3(0, 1.25f, -0.95f)))
        .RoundedBox({0.6f, 0.55f, 0.55f}, 0.18f, 2);
    b.SetColor(Rgb(0xFFB3C7))
        .SetTransform(frame * Trs(glm::vec3(0, 1.12f, -1.22f)))
        .Box({0.5f, 0.28f, 0.16f});
    b.SetColor(Rgb(0x3B2218));
    for (float x : {-0.14f, 0.14f})
        b.SetTransform(frame * Trs(glm::vec3(x, 1.36f, -1.22f))).Sphere(0.05f, 4, 2);
    b.SetColor(Palette::Cream);
    for (float x : {-0.24f, 0.24f})
        b.SetTransform(frame * Trs(glm::vec3(x, 1.58f, -0.95f), {0, 0, x * 150}))
            .Cone(0.06f, 0.22f, 4, 0, false);
}

// Six overlapping balls make the fleece. As with the cow, the head points to -z and the legs end
// at the height of p.
void Sheep(MeshBuilder& b, glm::vec3 p, float yaw) {
    const glm::mat4 frame = Trs(p, {0, yaw, 0});
    const glm::vec3 puffs[] = {{0, 0.85f, 0},        {0.3f, 0.95f, 0.3f},    {-0.3f, 0.95f, 0.25f},
                               {0.25f, 0.9f, -0.3f}, {-0.25f, 0.92f, -0.3f}, {0, 1.1f, 0}};
    for (const auto& q : puffs)
        b.SetColor(Palette::White).SetTransform(frame * Trs(q)).Sphere(0.42f, 6, 4);
    b.SetColor(Rgb(0x4A3A36))
        .SetTransform(frame * Trs(glm::vec3(0, 0.98f, -0.72f)))
        .Sphere(0.26f, 6, 4);
    for (float x : {-0.22f, 0.22f})
        for (float z : {-0.3f, 0.3f})
            b.SetColor(Rgb(0x4A3A36))
                .SetTransform(frame * Trs(glm::vec3(x, 0.25f, z)))
                .Cylinder(0.07f, 0.5f, 4, false);
}

// c is the middle of the field on the ground, and size is its width in x and depth in z. The kind
// wraps round the four crops, and kind 3 grows pumpkins instead of ridges.
void Field(MeshBuilder& b, glm::vec3 c, glm::vec2 size, int kind) {
    const glm::vec4 soil = Rgb(0xC99A6E);
    b.SetColor(soil).SetTransform(c + glm::vec3(0, 0.05f, 0)).Box({size.x, 0.1f, size.y});
    static const glm::vec4 crops[] = {Rgb(0x86CF7E), Rgb(0xF3D36B), Rgb(0xB7A2DD), Rgb(0xFF9F6B)};
    const glm::vec4 crop = crops[kind % 4];
    // Rows are about 1.4 or more apart, with at least two. A depth of 5 gives 5 / 1.4 = 3 rows,
    // each in the middle of a strip 1.67 deep, so the first lies 0.83 from the front edge.
    const int rows = std::max(2, static_cast<int>(size.y / 1.4f));
    for (int r = 0; r < rows; ++r) {
        const float z = c.z - size.y / 2 + (r + 0.5f) * size.y / rows;
        // Pumpkins stand 1.6 apart, the first 0.8 from the left edge. The count is rounded down so
        // the last stays on the soil: a width of 6 gives three, at 0.8, 2.4 and 4.0.
        if (kind % 4 == 3) {
            // Pumpkins along the row.
            for (int i = 0; i < static_cast<int>(size.x / 1.6f); ++i)
                b.SetGradient(Shade(crop, -0.1f), Shade(crop, 0.15f))
                    .SetTransform({c.x - size.x / 2 + 0.8f + i * 1.6f, 0.35f, z}, {}, {1, 0.75f, 1})
                    .Sphere(0.38f, 6, 4);
        } else {
            b.SetGradient(Shade(crop, -0.15f), Shade(crop, 0.12f));
            // The ridge starts at 0.08, a little under the soil's top at 0.1, so no gap can show
            // beneath it. It ends 0.3 short of the soil on both sides.
            Ridge(b, {c.x, 0.08f, z}, size.x - 0.6f, 0.7f, 0.45f);
        }
    }
}

// --- the production areas ---------------------------------------------------------------

void AreaGroundMesh(MeshBuilder& b, const AreaLook& k) {
    // The layers climb in small steps so that none share a height and flicker: the border ends at
    // 0.08, the pad at 0.10, and the tiles lie at 0.105.
    b.SetColor(Shade(k.pad, -0.06f));
    Slab(b, {0, 0.04f, 0}, {2 * kAreaHalfW + 0.4f, 0.08f, 2 * kAreaHalfD + 0.4f}, 0.3f);
    b.SetColor(k.pad);
    Slab(b, {0, 0.07f, 0}, {2 * kAreaHalfW - 0.2f, 0.06f, 2 * kAreaHalfD - 0.2f}, 0.3f);
    // Checkered tiles, every other one a shade lighter.
    constexpr float kTile = 1.25f;
    // Only whole tiles are laid. The width gives 12.2 / 1.25 = 9 and the depth 9.4 / 1.25 = 7.
    // Subtracting half of the count minus one centres them, so the nine columns run from x -5 to
    // 5.
    const int nx = static_cast<int>((2 * kAreaHalfW - 0.6f) / kTile);
    const int nz = static_cast<int>((2 * kAreaHalfD - 0.6f) / kTile);
    for (int ix = 0; ix < nx; ++ix)
        for (int iz = 0; iz < nz; ++iz)
            if ((ix + iz) % 2 == 0)
                b.SetColor(Shade(k.pad, 0.32f))
                    .SetTransform(
                        {(ix - (nx - 1) / 2.0f) * kTile, 0.105f, (iz - (nz - 1) / 2.0f) * kTile})
                    .Plane({kTile, kTile});
    // The back row's low deck, in the area's colours.
    b.SetColor(Shade(k.platform, -0.1f));
    Slab(b, {-0.6f, kBackRowLift / 2 - 0.04f, kBackRowZ}, {11.4f, kBackRowLift - 0.08f, 2.1f}, 0.1f,
         1);
    // Boards are 0.5 deep and 0.53 apart, leaving a thin dark line of the slab between them.
    for (int i = 0; i < 4; ++i)
        b.SetColor(i % 2 ? Shade(k.pad, 0.25f) : Shade(k.pad, 0.1f))
            .SetTransform({-0.6f, kBackRowLift - 0.03f, kBackRowZ - 0.79f + i * 0.53f})
            .Box({11.3f, 0.06f, 0.5f});
    b.SetColor(Palette::Cream)
        .SetTransform({-0.6f, kBackRowLift - 0.02f, kBackRowZ - 1.06f})
        .Box({11.5f, 0.08f, 0.08f});
}

// The front side, at z0, stays open between x -1.8 and 1.8 as the entrance. The other three sides
// are closed.
void AreaFenceMesh(MeshBuilder& b) {
    const float x0 = -kAreaHalfW, x1 = kAreaHalfW, z0 = -kAreaHalfD, z1 = kAreaHalfD;
    const glm::vec4 white = Rgb(0xFFFBF4);
    Picket(b, {x0, 0, z0}, {-1.8f, 0, z0}, white);
    Picket(b, {1.8f, 0, z0}, {x1, 0, z0}, white);
    Picket(b, {x0, 0, z0}, {x0, 0, z1}, white);
    Picket(b, {x1, 0, z0}, {x1, 0, z1}, white);
    Picket(b, {x0, 0, z1}, {x1, 0, z1}, white);
}

void BeltMesh(MeshBuilder& b, const AreaLook& k) {
    const float len = kBeltRight - kBeltLeft, cx = (kBeltLeft + kBeltRight) / 2;
    // The legs start at -5.6 and step by 2.5, so there are pairs at -5.6, -3.1, -0.6 and 1.9. The
    // next would be at 4.4, past the belt's end.
    for (float x = kBeltLeft + 0.4f; x < kBeltRight; x += 2.5f)
        for (float dz : {-0.38f, 0.38f})
            b.SetColor(Shade(k.trim, -0.2f))
                .SetTransform({x, 0.3f, kBeltZ + dz})
                .Box({0.14f, 0.6f, 0.14f});
    b.SetColor(Shade(k.body, -0.25f));
    Slab(b, {cx, kBeltTop - 0.12f, kBeltZ}, {len, 0.2f, 0.95f}, 0.08f, 1);
    b.SetColor(Rgb(0x6E5A55))
        .SetTransform({cx, kBeltTop - 0.01f, kBeltZ})
        .Box({len - 0.1f, 0.04f, 0.72f});
    // The slats are flat planes at 0.775, just above the band's top at 0.76. At the same height
    // the two would flicker.
    for (float x = kBeltLeft + 0.3f; x < kBeltRight - 0.1f; x += 0.6f)
        b.SetColor(Rgb(0x877470)).SetTransform({x, kBeltTop + 0.025f, kBeltZ}).Plane({0.08f, 0.7f});
    for (float dz : {-0.46f, 0.46f})
        b.SetColor(k.trim)
            .SetTransform({cx, kBeltTop + 0.08f, kBeltZ + dz})
            .Box({len, 0.14f, 0.1f});
    // Rollers at both ends.
    for (float x : {kBeltLeft + 0.05f, kBeltRight - 0.05f})
        b.SetColor(Shade(k.body, -0.1f))
            .SetTransform({x, kBeltTop - 0.1f, kBeltZ}, {90, 0, 0})
            .Cylinder(0.16f, 0.95f, 8);
}

void DecoMesh(MeshBuilder& b, int area) {
    // The seed differs by area, so each has its own scatter of flowers.
    Hash h(101 + area);
    if (area == 0) {
        // A little barn shed and milk cans.
        const glm::vec3 s{3.6f, 0, 3.6f};
        b.SetGradient(Rgb(0xF28CA6), Rgb(0xFFB3C7))
            .SetTransform(s + glm::vec3(0, 0.9f, 0))
            .Box({2.6f, 1.8f, 1.6f});
        b.SetColor(Rgb(0xC25478))
            .SetTransform(s + glm::vec3(0, 1.8f, 0))
            .Extrude({{-1.55f, 0}, {1.55f, 0}, {0, 1.0f}}, 1.9f);
        b.SetColor(Palette::Cream)
            .SetTransform(s + glm::vec3(0, 0.7f, -0.82f))
            .Box({1.0f, 1.3f, 0.06f});
        b.SetColor(Rgb(0xE97C9C))
            .SetTransform(s + glm::vec3(0, 0.7f, -0.85f))
            .Box({0.84f, 1.14f, 0.04f});
        for (float x : {-1.2f, -0.6f}) {
            const glm::vec3 c = glm::vec3(-5.0f + x, 0, 3.8f);
            b.SetGradient(Rgb(0xC8D3E2), Rgb(0xF4F7FB))
                .SetTransform(c + glm::vec3(0, 0.35f, 0))
                .Cylinder(0.22f, 0.7f, 8);
            b.SetColor(Rgb(0xB8C5D6))
                .SetTransform(c + glm::vec3(0, 0.78f, 0))
                .Cylinder(0.13f, 0.18f, 6);
        }
        // These two bales lie with nearly the same yaw, 90 and 80, so the pair looks put down by
        // hand.
        HayBale(b, {-2.0f, 0, 3.9f}, 90);
        HayBale(b, {-3.2f, 0, 4.1f}, 80);
    } else if (area == 1) {
        for (int i = 0; i < 6; ++i)
            Bush(b, {-5.2f + i * 2.0f, 0, 4.0f}, 0.9f, kLeaf,
                 i % 2 ? Rgb(0x4F72C4) : Rgb(0xE8375C));
    } else {
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 c{-4.8f + i * 2.6f, 0, 3.9f};
            b.SetColor(Rgb(0xB07A4F))
                .SetTransform(c + glm::vec3(0, 0.2f, 0))
                .Box({1.0f, 0.4f, 1.0f});
            for (int k = 0; k < 3; ++k)
                b.SetGradient(Rgb(0xE8A53A), Rgb(0xFFD970))
                    .SetTransform(c + glm::vec3(0, 0.55f + k * 0.32f, 0))
                    .Cylinder(0.5f - k * 0.1f, 0.3f, 9);
            b.SetColor(Rgb(0xFFD970)).SetTransform(c + glm::vec3(0, 1.4f, 0)).Sphere(0.22f, 6, 4);
            b.SetColor(Rgb(0x6B3F22))
                .SetTransform(c + glm::vec3(0, 0.6f, -0.42f), {90, 0, 0})
                .Cylinder(0.1f, 0.05f, 6);
        }
        Flowers(b, {3.8f, 0, 4.0f}, 10, h);
    }
    // Drawn last from h, so in the third area these flowers depend on the ten drawn before them.
    Flowers(b, {-5.6f, 0, -4.4f}, 5, h);
}

// The front is -z, towards the belt and the camera. Everything is in the machine's own frame,
// before kMachineScale, with the floor at y = 0.
void MachineBodyMesh(MeshBuilder& b, const AreaLook& k, int area) {
    b.SetColor(Shade(k.body, -0.3f)).SetTransform({0, 0.09f, 0}).Box({1.5f, 0.18f, 1.2f});
    b.SetGradient(Shade(k.body, -0.05f), Shade(k.body, 0.2f))
        .SetTransform({0, 0.63f, 0})
        .RoundedBox({1.36f, 0.9f, 1.05f}, 0.18f, 1);
    // Panel, dial and needle are set one in front of another, at z -0.52, -0.56 and -0.585. Each
    // one's front face lies ahead of the one behind it; bringing them level would hide the needle
    // or make it flicker.
    b.SetColor(k.trim)
        .SetTransform({0, 0.66f, -0.52f})
        .Extrude(MeshBuilder::RoundedRectOutline({0.9f, 0.5f}, 0.12f, 2), 0.04f);
    b.SetColor(Palette::White)
        .SetTransform({-0.22f, 0.68f, -0.56f}, {90, 0, 0})
        .Cylinder(0.13f, 0.04f, 8);
    b.SetColor(Rgb(0xE8506A))
        .SetTransform({-0.19f, 0.71f, -0.585f}, {0, 0, -40})
        .Box({0.02f, 0.1f, 0.01f});
    b.SetColor(area == 1 ? Rgb(0xFF9DBA) : Rgb(0x7FD6B2))
        .SetTransform({0.22f, 0.68f, -0.57f})
        .Sphere(0.08f, 5, 3);
    // The spout the candies come out of.
    b.SetColor(Shade(k.body, -0.15f))
        .SetTransform({0, 1.12f, -0.55f}, {-60, 0, 0})
        .Cylinder(0.12f, 0.42f, 6);
    // The ring sits at the spout's mouth. kSpout lies just beyond it, so if the spout moves, that
    // constant has to follow for candies to appear at the opening.
    b.SetColor(k.trim).SetTransform({0, 1.24f, -0.72f}, {-60, 0, 0}).Torus(0.12f, 0.035f, 6, 3);
    // The vessel on top.
    switch (area) {
        case 0:  // a copper caramel pot
            b.SetGradient(Rgb(0xC9824A), Rgb(0xF2B27A))
                .SetTransform({0, 1.08f, 0.05f})
                .Lathe({{0, 0},
                        {0.36f, 0.02f},
                        {0.44f, 0.18f},
                        {0.46f, 0.42f},
                        {0.4f, 0.44f},
                        {0, 0.44f}},
                       10);
            break;
        case 1:  // a berry press bowl
            b.SetGradient(Shade(Palette::Cream, -0.08f), Palette::Cream)
                .SetTransform({0, 1.08f, 0.05f})
                .Lathe({{0, 0}, {0.3f, 0.02f}, {0.46f, 0.2f}, {0.5f, 0.36f}, {0, 0.36f}}, 10);
            for (int i = 0; i < 5; ++i) {
                // Five berries evenly round a circle: 360 / 5 = 72 degrees apart.
                const float a = i * 2 * kPi / 5;
                b.SetColor(i % 2 ? Rgb(0x4F72C4) : Rgb(0xE8375C))
                    .SetTransform({0.22f * std::cos(a), 1.46f, 0.05f + 0.22f * std::sin(a)})
                    .Sphere(0.11f, 5, 3);
            }
            break;
        default:  // a honey hive
            for (int i = 0; i < 3; ++i)
                b.SetGradient(Rgb(0xE8A53A), Rgb(0xFFE08A))
                    .SetTransform({0, 1.15f + i * 0.2f, 0.05f})
                    .Cylinder(0.44f - i * 0.1f, 0.2f, 9);
            b.SetColor(Rgb(0x6B3F22))
                .SetTransform({0, 1.2f, -0.37f}, {90, 0, 0})
                .Cylinder(0.08f, 0.04f, 6);
            break;
    }
}

// What a machine's shadow is cast by: its block and its vessel as plain shapes just inside
// the model, so they never show. The thirty machines' shadows are drawn again whenever the
// camera moves, and these take a fraction of the model's triangles.
void MachineShadowMesh(MeshBuilder& b, int area) {
    // Has to stay within MachineBodyMesh. This block is 0.58 to each side where the body has 0.68,
    // and its top is at 0.98 under the body's 1.08. Made larger than the model, it would show
    // through as white.
    b.SetColor(Palette::White).SetTransform({0, 0.5f, 0}).Box({1.16f, 0.96f, 0.84f});
    switch (area) {
        case 0:
            // Widens from 0.34 to 0.42 between 1.12 and 1.48, inside a pot that goes from about
            // 0.36 to 0.46 between 1.08 and 1.52.
            b.SetTransform({0, 1.3f, 0.05f}).Cone(0.34f, 0.36f, 8, 0.42f);
            break;
        case 1:
            b.SetTransform({0, 1.26f, 0.05f}).Cone(0.28f, 0.28f, 8, 0.44f);
            break;
        default:
            // The same tiers as the hive on the model, 0.04 narrower each.
            for (int i = 0; i < 3; ++i)
                b.SetTransform({0, 1.15f + i * 0.2f, 0.05f}).Cylinder(0.4f - i * 0.1f, 0.18f, 8);
            break;
    }
}

// The part of the machine that turns while it works.
void MachineTopMesh(MeshBuilder& b, int area) {
    // The origin is the pivot: the clip turns this part about its own y axis. The spoon's lean and
    // the press's knob on one side are what make the turning visible.
    switch (area) {
        case 0:  // a stirring spoon
            b.SetColor(Rgb(0xB07A4F))
                .SetTransform({0.14f, 0.32f, 0}, {0, 0, 18})
                .Cylinder(0.04f, 0.75f, 5);
            b.SetColor(Rgb(0xB07A4F))
                .SetTransform({0.04f, 0.0f, 0}, {}, {1, 0.5f, 1})
                .Sphere(0.1f, 5, 3);
            break;
        case 1:  // a press handle with a berry knob
            b.SetColor(Rgb(0x9AA7C8)).SetTransform({0, 0.22f, 0}).Cylinder(0.05f, 0.44f, 5, false);
            b.SetColor(Rgb(0x9AA7C8))
                .SetTransform({0, 0.44f, 0}, {0, 0, 90})
                .Cylinder(0.04f, 0.7f, 5);
            b.SetColor(Rgb(0xE8375C)).SetTransform({0.35f, 0.44f, 0}).Sphere(0.09f, 5, 3);
            break;
        default:  // a honey dipper
            b.SetColor(Rgb(0xC98A4B)).SetTransform({0, 0.3f, 0}).Cylinder(0.035f, 0.6f, 5);
            for (int i = 0; i < 3; ++i)
                b.SetColor(Rgb(0xE8A53A))
                    .SetTransform({0, 0.05f + i * 0.1f, 0})
                    .Cylinder(0.12f - i * 0.02f, 0.07f, 6);
            break;
    }
}

// One full turn takes `seconds`. The clip ends on 360 degrees, the same pose as 0, so the loop has
// no jump. "Top" must match the child's name under the machine that carries the controller.
std::shared_ptr<const engine::AnimatorStateMachine> SpinMachine(float seconds) {
    auto clip = std::make_shared<engine::AnimationClip>("Work", seconds, true);
    clip->Euler("Top", {{0, {0, 0, 0}}, {seconds / 2, {0, 180, 0}}, {seconds, {0, 360, 0}}});
    return engine::AnimatorStateMachine::SingleClip(clip);
}

void CartonBoxMesh(MeshBuilder& b) {
    const glm::vec4 card = Rgb(0xDDA86F), inner = Rgb(0xB9844F);
    b.SetColor(inner).SetTransform({0, 0.06f, 0}).Box({1.4f, 0.08f, 1.4f});
    // One wall with its inner lining is described at the -z side and turned by 0, 90, 180 and 270
    // degrees. The box is open at the top, and the walls end at y = 1, where BuildFarm puts the
    // hinges.
    for (int k = 0; k < 4; ++k) {
        const float yaw = 90.0f * k;
        const glm::mat4 side = Trs({0, 0, 0}, {0, yaw, 0});
        b.SetGradient(Shade(card, -0.08f), card)
            .SetTransform(side * Trs({0, 0.5f, -0.67f}))
            .Box({1.4f, 1.0f, 0.06f});
        b.SetColor(inner).SetTransform(side * Trs({0, 0.5f, -0.635f})).Box({1.3f, 0.96f, 0.01f});
    }
    // The strip sits at -0.705, just outside the wall's face at -0.70, and the heart is a little
    // further out still.
    b.SetColor(Rgb(0xF7E3B5)).SetTransform({0, 0.5f, -0.705f}).Box({0.3f, 1.0f, 0.01f});
    b.SetColor(Rgb(0xE8506A))
        .SetTransform({0, 0.55f, -0.71f})
        .Extrude(MeshBuilder::HeartOutline(0.3f, 12), 0.02f);
}

void FlapMesh(MeshBuilder& b) {
    // Hinged at its own origin, lying along +z from it.
    b.SetColor(Rgb(0xE3B37D)).SetTransform({0, 0, 0.3f}).Box({1.36f, 0.04f, 0.6f});
}

// The carton's three states: Open waits with the flaps back, Collect is a short squash, and Close
// folds the flaps over and holds them there.
std::shared_ptr<const engine::AnimatorStateMachine> CartonMachine() {
    // Built once and shared by all cartons, which is possible because it is const. The same
    // pattern serves the ready panel, the windmill and the workers.
    static const auto machine = [] {
        // Paths from the node with the controller, the carton. They must match the names BuildFarm
        // gives to the box, the four hinges and the flaps.
        const char* flaps[] = {"Box/HingeFlapF/FlapF", "Box/HingeFlapR/FlapR",
                               "Box/HingeFlapB/FlapB", "Box/HingeFlapL/FlapL"};
        auto open = std::make_shared<engine::AnimationClip>("Open", 1.0f, true);
        auto collect = std::make_shared<engine::AnimationClip>("Collect", 0.3f);
        auto close = std::make_shared<engine::AnimationClip>("Close", 0.4f);
        for (const char* f : flaps) {
            // The flaps have -115 degrees when open and -2 when closed, so a closed lid lies
            // almost flat. The clips start from the open pose, and BuildFarm creates the flaps in
            // it, so nothing jumps at the start.
            open->Euler(f, {{0, {-115, 0, 0}}, {1, {-115, 0, 0}}});
            collect->Euler(f, {{0, {-115, 0, 0}}, {0.12f, {-95, 0, 0}}, {0.3f, {-115, 0, 0}}});
            close->Euler(f, {{0, {-115, 0, 0}}, {0.4f, {-2, 0, 0}}});
        }
        // Each clip keys the box's scale, even where it does not change. Without these keys a
        // state would say nothing of the size, and a squash could be left behind.
        open->Scale("Box", {{0, {1, 1, 1}}, {1, {1, 1, 1}}});
        // The box grows to 1.1 in x and z while shrinking to 0.86 in height. 1.1 * 1.1 * 0.86 is
        // about 1.04, so it seems to be squeezed and not to shrink.
        collect->Scale("Box", {{0, {1, 1, 1}}, {0.1f, {1.1f, 0.86f, 1.1f}}, {0.3f, {1, 1, 1}}},
                       engine::Interpolation::Smooth);
        close->Scale("Box", {{0, {1, 1, 1}}, {0.4f, {1, 1, 1}}});
        auto m = std::make_shared<engine::AnimatorStateMachine>();
        // Collect is a trigger and returns to Open without a condition once its clip has run.
        // IsClose is a bool, and the carton stays closed until it is cleared. Both Collect and
        // Close are reached only from Open, so closing during a squash waits for the squash to
        // end.
        m->AddBool("IsClose")
            .AddTrigger("Collect")
            .AddState("Open", open)
            .AddState("Collect", collect)
            .AddState("Close", close)
            .AddTransition("Open", "Collect", {engine::AnimatorCondition::If("Collect")})
            .AddTransition("Collect", "Open", {}, 1.0f)
            .AddTransition("Open", "Close", {engine::AnimatorCondition::If("IsClose")})
            .AddTransition("Close", "Open", {engine::AnimatorCondition::IfNot("IsClose")});
        return std::shared_ptr<const engine::AnimatorStateMachine>(m);
    }();
    return machine;
}

// The collect panel bobs and pulses while a payout waits.
std::shared_ptr<const engine::AnimatorStateMachine> ReadyMachine() {
    static const auto machine = [] {
        // The controller sits on the parent of "Canvas", the name PanelCanvas gives to the panel
        // it loads. The keys set the canvas position outright, from 0 up to 0.3 and back, so the
        // panel's place in the world has to come from the parent node.
        auto clip = std::make_shared<engine::AnimationClip>("CollectReady", 0.9f, true);
        clip->Position("Canvas", {{0, {0, 0, 0}}, {0.45f, {0, 0.3f, 0}}, {0.9f, {0, 0, 0}}},
                       engine::Interpolation::Smooth)
            .Scale("Canvas/bg", {{0, {1, 1, 1}}, {0.45f, {1.07f, 1.07f, 1}}, {0.9f, {1, 1, 1}}},
                   engine::Interpolation::Smooth);
        return engine::AnimatorStateMachine::SingleClip(clip);
    }();
    return machine;
}

// --- manager buildings ------------------------------------------------------------------

void LotMesh(MeshBuilder& b) {
    // Does not depend on the lot, so all lots share one mesh under one key. The lawn is 8 wide and
    // the sandy plot 6.6, each raised a little over the one below.
    b.SetColor(Shade(kGrass, 0.1f));
    Slab(b, {0, 0.03f, 0}, {8.0f, 0.06f, 7.4f}, 0.5f);
    b.SetColor(Rgb(0xDDB98C));
    Slab(b, {0, 0.06f, 0.3f}, {6.6f, 0.06f, 5.2f}, 0.35f);
    for (float x : {-3.4f, 3.4f})
        for (float z : {-2.6f, 3.2f}) {
            b.SetColor(kWood).SetTransform({x, 0.4f, z}).Box({0.14f, 0.8f, 0.14f});
            b.SetColor(Rgb(0xFF8FB0)).SetTransform({x, 0.75f, z - 0.1f}).Box({0.3f, 0.14f, 0.02f});
        }
}

// The front is -z. The roof kind repeats every four lots and the sweet every five, so no two of
// the ten buildings share both. i must not be negative: LotLookOf clamps it, but the sweets' table
// is indexed with i % 10.
void BuildingMesh(MeshBuilder& b, int i) {
    const LotLook k = LotLookOf(i);
    const glm::vec4 trim = Palette::Cream;
    b.SetColor(Shade(trim, -0.08f));
    Slab(b, {0, 0.15f, 0}, {6.4f, 0.3f, 5.0f}, 0.15f);
    b.SetGradient(Shade(k.wall, -0.08f), Shade(k.wall, 0.15f))
        .SetTransform({0, 1.8f, 0})
        .RoundedBox({5.6f, 3.0f, 4.2f}, 0.25f, 1);
    b.SetColor(trim).SetTransform({0, 3.36f, 0}).Box({5.9f, 0.22f, 4.5f});
    // Door, windows and a striped awning over the door.
    b.SetColor(Shade(k.roof, -0.25f))
        .SetTransform({0, 1.2f, -2.12f})
        .Extrude(MeshBuilder::RoundedRectOutline({1.3f, 1.8f}, 0.5f, 3), 0.06f);
    b.SetColor(Shade(k.roof, 0.1f))
        .SetTransform({0, 1.2f, -2.16f})
        .Extrude(MeshBuilder::RoundedRectOutline({1.05f, 1.55f}, 0.42f, 3), 0.04f);
    // The knob's centre is at -2.2, in front of the door leaf at -2.16, which itself lies ahead of
    // the frame at -2.12. The windows are layered the same way.
    b.SetColor(Rgb(0xFFD970)).SetTransform({0.32f, 1.05f, -2.2f}).Sphere(0.07f, 5, 3);
    for (float x : {-1.8f, 1.8f}) {
        b.SetColor(trim)
            .SetTransform({x, 2.05f, -2.12f})
            .Extrude(MeshBuilder::RoundedRectOutline({1.1f, 1.0f}, 0.3f, 2), 0.06f);
        b.SetColor(Rgb(0xBFE4FA))
            .SetTransform({x, 2.05f, -2.16f})
            .Extrude(MeshBuilder::RoundedRectOutline({0.85f, 0.75f}, 0.22f, 2), 0.04f);
        b.SetColor(trim).SetTransform({x, 2.05f, -2.19f}).Box({0.06f, 0.75f, 0.02f});
    }
    // Five strips, 0.4 wide and edge to edge, make an awning 2 wide over the 1.3 wide door. The
    // strips with even s, both ends included, take the roof colour.
    for (int s = 0; s < 5; ++s)
        b.SetColor(s % 2 ? Palette::White : k.roof)
            .SetTransform({-0.8f + s * 0.4f, 2.45f, -2.45f}, {-30, 0, 0})
            .Box({0.4f, 0.06f, 0.75f});
    // Roofs of the four kinds the icons show.
    const glm::vec4 roofTop = Shade(k.roof, 0.12f);
    // The three pitched and domed shapes start at 3.4, inside the cream trim that ends at 3.47, so
    // no light shows between wall and roof.
    switch (k.roofKind) {
        case 0:  // gable
            b.SetGradient(k.roof, roofTop)
                .SetTransform({0, 3.4f, 0})
                .Extrude({{-3.3f, 0}, {3.3f, 0}, {0, 2.2f}}, 4.8f, 0.08f, 1);
            b.SetColor(trim).SetTransform({0, 4.25f, -2.42f}).Sphere(0.35f, 6, 4);
            break;
        case 1:  // dome
            b.SetGradient(k.roof, roofTop)
                .SetTransform({0, 3.4f, 0}, {}, {1.05f, 0.62f, 0.82f})
                .Sphere(2.9f, 12, 6);
            b.SetColor(trim).SetTransform({0, 5.2f, 0}).Sphere(0.3f, 6, 4);
            break;
        case 2:  // two slopes, like a workshop
            for (float x : {-1.45f, 1.45f})
                b.SetGradient(k.roof, roofTop)
                    .SetTransform({x, 3.4f, 0})
                    .Extrude({{-1.5f, 0}, {1.5f, 0}, {1.5f, 1.7f}}, 4.8f, 0.06f, 1);
            break;
        default:  // flat with a chimney and a scalloped edge
            b.SetColor(k.roof).SetTransform({0, 3.65f, 0}).RoundedBox({6.0f, 0.4f, 4.6f}, 0.15f, 1);
            for (int s = 0; s < 8; ++s)
                b.SetColor(s % 2 ? Palette::White : roofTop)
                    .SetTransform({-2.62f + s * 0.75f, 3.45f, -2.35f}, {90, 0, 0})
                    .Cylinder(0.38f, 0.08f, 7);
            b.SetColor(Shade(k.roof, -0.2f))
                .SetTransform({1.6f, 4.4f, 0.8f})
                .Box({0.8f, 1.3f, 0.8f});
            break;
    }
    // The manager's sweet on the roof.
    const glm::vec3 top = k.roofKind == 1   ? glm::vec3(0, 5.4f, -0.3f)
                          : k.roofKind == 0 ? glm::vec3(0, 5.9f, 0)
                                            : glm::vec3(-1.2f, 4.6f, -0.8f);
    static const glm::vec4 sweets[] = {Rgb(0xE8B06A), Rgb(0xC2703D), Rgb(0xFF6F96), Rgb(0x9AA7C8),
                                       Rgb(0x7FD6B2), Rgb(0xF5A623), Rgb(0xFF9DBA), Rgb(0x5B3F52),
                                       Rgb(0x8C5A3C), Palette::White};
    const glm::vec4 s = sweets[i % 10];
    switch (i % 5) {
        case 0:  // a cookie
            b.SetColor(s).SetTransform(top, {90, 0, 0}).Cylinder(0.55f, 0.16f, 10);
            b.SetColor(Rgb(0x6B3F22));
            // Steps of 1.6 radians are close to a quarter turn, which spreads the four chips round
            // the cookie's front.
            for (int c = 0; c < 4; ++c)
                Dot(b,
                    top + glm::vec3(0.25f * std::cos(c * 1.6f), 0.25f * std::sin(c * 1.6f), -0.09f),
                    0.07f);
            break;
        case 1:  // a wrapped toffee
            b.SetColor(s).SetTransform(top, {0, 0, 90}).Capsule(0.3f, 0.9f, 8, 2);
            for (float x : {-0.6f, 0.6f})
                b.SetColor(Shade(s, 0.3f))
                    .SetTransform(top + glm::vec3(x, 0, 0), {0, 0, x > 0 ? -90.0f : 90.0f})
                    .Cone(0.28f, 0.35f, 6, 0, false);
            break;
        case 2:  // a gumdrop
            b.SetGradient(Shade(s, -0.1f), Shade(s, 0.25f))
                .SetTransform(top + glm::vec3(0, -0.1f, 0))
                .Cone(0.5f, 0.8f, 10, 0.25f);
            break;
        case 3:  // a star
            b.SetColor(kGold).SetTransform(top).Extrude(MeshBuilder::StarOutline(5, 0.6f, 0.28f),
                                                        0.25f, 0.05f, 1);
            break;
        default:  // a swirl lollipop
            b.SetColor(Palette::White)
                .SetTransform(top + glm::vec3(0, -0.5f, 0))
                .Cylinder(0.06f, 1.0f, 5, false);
            b.SetColor(s)
                .SetTransform(top + glm::vec3(0, 0.2f, 0), {90, 0, 0})
                .Cylinder(0.5f, 0.16f, 10);
            b.SetColor(Palette::White)
                .SetTransform(top + glm::vec3(0, 0.2f, -0.09f), {90, 0, 0})
                .Torus(0.3f, 0.06f, 10, 3);
            break;
    }
    // Window boxes with flowers.
    for (float x : {-1.8f, 1.8f}) {
        b.SetColor(kWood).SetTransform({x, 1.45f, -2.25f}).Box({1.1f, 0.2f, 0.25f});
        for (int f = 0; f < 3; ++f) {
            b.SetColor(f == 1 ? Palette::White : Rgb(0xFF8FB0));
            Dot(b, {x - 0.35f + f * 0.35f, 1.62f, -2.27f}, 0.1f);
        }
    }
}

// --- the barn, silo, windmill and pond ----------------------------------------------------

void BarnMesh(MeshBuilder& b) {
    // The front, at -z, carries all the detail. The parts on the wall are stacked outwards from
    // the corner trims at -4.45 to the door's middle bar at -4.7, so the order of those z values
    // decides what covers what.
    const glm::vec4 wall = Rgb(0xF28CA6), roof = Rgb(0xC25478), trim = Rgb(0xFFFBF4);
    b.SetColor(Shade(trim, -0.1f));
    Slab(b, {0, 0.2f, 0}, {13.0f, 0.4f, 10.0f}, 0.2f);
    b.SetGradient(Shade(wall, -0.1f), Shade(wall, 0.12f))
        .SetTransform({0, 3.4f, 0})
        .RoundedBox({12.0f, 6.2f, 9.0f}, 0.3f, 2);
    // Gambrel roof.
    const std::vector<glm::vec2> gambrel = {
        {-6.6f, 0}, {6.6f, 0}, {5.2f, 2.6f}, {0, 4.4f}, {-5.2f, 2.6f}};
    // The steep lower slopes go from 6.6 out to 5.2 while rising 2.6, then the flatter ones meet
    // at 4.4. Over the walls' 6 that leaves eaves of 0.6, and the ridge ends at 6.4 + 4.4 = 10.8.
    b.SetGradient(roof, Shade(roof, 0.15f))
        .SetTransform({0, 6.4f, 0})
        .Extrude(gambrel, 9.8f, 0.12f, 1);
    b.SetColor(trim)
        .SetTransform({0, 6.45f, -4.95f})
        .Extrude({{-6.7f, -0.1f}, {6.7f, -0.1f}, {6.7f, 0.15f}, {-6.7f, 0.15f}}, 0.2f);
    // Corner trims.
    for (float x : {-5.95f, 5.95f})
        b.SetColor(trim).SetTransform({x, 3.4f, -4.45f}).Box({0.35f, 6.2f, 0.2f});
    // The big door with its white cross, and the hay loft.
    b.SetColor(trim).SetTransform({0, 2.3f, -4.55f}).Box({4.6f, 4.2f, 0.12f});
    b.SetColor(Rgb(0xE0708E)).SetTransform({0, 2.2f, -4.62f}).Box({4.1f, 3.8f, 0.06f});
    for (float sx : {-1.0f, 1.0f}) {
        b.SetColor(trim)
            .SetTransform({sx * 1.02f, 2.2f, -4.68f}, {0, 0, 45})
            .Box({0.25f, 2.8f, 0.04f});
        b.SetColor(trim)
            .SetTransform({sx * 1.02f, 2.2f, -4.68f}, {0, 0, -45})
            .Box({0.25f, 2.8f, 0.04f});
    }
    b.SetColor(trim).SetTransform({0, 2.2f, -4.7f}).Box({0.18f, 3.8f, 0.04f});
    b.SetColor(trim)
        .SetTransform({0, 7.6f, -4.92f})
        .Extrude(MeshBuilder::CircleOutline(1.1f, 12), 0.1f);
    b.SetColor(Rgb(0xFFE9A8))
        .SetTransform({0, 7.6f, -4.98f})
        .Extrude(MeshBuilder::CircleOutline(0.85f, 12), 0.06f);
    // A heart weather vane.
    b.SetColor(Rgb(0x9AA7C8)).SetTransform({0, 11.4f, 0}).Cylinder(0.06f, 1.4f, 6);
    b.SetColor(Rgb(0xFF6F96))
        .SetTransform({0, 12.2f, 0})
        .Extrude(MeshBuilder::HeartOutline(0.8f, 12), 0.12f);
    // Silo beside it.
    const glm::vec3 silo{9.6f, 0, 1.0f};
    // The silo's cylinder is left open at both ends: the lower stands on the ground and the dome
    // covers the upper.
    b.SetGradient(Shade(Palette::Lavender, -0.1f), Shade(Palette::Lavender, 0.15f))
        .SetTransform(silo + glm::vec3(0, 4.6f, 0))
        .Cylinder(2.2f, 9.2f, 14, false);
    for (float y : {2.5f, 5.0f, 7.5f})
        b.SetColor(trim).SetTransform(silo + glm::vec3(0, y, 0)).Cylinder(2.27f, 0.18f, 14, false);
    b.SetGradient(Shade(Palette::Mint, -0.05f), Shade(Palette::Mint, 0.25f))
        .SetTransform(silo + glm::vec3(0, 9.2f, 0), {}, {1, 0.8f, 1})
        .Sphere(2.3f, 12, 6);
    // Hay bales and a cart.
    HayBale(b, {-7.6f, 0, -4.2f}, 20);
    HayBale(b, {-8.4f, 0, -2.6f}, 100);
    // Stacked on the other two: 1.1 is twice a bale's radius.
    HayBale(b, {-8.0f, 1.1f, -3.4f}, 60);
}

void WindmillMesh(MeshBuilder& b) {
    // The tower tapers from 2.2 to 1.2 over 8 units. The blades are not part of this mesh, because
    // it loses its hidden faces and must not turn.
    b.SetGradient(Palette::Cream, Shade(Palette::Cream, 0.3f))
        .SetTransform({0, 4.0f, 0})
        .Cone(2.2f, 8.0f, 12, 1.2f);
    b.SetColor(Rgb(0x7FBDEB)).SetTransform({0, 8.6f, 0}).Cone(1.6f, 1.6f, 12);
    b.SetColor(Rgb(0x9AD0F5))
        .SetTransform({0, 1.1f, -1.95f})
        .Extrude(MeshBuilder::RoundedRectOutline({1.2f, 2.0f}, 0.55f, 3), 0.1f);
    b.SetColor(Rgb(0xBFE4FA))
        .SetTransform({0, 5.0f, -1.55f})
        .Extrude(MeshBuilder::CircleOutline(0.45f, 12), 0.08f);
}

void BladesMesh(MeshBuilder& b) {
    b.SetColor(Rgb(0xFF8FB0)).SetTransform({0, 0, 0}, {90, 0, 0}).Cylinder(0.45f, 0.4f, 12);
    // Arms are made along +y and turned by quarter turns about the hub at the origin. They reach
    // 4.7 out, and with the hub placed at height 8 the tips pass 3.3 above the ground. The sail
    // lies to one side of its arm, as on a real mill.
    for (int i = 0; i < 4; ++i) {
        const glm::mat4 arm = Trs({0, 0, 0}, {0, 0, 90.0f * i});
        b.SetColor(kWood).SetTransform(arm * Trs({0, 2.4f, 0})).Box({0.18f, 4.6f, 0.12f});
        b.SetColor(i % 2 ? Palette::White : Rgb(0xFFE2EA))
            .SetTransform(arm * Trs({0.45f, 2.8f, 0.02f}))
            .Box({0.75f, 3.4f, 0.05f});
    }
}

std::shared_ptr<const engine::AnimatorStateMachine> BladesMachine() {
    static const auto machine = [] {
        auto clip = std::make_shared<engine::AnimationClip>("Windmill", 8.0f, true);
        // Turning from 0 to -360 ends in the pose it began with, so the eight second loop is
        // seamless. "Blades" is the child of the windmill node, which carries the controller.
        clip->Euler("Blades", {{0, {0, 0, 0}}, {4, {0, 0, -180}}, {8, {0, 0, -360}}});
        return std::shared_ptr<const engine::AnimatorStateMachine>(
            engine::AnimatorStateMachine::SingleClip(clip));
    }();
    return machine;
}

void PondMesh(MeshBuilder& b) {
    // The water is lighter towards the middle.
    b.SetColor(Rgb(0xE9E1D4));
    // The rim, water and lily pads lie at 0.12, 0.15 and 0.18. Each is a nearly flat patch, so
    // only these heights decide which one shows.
    Patch(b, {0, 0.12f, 0}, 0, {7.4f, 7.4f * 0.7f}, 20);
    b.SetGradient(CommonArt::Mix(Rgb(0x7FC4EA), Rgb(0xA8DDF5), 0.5f), Rgb(0xA8DDF5));
    Patch(b, {0, 0.15f, 0}, 0, {6.6f, 6.6f * 0.7f}, 20);
    const glm::vec2 pads[] = {{-3, 1}, {2.5f, -1.5f}, {1, 2.4f}, {-1.5f, -2.2f}};
    b.SetColor(Rgb(0x6DBE6E));
    // The second coordinate of a pad is its z, not a height.
    for (const auto& p : pads) Patch(b, {p.x, 0.18f, p.y}, 0, {0.6f, 0.6f}, 8);
    b.SetColor(Rgb(0xFF9DBA)).SetTransform({1.2f, 0.32f, 2.5f}).Sphere(0.22f, 5, 3);
    // A duck.
    b.SetColor(Rgb(0xFFE58F))
        .SetTransform({-0.5f, 0.45f, 0.2f}, {}, {1, 0.75f, 1.3f})
        .Sphere(0.5f, 7, 4);
    b.SetColor(Rgb(0xFFE58F)).SetTransform({-0.5f, 0.95f, -0.35f}).Sphere(0.3f, 6, 4);
    b.SetColor(Rgb(0xFF9F4A))
        .SetTransform({-0.5f, 0.9f, -0.68f}, {90, 0, 0})
        .Cone(0.12f, 0.25f, 5, 0, false);
}

// --- the lanes and the compound ---------------------------------------------------------

void LanesMesh(MeshBuilder& b) {
    // Each lane: a darker kerb round the sand (only their tops show).
    auto strip = [&](float xa, float xb, float za, float zb, float y) {
        // The kerb reaches 0.15 beyond the given edges and the sand stops 0.05 inside them and
        // lies 0.005 higher. The strip needs xa < xb and za < zb, as both planes take their size
        // from the difference.
        b.SetColor(Shade(kSand, -0.12f))
            .SetTransform({(xa + xb) / 2, y + 0.02f, (za + zb) / 2})
            .Plane({xb - xa + 0.3f, zb - za + 0.3f});
        b.SetColor(kSand)
            .SetTransform({(xa + xb) / 2, y + 0.025f, (za + zb) / 2})
            .Plane({xb - xa - 0.1f, zb - za - 0.1f});
    };
    // The last argument lifts a strip over those it crosses: the front road is lowest at 0.02,
    // then the two lanes at 0.025, the spurs at 0.028, and the cross paths and plaza at 0.03.
    strip(-60.0f, 60.0f, kFrontRoadZ - 1.7f, kFrontRoadZ + 1.7f, 0.02f);
    for (float x : {-kLaneX, kLaneX})
        strip(x - 1.0f, x + 1.0f, kFrontRoadZ, kPlazaZ + 2.0f, 0.025f);
    // The three cross paths are centred at z 4, 20 and 36: between the first two areas, between
    // the last two, and behind the third. The numbers are written out and do not follow
    // kAreaSpacing, and the same holds for the walking lanes in BuildFarm.
    strip(-kLaneX, kLaneX, 2.6f, 5.4f, 0.03f);
    strip(-kLaneX, kLaneX, 18.6f, 21.4f, 0.03f);
    strip(-kLaneX, kLaneX, 34.6f, 37.4f, 0.03f);
    strip(-12.0f, 12.0f, kPlazaZ - 2.5f, kPlazaZ + 3.5f, 0.03f);
    // The road out to the fields on both sides, and spurs to the lots.
    for (int i = 0; i < FarmArt::kLots; ++i) {
        const glm::vec3 c = FarmArt::LotCenter(i);
        // Lots on the left have a negative x, so the ends swap to keep xa the smaller. Lot 0 gets
        // a spur from -11.9 to -7.8, lot 1 the mirror image from 7.8 to 11.9.
        const float xa = c.x < 0 ? c.x + 1.0f : kLaneX, xb = c.x < 0 ? -kLaneX : c.x - 1.0f;
        strip(xa, xb, c.z - 5.4f, c.z - 4.0f, 0.028f);
    }
}

// The compound's dressing comes in two meshes: what stands up and casts a shadow (trees,
// bushes, lamp posts, hay) and what lies low without one (flowers, beds, the fence). Both
// walk the same random stream, so everything keeps its place.
void CompoundDressMesh(MeshBuilder& b, bool tall) {
    // Receives the half that is not wanted in this call and is thrown away at the end. Shapes are
    // still built into it so that both calls run the same code.
    MeshBuilder other;
    MeshBuilder& up = tall ? b : other;
    MeshBuilder& low = tall ? other : b;
    // The seed is the same in both calls. A draw must never depend on `tall`, or the two meshes
    // would disagree about where things stand from that point on.
    Hash h(7);
    // Trees along the compound's sides, and flowers at the lane corners.
    for (float z = -16.0f; z <= 52.0f; z += 6.5f)
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec4 crown =
                h.Next() < 0.3f ? Rgb(0xFFC2D4) : (h.Next() < 0.5f ? kLeaf : Rgb(0x92D68A));
            // z runs from -16 in steps of 6.5 up to 49, so there are 11 trees on each side. They
            // stand between 20.5 and 22.5 out, inside the fence at 23.
            RoundTree(up, {side * h.Range(20.5f, 22.5f), 0, z + h.Range(-1.0f, 1.0f)},
                      h.Range(0.9f, 1.15f), crown, h.Pick(3));
        }
    for (int i = 0; i < FarmArt::kLots; ++i) {
        const glm::vec3 c = FarmArt::LotCenter(i);
        // The signs follow the side of the farm: the bush goes to the lot's outer edge and the
        // flowers to the inner one, next to the lane.
        Bush(up, {c.x + (c.x < 0 ? -4.6f : 4.6f), 0, c.z + 1.5f}, 0.8f, Rgb(0x8FD694),
             Rgb(0xFF9DBA));
        Flowers(low, {c.x + (c.x < 0 ? 2.8f : -2.8f), 0, c.z + 3.6f}, 4, h);
    }
    // A picket fence round the compound, open where the road runs through.
    const glm::vec4 white = Rgb(0xFFFBF4);
    for (float side : {-1.0f, 1.0f}) {
        // The side fences stop 2.2 before and after the middle of the front road, leaving z -15.2
        // to -10.8 open for it. The front run below ends at x 3 on both sides, which opens a gap 6
        // wide.
        Picket(low, {side * 23.0f, 0, kFrontRoadZ + 2.2f}, {side * 23.0f, 0, 64.0f}, white, 1.6f,
               false);
        Picket(low, {side * 23.0f, 0, -19.0f}, {side * 23.0f, 0, kFrontRoadZ - 2.2f}, white, 1.6f,
               false);
        Picket(low, {side * 23.0f, 0, -19.0f}, {side * 3.0f, 0, -19.0f}, white, 1.6f, false);
    }
    Picket(low, {-23.0f, 0, 64.0f}, {23.0f, 0, 64.0f}, white, 1.6f, false);
    // Flower beds and bushes along the road in front of the farm.
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 4; ++i) {
            // Beds are 3.4 wide and 4.4 apart, so there is 1 unit between them. The outermost is
            // centred at 17.7 and ends at 19.4, short of the bush at 21.
            const glm::vec3 bed{side * (4.5f + i * 4.4f), 0, kFrontRoadZ - 3.6f};
            low.SetColor(Rgb(0xC99A6E));
            Slab(low, bed + glm::vec3(0, 0.08f, 0), {3.4f, 0.16f, 1.6f}, 0.3f);
            Flowers(low, bed + glm::vec3(0, 0.1f, 0), 6, h);
        }
        Bush(up, {side * 21.0f, 0, kFrontRoadZ - 3.4f}, 1.1f, Rgb(0x8FD694), Palette::White);
        HayBale(up, {side * 13.0f, 0, kFrontRoadZ - 5.6f}, side * 30.0f);
    }
    // Candy-cane lamp posts at the crossings; the stripes are bands a little wider than the
    // cane, their sides in line with its.
    for (float z : {kFrontRoadZ + 2.6f, 4.0f, 20.0f, 36.0f})
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec3 p{side * (kLaneX + 1.9f), 0, z};
            std::vector<glm::vec3> cane;
            cane.push_back(p);
            cane.push_back(p + glm::vec3(0, 3.2f, 0));
            // Four more points carry the cane through half a circle of radius 0.4 that bends
            // towards the lane. At k = 2 it is at its highest, 3.6; at k = 4 it is back at 3.2 and
            // 0.8 to the side, where the lamp hangs.
            for (int k = 1; k <= 4; ++k) {
                const float a = kPi * k / 4;
                cane.push_back(
                    p + glm::vec3(-side * 0.4f * (1 - std::cos(a)), 3.2f + 0.4f * std::sin(a), 0));
            }
            // The cane's points already include p, so the transform left by the shape before must
            // be cleared or the post would be moved twice.
            up.SetColor(Palette::White).ResetTransform().Tube(cane, 0.1f, 6, false);
            for (int s = 0; s < 4; ++s)
                up.SetColor(Rgb(0xFF6F8F))
                    .SetTransform(p + glm::vec3(0, 0.5f + s * 0.7f, 0))
                    .Cylinder(0.13f, 0.12f, 6, false);
            up.SetColor(Rgb(0xFFE9A8))
                .SetTransform(p + glm::vec3(-side * 0.8f, 2.95f, 0))
                .Sphere(0.26f, 6, 4);
        }
}

// --- scenery beyond the compound ----------------------------------------------------------

bool InCompound(float x, float z) {
    // Tested with the centre of a cell. The limits go 4 to 5 units past the fence, since a cell
    // reaches 4 to each side of its centre: the one centred at x 28 counts as outside and starts
    // at 24, clear of the fence at 23.
    return x > -28 && x < 28 && z > -23 && z < 69;
}

// The scenery's 8-unit cells, -15 to 20 along each axis, and the chunks that bake two by
// two of them into one mesh: small enough that the camera culls most of what it does not
// see (a chunk's box grows once turned to the world), few enough to keep the draws down.
constexpr float kCell = 8.0f;
// Both ends are included, so with 8-unit cells the scenery covers -120 to 168 along x and z.
constexpr int kFirstCell = -15, kLastCell = 20, kChunkCells = 2;

// Everything the camera can reach beyond the compound: orchards, fields, animals and
// meadow patches.
void SceneryChunk(MeshBuilder& b, int cx, int cz) {
    for (int ix = 0; ix < kChunkCells; ++ix)
        for (int iz = 0; iz < kChunkCells; ++iz) {
            const int gx = cx * kChunkCells + ix, gz = cz * kChunkCells + iz;
            // Chunks at the rim reach past the range. Chunk -8 holds cells -16 and -15, and only
            // the second is filled; chunk 10 likewise fills 20 and not 21.
            if (gx < kFirstCell || gx > kLastCell || gz < kFirstCell || gz > kLastCell) continue;
            const float x0 = gx * kCell, z0 = gz * kCell;
            const glm::vec3 c{x0 + kCell / 2, 0, z0 + kCell / 2};
            // Each cell has its own seed, so its contents do not depend on its chunk or on its
            // neighbours, and changing one kind of scenery leaves other cells alone. Adding 100
            // keeps both factors positive, and no two cells in the range get the same sum.
            Hash h(static_cast<uint32_t>((gx + 100) * 7919 + (gz + 100) * 104729));
            if (InCompound(c.x, c.z)) continue;
            // The centre repeats the pond's position in BuildFarm, so moving the pond means
            // changing both. The radius of 11 covers its 7.4 rim and most of a cell's half width.
            if (glm::length(glm::vec2(c.x - 33.0f, c.z - 42.0f)) < 11.0f) continue;  // the pond
            // A soft meadow patch of another green under half of the cells.
            if (h.Next() < 0.5f) {
                const glm::vec4 patch =
                    h.Next() < 0.5f ? Shade(kGrass, 0.06f) : Shade(kGrass, -0.03f);
                // Under the road where they meet it.
                const glm::vec3 at =
                    c +
                    glm::vec3(h.Range(-2, 2), 0.022f + 0.004f * ((gx + gz) & 1), h.Range(-2, 2));
                // The patch lies at 0.022 or 0.026, alternating like a chessboard. It can spill up
                // to 2 units over its cell, and cells that share an edge have different heights,
                // so their patches do not flicker where they overlap.
                const float yaw = h.Range(0, 180), radius = h.Range(2.8f, 4.0f);
                b.SetColor(patch);
                Patch(b, at, yaw, {radius, radius * 0.65f}, 12);
            }
            // Nothing but grass on the road out of the farm.
            const float r = std::abs(c.z - kFrontRoadZ) < 7.0f ? 1.0f : h.Next();
            // r selects the contents by bands: 12 percent orchard, 33 trees, 17 field, 8 bush with
            // flowers, 6 hay, 8 animals, 10 flowers, and 6 left as grass. Cells on the road have r
            // = 1, which is past the last band, and make no draw for it. Moving one limit changes
            // the share of the bands on both sides of it.
            if (r < 0.12f) {
                // An orchard: three rows of small fruit trees.
                const glm::vec4 fruit = h.Next() < 0.5f ? Rgb(0xFF8FB0) : Rgb(0xFFB347);
                // Nine trees, 2.5 apart. The outer crowns reach 2.5 + 0.85 = 3.35 from the middle,
                // inside the cell's half width of 4.
                for (int tx = -1; tx <= 1; ++tx)
                    for (int tz = -1; tz <= 1; ++tz) {
                        const glm::vec3 p = c + glm::vec3(tx * 2.5f, 0, tz * 2.5f);
                        b.SetColor(Rgb(0xB07A4F))
                            .SetTransform(p + glm::vec3(0, 0.5f, 0))
                            .Cylinder(0.13f, 1.0f, 5, false);
                        b.SetGradient(Shade(kLeaf, -0.1f), Shade(kLeaf, 0.18f))
                            .SetTransform(p + glm::vec3(0, 1.5f, 0))
                            .Sphere(0.85f, 7, 4);
                        // The fruit sits at a fixed -0.55 in z, on the side of the crown that
                        // faces the camera.
                        b.SetColor(fruit);
                        for (int f = 0; f < 3; ++f)
                            Dot(b,
                                p + glm::vec3(0.5f * std::cos(f * 2.1f), 1.4f + 0.25f * f, -0.55f),
                                0.13f);
                    }
            } else if (r < 0.45f) {
                const int trees = 1 + h.Pick(3);
                for (int t = 0; t < trees; ++t) {
                    const glm::vec3 p =
                        c + glm::vec3(h.Range(-2.8f, 2.8f), 0, h.Range(-2.8f, 2.8f));
                    const float k = h.Next();
                    const glm::vec4 crown = k < 0.55f   ? kLeaf
                                            : k < 0.75f ? Rgb(0x9AD98C)
                                            : k < 0.9f  ? Rgb(0xFFC2D4)
                                                        : Rgb(0xFFCF8A);
                    // Scenery chunks cast no shadow, so a darker patch stands in for one. It is
                    // shifted to the right and away from the view, the way the farm's sunlight
                    // falls.
                    b.SetColor(Shade(kGrass, -0.16f));
                    Patch(b, p + glm::vec3(0.3f, 0.03f, 0.4f), 0, {1.4f, 1.12f}, 8);
                    RoundTree(b, p, h.Range(0.85f, 1.2f), crown, h.Pick(3));
                }
            } else if (r < 0.62f) {
                // The largest field is 7 by 6.6, which stays inside the 8-unit cell.
                Field(b, c, {h.Range(5.6f, 7.0f), h.Range(5.0f, 6.6f)}, h.Pick(4));
            } else if (r < 0.7f) {
                Bush(b, c + glm::vec3(h.Range(-2, 2), 0, h.Range(-2, 2)), h.Range(0.9f, 1.3f),
                     Rgb(0x8FD694), h.Next() < 0.5f ? Rgb(0xFF9DBA) : Palette::White);
                Flowers(b, c + glm::vec3(2.5f, 0, -2.0f), 6, h);
            } else if (r < 0.76f) {
                HayBale(b, c + glm::vec3(h.Range(-2, 2), 0, h.Range(-2, 2)), h.Range(0, 180));
                HayBale(b, c + glm::vec3(h.Range(-3, 3), 0, h.Range(2, 3.5f)), h.Range(0, 180));
            } else if (r < 0.84f) {
                const float yaw = h.Range(0, 360);
                if (h.Next() < 0.5f)
                    Cow(b, c + glm::vec3(h.Range(-2, 2), 0, h.Range(-2, 2)), yaw);
                else {
                    Sheep(b, c + glm::vec3(h.Range(-2, 2), 0, h.Range(-2, 2)), yaw);
                    // The second sheep stands 1 to 3 units right of and behind the cell's middle
                    // and is turned 40 degrees further, so the two do not look like copies.
                    Sheep(b, c + glm::vec3(h.Range(1, 3), 0, h.Range(1, 3)), yaw + 40);
                }
            } else if (r < 0.94f) {
                Flowers(b, c, 8, h);
            }
        }
}

void GroundMesh(MeshBuilder& b) {
    // Lies slightly below zero so that whatever rests at 0 covers it. Centred at 20 and 420 wide,
    // it spans -190 to 230, well past the last scenery cell.
    b.SetColor(kGrass).SetTransform({20, -0.02f, 20}).Plane({420, 420});
}

// --- workers ------------------------------------------------------------------------------

std::shared_ptr<const engine::AnimatorStateMachine> WorkerMachine() {
    static const auto machine = [] {
        auto idle = std::make_shared<engine::AnimationClip>("Idle", 2.0f, true);
        // The idle clip also keys both legs, at rest throughout. This brings them back to straight
        // when a worker stops in the middle of a step.
        idle->Position("Body", {{0, {0, 0, 0}}, {1, {0, 0.025f, 0}}, {2, {0, 0, 0}}},
                       engine::Interpolation::Smooth)
            .Euler("ArmL", {{0, {0, 0, 4}}, {1, {0, 0, 8}}, {2, {0, 0, 4}}},
                   engine::Interpolation::Smooth)
            .Euler("ArmR", {{0, {0, 0, -4}}, {1, {0, 0, -8}}, {2, {0, 0, -4}}},
                   engine::Interpolation::Smooth)
            .Euler("LegL", {{0, {0, 0, 0}}, {2, {0, 0, 0}}})
            .Euler("LegR", {{0, {0, 0, 0}}, {2, {0, 0, 0}}});
        auto walk = std::make_shared<engine::AnimationClip>("Walk", 0.64f, true);
        // Each arm swings against the leg on its own side: at time 0 the left leg is at 28 and the
        // left arm at -24. The body rises twice per cycle, at 0.16 and 0.48, when the legs pass
        // each other. The first and last keys are equal, so the 0.64 second loop closes.
        walk->Euler("LegL", {{0, {28, 0, 0}}, {0.32f, {-28, 0, 0}}, {0.64f, {28, 0, 0}}},
                    engine::Interpolation::Smooth)
            .Euler("LegR", {{0, {-28, 0, 0}}, {0.32f, {28, 0, 0}}, {0.64f, {-28, 0, 0}}},
                   engine::Interpolation::Smooth)
            .Euler("ArmL", {{0, {-24, 0, 4}}, {0.32f, {24, 0, 4}}, {0.64f, {-24, 0, 4}}},
                   engine::Interpolation::Smooth)
            .Euler("ArmR", {{0, {24, 0, -4}}, {0.32f, {-24, 0, -4}}, {0.64f, {24, 0, -4}}},
                   engine::Interpolation::Smooth)
            .Position("Body",
                      {{0, {0, 0, 0}},
                       {0.16f, {0, 0.07f, 0}},
                       {0.32f, {0, 0, 0}},
                       {0.48f, {0, 0.07f, 0}},
                       {0.64f, {0, 0, 0}}},
                      engine::Interpolation::Smooth);
        auto m = std::make_shared<engine::AnimatorStateMachine>();
        // One bool drives both directions, so a worker walks for as long as "Walk" is set and
        // idles otherwise. The paths in the clips are children of the node "manWorker 1".
        m->AddBool("Walk")
            .AddState("Idle", idle)
            .AddState("Walk", walk)
            .AddTransition("Idle", "Walk", {engine::AnimatorCondition::If("Walk")})
            .AddTransition("Walk", "Idle", {engine::AnimatorCondition::IfNot("Walk")});
        return std::shared_ptr<const engine::AnimatorStateMachine>(m);
    }();
    return machine;
}

// Head, body and hat form one piece that moves as "Body"; the limbs are separate nodes so that
// they can swing. The face is on the -z side.
void WorkerBodyMesh(MeshBuilder& b, const glm::vec4& overall) {
    // Workers turn as they walk: their models keep every face, with few segments (a worker
    // is about 40 pixels tall).
    const glm::vec4 skin = Rgb(0xFFD9B8), shirt = Palette::White;
    b.SetColor(overall).SetTransform({0, 0.9f, 0}).Capsule(0.3f, 0.85f, 8, 2);
    b.SetColor(shirt).SetTransform({0, 1.2f, 0}).Capsule(0.29f, 0.5f, 8, 2);
    b.SetColor(Shade(overall, -0.2f));
    for (float x : {-0.14f, 0.14f}) b.SetTransform({x, 1.12f, -0.27f}).Box({0.08f, 0.45f, 0.04f});
    b.SetColor(skin).SetTransform({0, 1.66f, 0}).Sphere(0.27f, 8, 5);
    b.SetColor(Rgb(0x3B2218));
    for (float x : {-0.09f, 0.09f}) Dot(b, {x, 1.7f, -0.25f}, 0.035f);
    b.SetColor(Rgb(0xFF9DBA));
    for (float x : {-0.16f, 0.16f})
        b.SetTransform({x, 1.6f, -0.22f}, {}, {1, 0.6f, 0.4f}).Sphere(0.05f, 4, 2);
    // Straw hat with a pink band.
    b.SetColor(Rgb(0xF7DE8E)).SetTransform({0, 1.86f, 0}).Cylinder(0.45f, 0.04f, 10);
    b.SetColor(Rgb(0xF3D36B)).SetTransform({0, 1.96f, 0}).Cylinder(0.22f, 0.2f, 8);
    // The band is 0.005 wider than the hat's crown, just enough to show outside it.
    b.SetColor(Rgb(0xFF8FB0)).SetTransform({0, 1.9f, 0}).Cylinder(0.225f, 0.06f, 8, false);
}

void LimbMesh(MeshBuilder& b, const glm::vec4& color, float length, const glm::vec4& end) {
    // Hangs down from its node (the hip or the shoulder).
    b.SetColor(color).SetTransform({0, -length / 2, 0}).Capsule(0.1f, length, 6, 1);
    b.SetColor(end).SetTransform({0, -length + 0.02f, -0.04f}).Sphere(0.11f, 5, 3);
}

// --- particles ----------------------------------------------------------------------------

void SetUpPuff(engine::ParticleSystem* ps) {
    // Does not start with its node, so whatever shows the building has to play it. The same holds
    // for the coins below.
    ps->playOnEnable = false;
    ps->burstCount = 26;
    ps->lifetime = {0.6f, 1.0f};
    ps->startSpeed = {2.5f, 5.0f};
    ps->startSize = {0.8f, 1.4f};
    ps->spreadAngle = 85;
    ps->shapeRadius = 2.6f;
    // Slightly negative, so the dust drifts up instead of falling, while the drag slows the quick
    // burst and the puffs swell from 0.6 to 1.3 of their size.
    ps->gravityModifier = -0.05f;
    ps->drag = 1.6f;
    ps->startColor = Palette::White;
    ps->startColor2 = Rgb(0xF3DDB3);
    ps->sizeOverLife = {0.6f, 1.0f, 1.3f};
}

void SetUpCash(engine::ParticleSystem* ps) {
    ps->playOnEnable = false;
    ps->burstCount = 10;
    ps->lifetime = {0.5f, 0.8f};
    ps->startSpeed = {2.5f, 4.5f};
    ps->startSize = {0.35f, 0.5f};
    ps->spreadAngle = 40;
    // Positive here, unlike the dust, so the coins are thrown up and drop back.
    ps->gravityModifier = 0.8f;
    ps->startColor = kGold;
    ps->startColor2 = Rgb(0xFFF0A0);
}

// --- panels -------------------------------------------------------------------------------

Node* PanelCanvas(Node* parent, const char* layout) {
    const engine::Template* tpl = engine::Assets::LoadTemplate(layout);
    if (!tpl || !tpl->build) return nullptr;
    Node* canvas = parent->Adopt(tpl->build());
    // The ready animation addresses the panel as "Canvas", whatever the layout calls its root.
    canvas->SetName("Canvas");
    // Tilted by the camera's own pitch, so the panel lies parallel to the screen and is not
    // foreshortened.
    canvas->SetLocalEulerAngles({FarmArt::kCameraPitch, 0, 0});
    return canvas;
}

// Bakes a list of placements into one mesh per chunk (cached by key).
Node* Chunk(Node* parent, const std::string& name, const std::string& key,
            const CommonArt::BuildFn& build, bool castShadow) {
    // The part is placed without an offset or a turn, as StillMesh requires.
    return CommonArt::Part(parent, name, StillMesh(key, build), CommonArt::Matte(), glm::vec3(0),
                           glm::vec3(0), castShadow);
}

}  // namespace

glm::vec3 FarmArt::AreaCenter(int i) {
    return {0.0f, 0.0f, kAreaFirstZ + kAreaSpacing * static_cast<float>(i)};
}

glm::vec3 FarmArt::LotCenter(int i) {
    // Even lots go left and odd ones right, and i / 2 is the row. Lot 5 is on the right in row 2:
    // x 12.9, z -8 + 24 = 16.
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    return {side * kLotX, 0.0f, kLotFirstZ + kLotSpacing * static_cast<float>(i / 2)};
}

// Builds the detached tree and hands its ownership to the caller; the Node pointers used inside
// are only borrowed from it. "FactoryBuild", "FactoryAI" and "AIChar" get the same origin and
// heading, so positions given under one mean the same place under the others.
std::unique_ptr<Node> FarmArt::BuildFarm() {
    auto root = Node::CreateDetached("Factory_1");
    Node* build = CommonArt::Anchor(root.get(), "FactoryBuild", kOrigin, {0, kHeading, 0});

    // The farm camera.
    Node* eye = CommonArt::Anchor(build, "factoryCamera", kCameraLocal, {kCameraPitch, 0, 0});
    auto* cam = eye->AddComponent<engine::Camera>();
    // FaceUnseen assumes this angle when it removes hidden faces, so the two have to be changed
    // together.
    cam->fieldOfView = 60.0f;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 160.0f;
    // The camera draws only this layer. The last step below puts the finished tree on it.
    cam->cullingMask = 1u << kLayer;

    // The ground, lanes and the big buildings.
    Node* env = CommonArt::Anchor(build, "Env");
    Chunk(env, "Ground", "Farm/Ground", GroundMesh, false);
    Chunk(env, "Lanes", "Farm/Lanes", LanesMesh, false);
    CommonArt::Part(env, "Dressing",
                    StillMesh("Farm/Dressing", [](MeshBuilder& b) { CompoundDressMesh(b, true); }),
                    CommonArt::Paint());
    CommonArt::Part(env, "Beds",
                    StillMesh("Farm/Beds", [](MeshBuilder& b) { CompoundDressMesh(b, false); }),
                    CommonArt::Paint(), glm::vec3(0), glm::vec3(0), false);
    CommonArt::Part(env, "Barn", StillMesh("Farm/Barn", BarnMesh), CommonArt::Paint(), kBarn);
    Node* mill = CommonArt::Part(env, "Windmill", StillMesh("Farm/Windmill", WindmillMesh),
                                 CommonArt::Paint(), {-14.0f, 0, 57.0f});
    // The blades turn, so they use the full mesh and not StillMesh.
    CommonArt::Part(mill, "Blades", CommonArt::Mesh("Farm/Blades", BladesMesh), CommonArt::Thin(),
                    {0, 8.0f, -1.75f});
    mill->AddComponent<engine::AnimatorController>(BladesMachine());
    CommonArt::Part(env, "Pond", StillMesh("Farm/Pond", PondMesh), CommonArt::Candy(),
                    {33.0f, 0, 42.0f}, glm::vec3(0), false);
    Node* scenery = CommonArt::Anchor(env, "Scenery");
    // Integer division rounds towards zero, so -15 / 2 would give -7, whose first cell is -14, and
    // cell -15 would be lost. Rounding the positive number up and negating it gives -8.
    const int firstChunk = -((-kFirstCell + kChunkCells - 1) / kChunkCells),
              lastChunk = kLastCell / kChunkCells;
    for (int cx = firstChunk; cx <= lastChunk; ++cx)
        for (int cz = firstChunk; cz <= lastChunk; ++cz) {
            const std::string id = std::to_string(cx) + "_" + std::to_string(cz);
            // The chunk numbers are in the key as well as in the builder; without them all chunks
            // would share one mesh.
            auto mesh = StillMesh("Farm/Scenery/" + id,
                                  [cx, cz](MeshBuilder& b) { SceneryChunk(b, cx, cz); });
            // Chunks wholly inside the compound or the pond hold nothing.
            if (mesh->indices.empty()) continue;
            CommonArt::Part(scenery, "Chunk_" + id, std::move(mesh), CommonArt::Matte(),
                            glm::vec3(0), glm::vec3(0), false);
        }

    // Lots and manager buildings, with their signs.
    Node* buildings = CommonArt::Anchor(build, "Building");
    Node* buildUI = CommonArt::Anchor(build, "BuildUI");
    for (int i = 0; i < kLots; ++i) {
        const glm::vec3 c = LotCenter(i);
        const std::string n = std::to_string(i + 1);
        // The signs and lots are not children of the building, so they stay visible while the
        // building itself is hidden.
        CommonArt::Part(env, "Lot_" + n, StillMesh("Farm/Lot", LotMesh), CommonArt::Matte(), c,
                        glm::vec3(0), false);
        Node* house = CommonArt::Part(
            buildings, "bgMachine_" + n,
            StillMesh("Farm/Building/" + n, [i](MeshBuilder& b) { BuildingMesh(b, i); }),
            CommonArt::Paint(), c);
        SetUpPuff(
            CommonArt::Anchor(house, "Puff", {0, 0.3f, 0})->AddComponent<engine::ParticleSystem>());
        // Buildings start hidden, and the dust system goes with them because it hangs under the
        // house.
        house->SetActive(false);
        Node* sign = CommonArt::Anchor(buildUI, "BuildUI_" + n, c + glm::vec3(0, 1.6f, -4.8f));
        PanelCanvas(sign, "Prefab/ui/FarmBuildPanel");
    }

    // The production areas and their panels.
    Node* areas = CommonArt::Anchor(build, "Area");
    Node* areaUI = CommonArt::Anchor(build, "AreaUI");
    static const char* kAreaNames[] = {"Area1", "Area2", "Area3"};
    for (int a = 0; a < kAreas; ++a) {
        const AreaLook k = AreaLookOf(a);
        const std::string n = std::to_string(a + 1);
        Node* area = CommonArt::Anchor(areas, "Area_" + n, AreaCenter(a));
        CommonArt::Part(
            area, "Ground",
            StillMesh("Farm/AreaGround/" + n, [k](MeshBuilder& b) { AreaGroundMesh(b, k); }),
            CommonArt::Matte(), glm::vec3(0), glm::vec3(0), false);
        // Fence, belt and decoration are baked into one mesh, so an area's furniture is a single
        // part to draw.
        CommonArt::Part(area, "Furniture",
                        StillMesh("Farm/Furniture/" + n,
                                  [k, a](MeshBuilder& b) {
                                      AreaFenceMesh(b);
                                      BeltMesh(b, k);
                                      DecoMesh(b, a);
                                  }),
                        CommonArt::Paint());
        // Body, top and shadow meshes and the spin animation are made once per area and shared by
        // its machines.
        const auto body =
            StillMesh("Farm/Machine/" + n, [k, a](MeshBuilder& b) { MachineBodyMesh(b, k, a); });
        const auto top =
            CommonArt::Mesh("Farm/MachineTop/" + n, [a](MeshBuilder& b) { MachineTopMesh(b, a); });
        const auto shadow =
            ShadowMesh("Farm/MachineShadow/" + n, [a](MeshBuilder& b) { MachineShadowMesh(b, a); });
        const auto spin = SpinMachine(2.4f + 0.4f * a);
        for (int m = 0; m < kMachines; ++m) {
            // The first five machines form the front row and the rest the back row.
            const bool back = m >= 5;
            const int slot = m % 5;
            // Slots run from right to left, 2.1 apart. The back row is shifted by 1.05, half a
            // slot, so its machines show between those in front. Machine index 7 has slot 2 and
            // stands at x 2.3 - 4.2 = -1.9.
            const glm::vec3 p = back ? glm::vec3(2.3f - 2.1f * slot, kBackRowLift, kBackRowZ)
                                     : glm::vec3(3.35f - 2.1f * slot, 0.0f, kFrontRowZ);
            // The body itself casts no shadow; the simpler "Shadow" child hidden inside does it
            // instead.
            Node* machine = CommonArt::Part(area, "machine_" + std::to_string(m + 1), body,
                                            CommonArt::Candy(), p, glm::vec3(0), false);
            // The scale also applies to the children added below, so their positions are written
            // in unscaled units.
            machine->SetLocalScale(glm::vec3(kMachineScale));
            CommonArt::Part(machine, "Shadow", shadow, CommonArt::Matte());
            // The turning top is small: it casts no shadow (nor redraws the map each frame).
            CommonArt::Part(machine, "Top", top, CommonArt::Paint(),
                            {0,
                             a == 0   ? 1.42f
                             : a == 1 ? 1.44f
                                      : 1.75f,
                             0.05f},
                            glm::vec3(0), false);
            CommonArt::Anchor(machine, "ProductPoint", kSpout);
            auto* anim = machine->AddComponent<engine::AnimatorController>(spin);
            // (m * 7) % 5 runs 0, 2, 4, 1, 3, which gives speeds of 0.85, 0.97, 1.09, 0.91 and
            // 1.03. Neighbours differ by at least 0.06 and soon fall out of step.
            anim->SetSpeed(0.85f + 0.06f * static_cast<float>((m * 7) % 5));
        }
        // At the height of a candy riding the belt, 0.75 + 0.3 = 1.05, so candies reach the
        // carton's rim without a jump.
        CommonArt::Anchor(area, "outPoint", kCarton + glm::vec3(0, kBeltTop + kCandyRide, 0));
        Node* carton = CommonArt::Anchor(area, "carton (4)", kCarton);
        Node* box = CommonArt::Part(carton, "Box", StillMesh("Farm/Carton", CartonBoxMesh),
                                    CommonArt::Paint());
        const auto flap = CommonArt::Mesh("Farm/Flap", FlapMesh);
        const char* flapNames[] = {"FlapF", "FlapR", "FlapB", "FlapL"};
        for (int f = 0; f < 4; ++f) {
            // Each flap's hinge on the rim, its +z pointing inwards when closed.
            const float yaw = 90.0f * f;
            // The hinge sits on the side opposite to where it points. At yaw 0 it is at z -0.7
            // with its +z towards the middle; at yaw 90 it is at x -0.7 and looks along +x.
            const glm::vec3 rim = glm::vec3(std::sin(glm::radians(yaw + 180.0f)), 0,
                                            std::cos(glm::radians(yaw + 180.0f))) *
                                  0.7f;
            // The yaw is on the hinge and not on the flap, so one and the same x rotation in the
            // clips folds any of the four flaps.
            Node* hinge = CommonArt::Anchor(box, std::string("Hinge") + flapNames[f],
                                            rim + glm::vec3(0, 1.0f, 0), {0, yaw, 0});
            CommonArt::Part(hinge, flapNames[f], flap, CommonArt::Thin(), glm::vec3(0),
                            {-115, 0, 0}, false);
        }
        carton->AddComponent<engine::AnimatorController>(CartonMachine());

        Node* panels = CommonArt::Anchor(areaUI, kAreaNames[a], AreaCenter(a));
        Node* money =
            CommonArt::Anchor(panels, "getMoneyUI", kCarton + glm::vec3(-1.2f, 4.3f, 0.4f));
        // The coins are optional: if the layout is missing or has no such node, the rest of the
        // panel is still set up.
        if (Node* canvas = PanelCanvas(money, "Prefab/ui/FarmCollectPanel"))
            if (Node* fx = canvas->Find("bg/FX_getCoin2/getcash"))
                SetUpCash(fx->AddComponent<engine::ParticleSystem>());
        auto* ready = money->AddComponent<engine::AnimatorController>(ReadyMachine());
        // The bobbing is off and the panel hidden until both are switched on for a waiting payout.
        ready->SetEnabled(false);
        Node* unlock =
            CommonArt::Anchor(panels, "unlockUI_factoryArea", {-1.6f, 1.5f, -kAreaHalfD - 1.2f});
        PanelCanvas(unlock, "Prefab/ui/FarmUnlockPanel");
        money->SetActive(false);
    }

    // Way points and lanes for the workers, and the workers.
    Node* ai = CommonArt::Anchor(root.get(), "FactoryAI", kOrigin, {0, kHeading, 0});
    auto* lanes = ai->AddComponent<NavMeshProxy>();
    // Stops along each side lane, the same z values on both sides. Those at indices 0, 2, 4, 6 and
    // 7 are also where a path crosses the farm. The 8 in the array and loop below is the length of
    // this list.
    const float columnZ[] = {kFrontRoadZ, -1.0f, 4.0f, 11.0f, 20.0f, 23.0f, 35.0f, kPlazaZ};
    int column[2][8];
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 8; ++i) {
            // Indices are kept per side so that the cross paths can be tied to them afterwards.
            column[s][i] = lanes->AddVertex({(s == 0 ? -1.0f : 1.0f) * kLaneX, 0, columnZ[i]});
            // Links each stop to the one before it, so each lane becomes a chain.
            if (i > 0) lanes->Connect(column[s][i - 1], column[s][i]);
        }
    // Three vertices between the lanes make a crossing at the front road, the two inner paths, the
    // rear path and the plaza. The other stops have no way across, since the areas lie between
    // them. New indices here need a strip in LanesMesh too, or workers would cross the grass.
    for (int i : {0, 2, 4, 6, 7}) {
        const float z = columnZ[i];
        const int l = lanes->AddVertex({-4.0f, 0, z}), m = lanes->AddVertex({0, 0, z}),
                  r = lanes->AddVertex({4.0f, 0, z});
        lanes->Connect(column[0][i], l);
        lanes->Connect(l, m);
        lanes->Connect(m, r);
        lanes->Connect(r, column[1][i]);
    }
    // Each of these points lies exactly on a lane vertex made above, so a worker sent to one can
    // end its walk there. Move the two lists together.
    const glm::vec3 points[] = {{-kLaneX, 0, -1}, {kLaneX, 0, -1},      {-kLaneX, 0, 11},
                                {kLaneX, 0, 11},  {-kLaneX, 0, 23},     {kLaneX, 0, 23},
                                {-kLaneX, 0, 35}, {kLaneX, 0, 35},      {0, 0, 4},
                                {0, 0, 20},       {-4, 0, kFrontRoadZ}, {4, 0, kFrontRoadZ},
                                {0, 0, kPlazaZ},  {-4, 0, kPlazaZ},     {4, 0, kPlazaZ}};
    int w = 0;
    // The counter is raised before use, so the names run from Point_1 to Point_15.
    for (const glm::vec3& p : points) CommonArt::Anchor(ai, "Point_" + std::to_string(++w), p);

    Node* chars = CommonArt::Anchor(root.get(), "AIChar", kOrigin, {0, kHeading, 0});
    static const glm::vec4 overalls[] = {Rgb(0x7FBDEB), Rgb(0xFF9DBA), Rgb(0x7FD6B2), Rgb(0xB7A2DD),
                                         Rgb(0xFFB38A)};
    // These starts are lane vertices as well, so no worker begins off the network. There is one
    // for each of the five workers and overall colours.
    const glm::vec3 starts[] = {
        {-kLaneX, 0, 4}, {kLaneX, 0, 20}, {0, 0, kFrontRoadZ}, {-kLaneX, 0, 35}, {kLaneX, 0, -1}};
    // Legs and arms look the same on all workers, so one mesh of each is shared. Only the body
    // depends on the overall's colour, and so its key carries the index.
    const auto limbBlue = CommonArt::Mesh(
        "Farm/WorkerLeg", [](MeshBuilder& b) { LimbMesh(b, Rgb(0x5E7FB8), 0.55f, Rgb(0x6B3F22)); });
    const auto arm = CommonArt::Mesh(
        "Farm/WorkerArm", [](MeshBuilder& b) { LimbMesh(b, Palette::White, 0.5f, Rgb(0xFFD9B8)); });
    for (int i = 0; i < 5; ++i) {
        Node* worker = CommonArt::Anchor(chars, "Worker_" + std::to_string(i + 1), starts[i]);
        auto* agent = worker->AddComponent<NavAgentProxy>();
        // Gives 2.0, 2.15 and 2.3 in turn, so workers on the same lane drift apart.
        agent->speed = 2.0f + 0.15f * static_cast<float>(i % 3);
        // The agent sits on the outer node and the animator on this inner one, so walking across
        // the farm and swinging the limbs do not write to the same node.
        Node* model = CommonArt::Anchor(worker, "manWorker 1");
        const glm::vec4 overall = overalls[i];
        CommonArt::Part(model, "Body",
                        CommonArt::Mesh("Farm/Worker/" + std::to_string(i),
                                        [overall](MeshBuilder& b) { WorkerBodyMesh(b, overall); }),
                        CommonArt::Paint());
        CommonArt::Part(model, "LegL", limbBlue, CommonArt::Paint(), {-0.13f, 0.6f, 0},
                        glm::vec3(0), false);
        CommonArt::Part(model, "LegR", limbBlue, CommonArt::Paint(), {0.13f, 0.6f, 0}, glm::vec3(0),
                        false);
        // The arms start with the roll of 4 degrees that the clips use at their first key.
        CommonArt::Part(model, "ArmL", arm, CommonArt::Paint(), {-0.36f, 1.38f, 0}, {0, 0, 4},
                        false);
        CommonArt::Part(model, "ArmR", arm, CommonArt::Paint(), {0.36f, 1.38f, 0}, {0, 0, -4},
                        false);
        model->AddComponent<engine::AnimatorController>(WorkerMachine());
    }

    // The farm's sun, from above and behind the camera, a little from the left.
    Node* sun = CommonArt::Anchor(root.get(), "Directional Light", glm::vec3(0),
                                  kSunEuler + glm::vec3(0, kHeading, 0));
    // The light's direction comes from its node, which adds the farm's heading to kSunEuler.
    // Turning it at run time would light faces that the still meshes no longer have.
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = 0.9f;
    light->shadowStrength = 0.55f;

    // Must stay the last step: it reaches the nodes that exist now, and one added later would have
    // to be put on the layer by hand to be drawn.
    root->SetLayerRecursive(kLayer);
    return root;
}

void FarmArt::Register() {
    // Hands over the builder and not a finished farm, so each build yields its own tree while the
    // meshes behind it come from the shared keys.
    engine::Assets::RegisterTemplate(kTemplate, [] { return BuildFarm(); });
}
