/*
 * Builds a candy-coloured portal as a node tree: a floating island, a striped ring with a turning
 * swirl, sparkles and a camera, all below one "Stage" node. Register stores a factory under the
 * world's prefab name, and BuildPortal runs when that factory is called. LookOf picks the four
 * colours, which the mesh functions bake into the geometry. The animation finds its nodes by name,
 * so the paths in SwirlMachine and the names in BuildPortal must agree.
 */
#include "ui/art/PortalArt.h"

#include <cmath>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "ui/art/CommonArt.h"
#include "ui/art/ModelKit.h"

using namespace ModelKit;

namespace {

// The ring colour also tints pillars, steps and stones; swirl is shared by the coils and the
// sparkles, and glow by the disc and the lamps on the pillars.
struct PortalLook {
    glm::vec4 ring, swirl, glow, island;
};
PortalLook LookOf(int order) {
    // The colours of the world the portal leads to.
    static const PortalLook looks[5] = {
        {Palette::Lavender, Palette::Lemon, Palette::Pink, Palette::Mint},
        {Palette::Sky, Palette::Pink, Palette::Lemon, Rgb(0xC9EDC2)},
        {Palette::Mint, Palette::Lavender, Palette::Sky, Rgb(0xBFE8D2)},
        {Palette::Lemon, Palette::Sky, Palette::Mint, Rgb(0xD3EFC0)},
        {Palette::Pink, Palette::Mint, Palette::Lavender, Rgb(0xC2E9C9)},
    };
    // Negative orders fall back to the first look and high ones wrap round, so 7 gives look 2 and
    // the index stays within the table.
    return looks[std::max(order, 0) % 5];
}

// Everything on the island goes into one mesh, so none of it can move separately. The top surface
// lies at y = 0.3, the cylinder's centre at 0.1 plus half its height, and the trees stand on that
// level.
void IslandMesh(MeshBuilder& b, const PortalLook& k) {
    b.SetGradient(Shade(Palette::Chocolate, 0.05f), Shade(Palette::Chocolate, 0.3f))
        .SetTransform({0, -1.4f, 0})
        .Cone(5.0f, 2.8f, 28, 9.0f);
    b.SetGradient(Shade(k.island, -0.2f), Shade(k.island, -0.05f))
        .SetTransform({0, 0.1f, 0})
        .Cylinder(9.2f, 0.4f, 32);
    // A path of stepping stones to the ring.
    for (int i = 0; i < 4; ++i)
        b.SetColor(i % 2 ? Palette::Cream : Shade(k.ring, 0.3f))
            .SetTransform({0.3f * (i % 2 ? 1 : -1), 0.32f, -8.0f + i * 1.3f})
            .Cylinder(0.55f, 0.08f, 12);
    // Cream frosting drips round the rim.
    for (int i = 0; i < 20; ++i) {
        // Twenty drips at 18 degree steps sit just inside the 9.2 rim, alternately 0.2 lower, so
        // the edge looks poured.
        const float a = 2 * kPi * i / 20;
        b.SetColor(Palette::Cream)
            .SetTransform({9.0f * std::cos(a), -0.15f - 0.2f * (i % 2), 9.0f * std::sin(a)},
                          glm::vec3(0), {1, 1.6f, 1})
            .Sphere(0.5f, 8, 5);
    }
    // Steps up to the ring.
    for (int s = 0; s < 3; ++s)
        b.SetColor(s % 2 ? Palette::Cream : Shade(k.ring, 0.2f))
            .SetTransform({0, 0.4f + s * 0.3f, -3.2f + s * 0.7f})
            .RoundedBox({4.5f - s * 0.6f, 0.3f, 1.4f}, 0.12f, 2);
    // Lollipop trees and gumdrops.
    const glm::vec4 pops[] = {Palette::Pink, Palette::Lemon, Palette::Sky, Palette::Lavender};
    const glm::vec2 spots[] = {{-6.2f, -1.5f}, {6.0f, -2.0f}, {-4.8f, 3.5f}, {5.2f, 3.8f}};
    for (int i = 0; i < 4; ++i) {
        // The spots are ground positions: their second number becomes z.
        const glm::vec3 p{spots[i].x, 0.3f, spots[i].y};
        b.SetColor(Palette::Cream).SetTransform(p + glm::vec3(0, 1.3f, 0)).Cylinder(0.16f, 2.6f, 8);
        b.SetGradient(Shade(pops[i], -0.05f), Shade(pops[i], 0.25f))
            .SetTransform(p + glm::vec3(0, 3.2f, 0))
            .Sphere(1.1f, 14, 9);
        b.SetColor(Palette::White)
            .SetTransform(p + glm::vec3(0, 3.2f, -0.1f), {90, 0, 0})
            .Torus(0.8f, 0.1f, 16, 4);
    }
    // Cotton-candy clouds drifting behind.
    const glm::vec3 clouds[] = {{-15, 14, 22}, {13, 17, 26}, {-4, 21, 38}, {19, 9, 14}};
    // A cloud is three flattened puffs 2.2 apart; the middle one is larger, white and 0.8 higher.
    for (int i = 0; i < 4; ++i)
        for (int p = 0; p < 3; ++p)
            b.SetColor(p == 1 ? Palette::White : Shade(Palette::Pink, 0.6f))
                .SetTransform(clouds[i] + glm::vec3((p - 1) * 2.2f, p == 1 ? 0.8f : 0.0f, 0),
                              glm::vec3(0), {1, 0.7f, 0.6f})
                .Sphere(p == 1 ? 2.4f : 1.8f, 10, 6);
    const glm::vec4 drops[] = {Palette::Mint, Palette::Pink, Palette::Lemon};
    for (int i = 0; i < 6; ++i) {
        // The first three drops lie between about 27 and 77 degrees; the jump after them puts the
        // rest between about 202 and 252, short of the path at 270.
        const float a = kPi * (0.15f + i * 0.14f) + (i > 2 ? kPi * 0.55f : 0);
        b.SetGradient(Shade(drops[i % 3], -0.05f), Shade(drops[i % 3], 0.3f))
            .SetTransform({7.2f * std::cos(a), 0.6f, 7.2f * std::sin(a) * 0.6f - 1.0f},
                          glm::vec3(0), {1, 0.8f, 1})
            .Sphere(0.55f, 10, 6);
    }
}

void RingMesh(MeshBuilder& b, const PortalLook& k) {
    // A candy-striped ring on two pillars.
    const int pieces = 24;
    // Pieces are 15 degrees apart but span 15.5, so the overlap hides the seams. The inner
    // transform stands the torus upright, the outer one turns it into place. An even count keeps
    // the colours alternating where the circle closes.
    for (int i = 0; i < pieces; ++i) {
        const float a0 = 360.0f * i / pieces;
        b.SetColor(i % 2 ? Palette::White : k.ring)
            .SetTransform({0, 0, 0}, {0, 0, a0})
            .PushTransform({0, 0, 0}, {90, 0, 0})
            .Torus(3.6f, 0.5f, 3, 10, 360.0f / pieces + 0.5f)
            .PopTransform();
    }
    // The pillars belong to the ring's mesh and so rise and sink with it. Their feet at -4.9 come
    // to about 0.4 on the stage when the ring rests at 5.3, just above the island's top.
    for (float x : {-3.4f, 3.4f}) {
        b.SetColor(Shade(k.ring, -0.15f))
            .SetTransform({x, -3.6f, 0.2f})
            .RoundedBox({1.1f, 2.6f, 1.1f}, 0.3f, 2);
        b.SetColor(k.glow).SetTransform({x, -2.15f, 0.2f}).Sphere(0.5f, 10, 6);
    }
    b.SetColor(kGold)
        .SetTransform({0, 4.5f, 0})
        .Extrude(MeshBuilder::StarOutline(5, 0.9f, 0.42f), 0.35f, 0.08f, 2);
}

void SwirlMesh(MeshBuilder& b, const PortalLook& k) {
    // The disc's radius of 3.3 exceeds the ring's opening of 3.1, so its edge disappears inside
    // the tube.
    b.SetGradient(Shade(k.glow, 0.1f), Shade(k.glow, 0.5f))
        .SetTransform({0, 0, 0.1f}, {90, 0, 0})
        .Cylinder(3.3f, 0.1f, 32);
    for (int arm = 0; arm < 3; ++arm) {
        std::vector<glm::vec3> coil;
        for (int i = 0; i <= 30; ++i) {
            const float u = i / 30.0f;
            // Each arm winds 288 degrees while its radius grows from 0.2 to 3.1, the ring's inner
            // edge; the three arms start 120 degrees apart.
            const float a = u * 1.6f * kPi + arm * 2 * kPi / 3;
            const float r = 0.2f + 2.9f * u;
            coil.push_back({r * std::cos(a), r * std::sin(a), 0});
        }
        b.SetColor(arm == 1 ? Palette::White : k.swirl)
            .ResetTransform()
            .Tube(coil, 0.22f - 0.03f * arm, 6);
    }
}

std::shared_ptr<const engine::AnimatorStateMachine> SwirlMachine() {
    // Built on the first call and shared by all portals afterwards, which is why it is handed out
    // as const.
    static const auto machine = [] {
        auto clip = std::make_shared<engine::AnimationClip>(PortalArt::kSwirlClip, 4.0f, true);
        // First and last keys show the same pose, so the loop closes without a jump. The height of
        // 5.3 repeats the ring's resting place in BuildPortal; change both together.
        clip->Euler("Ring/Swirl", {{0, {0, 0, 0}}, {2, {0, 0, -180}}, {4, {0, 0, -360}}})
            .Position("Ring", {{0, {0, 5.3f, 0}}, {2, {0, 5.6f, 0}}, {4, {0, 5.3f, 0}}},
                      engine::Interpolation::Smooth);
        return engine::AnimatorStateMachine::SingleClip(clip);
    }();
    return machine;
}

}  // namespace

std::unique_ptr<Node> PortalArt::BuildPortal(int worldIndex, int order) {
    const PortalLook k = LookOf(order + 1);
    // The colours are part of the mesh, so its name must differ between looks. From order 0 up,
    // orders with equal remainders share a look: 2 and 7 both give key "2" and look 3.
    const std::string key = std::to_string(order % 5);
    auto root = Node::CreateDetached("Portal_" + std::to_string(worldIndex));
    Node* stage = CommonArt::Anchor(root.get(), "Stage", kStageOffset);
    CommonArt::Part(
        stage, "Island",
        CommonArt::Mesh("Portal/Island" + key, [&](MeshBuilder& b) { IslandMesh(b, k); }),
        CommonArt::Candy());
    Node* ring = CommonArt::Part(
        stage, "Ring",
        CommonArt::Mesh("Portal/Ring" + key, [&](MeshBuilder& b) { RingMesh(b, k); }),
        CommonArt::Candy(), {0, 5.3f, 0}, {-8, 0, 0});
    // A child of the ring, so it follows the ring's tilt and bobbing, yet a separate mesh so that
    // it can spin without turning the stripes.
    CommonArt::Part(ring, "Swirl",
                    CommonArt::Mesh("Portal/Swirl" + key, [&](MeshBuilder& b) { SwirlMesh(b, k); }),
                    CommonArt::Glow(), glm::vec3(0), glm::vec3(0), false);
    // The controller sits on the stage because the clip's paths, such as "Ring/Swirl", start below
    // that node.
    stage->AddComponent<engine::AnimatorController>(SwirlMachine());

    Node* sparkle = CommonArt::Anchor(stage, "Sparkles", {0, 5.3f, -0.5f});
    auto* ps = sparkle->AddComponent<engine::ParticleSystem>();
    ps->loop = true;
    ps->duration = 1.0f;
    ps->burstCount = 6;
    ps->emissionRate = 14;
    // Leaves headroom: 14 a second plus a burst of 6 per one-second loop, living at most 2
    // seconds, makes about 40 at once.
    ps->maxParticles = 60;
    ps->lifetime = {1.2f, 2.0f};
    ps->startSpeed = {0.8f, 2.0f};
    ps->startSize = {0.25f, 0.5f};
    ps->spreadAngle = 180;
    ps->shapeRadius = 3.0f;
    ps->gravityModifier = -0.05f;
    ps->startColor = k.swirl;
    ps->startColor2 = Palette::White;
    ps->additive = true;

    // The portal's own view: in front of the ring, a little above, looking at it.
    Node* eye = CommonArt::Anchor(stage, "PortalCamera", {0, 13.5f, -24.0f}, {21, 0, 0});
    auto* cam = eye->AddComponent<engine::Camera>();
    cam->depth = 1;
    cam->fieldOfView = 60;
    cam->farClipPlane = 200;
    return root;
}

void PortalArt::Register(int worldIndex, int order) {
    // The lambda copies both numbers because it runs after this call has returned. The world index
    // only names the prefab and root; the order alone decides the colours.
    engine::Assets::RegisterTemplate("Prefab/Portal/Portal_" + std::to_string(worldIndex),
                                     [=] { return BuildPortal(worldIndex, order); });
}
