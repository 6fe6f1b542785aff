/*
 * Generates the sweets as meshes and wraps them in two kinds of node: a loose product with
 * renderer, collider and body, and a rope item with a stretch animation. A type number picks the
 * shape and an id picks the colours, and both also form the node, mesh and template names. Product
 * meshes pass through one path that picks the family's builder, applies the common scale and asks
 * for the mesh under a key, once in full and once in the far cut. Rope items have a single level
 * of detail. Registration hands out builder functions for each pairing of type and id, so the
 * names used there must stay in step with the naming functions.
 */
#include "ui/art/ProductArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "ui/art/CommonArt.h"
#include "ui/art/ModelKit.h"

using namespace ModelKit;

namespace {

// These values are the type numbers that appear in the names, so reordering them would put shapes
// under the wrong names. The switches below treat Cane as the default, so an unlisted type also
// comes out as a cane.
enum Family { Lollipop = 1, Wrapped, Star, Heart, Jelly, Cane };

// How finely a sweet is cut: in full for windows and close views, and a far cut (the
// same silhouette in about a third of the triangles) for the scene, where a sweet is a few
// dozen pixels across.
struct Cut {
    // The minimum often decides the far count: cut(24, 8) gives 26 / 3 = 8, but cut(14, 12) gives
    // 16 / 3 = 5 and is raised to 12, which keeps a lollipop's disc round.
    bool far = false;
    // n segments in full, about a third as many (at least `least`) far away.
    int operator()(int n, int least = 3) const { return far ? std::max(least, (n + 2) / 3) : n; }
};

// A glossy spot at the upper left of a candy's front face (too small to see far away).
void Shine(MeshBuilder& b, const glm::vec3& pos, float size, Cut cut) {
    if (cut.far) return;
    b.SetColor(glm::vec4(1, 1, 1, 1))
        .SetTransform(pos, {0, 0, 35}, {size * 1.5f, size * 0.75f, size * 0.4f})
        .Sphere(1.0f, cut(6, 4), cut(4, 2));
}

// Points along a path, cut into `pieces` runs of equal length (for striped canes).
std::vector<std::vector<glm::vec3>> CutPath(const std::vector<glm::vec3>& path, int pieces) {
    // Running length along the path at each point, so the cuts fall by distance and not by point
    // count. The path must hold at least one point.
    std::vector<float> at{0};
    for (size_t i = 1; i < path.size(); ++i)
        at.push_back(at.back() + glm::distance(path[i - 1], path[i]));
    const float total = at.back();
    // Finds the segment holding distance s and blends along it. With lengths 0, 1, 3 and s = 2,
    // the second segment is chosen and t = (2 - 1) / 2 = 0.5. The last segment also takes any s
    // that rounding pushes past the total, and the clamp then keeps it on the end point.
    auto pointAt = [&](float s) {
        for (size_t i = 1; i < path.size(); ++i)
            if (s <= at[i] || i + 1 == path.size()) {
                // The floor on the divisor avoids dividing by zero when two neighbouring points
                // coincide.
                const float t = (s - at[i - 1]) / std::max(1e-6f, at[i] - at[i - 1]);
                return glm::mix(path[i - 1], path[i], glm::clamp(t, 0.0f, 1.0f));
            }
        return path.back();
    };
    std::vector<std::vector<glm::vec3>> out;
    for (int k = 0; k < pieces; ++k) {
        const float s0 = total * k / pieces, s1 = total * (k + 1) / pieces;
        std::vector<glm::vec3> run{pointAt(s0)};
        // Keeps the path's own corners inside the run so bends survive the cut. The small margin
        // leaves out corners that lie on a cut, which would otherwise appear twice and give a
        // segment of no length.
        for (size_t i = 0; i < path.size(); ++i)
            if (at[i] > s0 + 1e-4f && at[i] < s1 - 1e-4f) run.push_back(path[i]);
        run.push_back(pointAt(s1));
        out.push_back(std::move(run));
    }
    return out;
}

void BuildLollipop(MeshBuilder& b, const glm::vec4& main, const glm::vec4& accent, Cut cut) {
    // Stick first, then the disc facing the camera with a pale swirl on its front.
    b.SetColor(Palette::Cream).SetTransform({0, -0.36f, 0}).Cylinder(0.045f, 0.5f, cut(6, 4));
    b.SetGradient(Shade(main, -0.08f), Shade(main, 0.15f))
        .SetTransform({0, 0.2f, 0}, {90, 0, 0})
        .Cylinder(0.37f, 0.14f, cut(14, 12));
    // A spiral of 1.7 turns whose radius grows from 0.05 to 0.35, sampled at 25 points in full and
    // 9 far away.
    std::vector<glm::vec3> coil;
    const int n = cut(24, 8);
    const float turns = 1.7f;
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / n;
        const float a = t * turns * 2 * kPi;
        const float r = 0.05f + 0.3f * t;
        coil.push_back({r * std::cos(a), r * std::sin(a), 0});
    }
    b.SetColor(accent).SetTransform({0, 0.2f, -0.06f}).Tube(coil, 0.045f, cut(5, 3));
}

void BuildWrapped(MeshBuilder& b, const glm::vec4& main, const glm::vec4& accent, Cut cut) {
    b.SetGradient(Shade(main, -0.08f), Shade(main, 0.2f))
        .SetTransform({0, 0, 0}, {0, 0, 90})
        .Capsule(0.26f, 0.72f, cut(12, 6), cut(3, 1));
    // The band's radius is a little over the body's 0.26, so it lies on the surface instead of
    // flickering within it.
    b.SetColor(accent)
        .SetTransform({0, 0, 0}, {0, 0, 90})
        .Cylinder(0.268f, 0.12f, cut(12, 6), false);
    for (float side : {-1.0f, 1.0f}) {
        b.SetColor(Shade(accent, -0.05f))
            .SetTransform({side * 0.39f, 0, 0}, {0, 0, 90})
            .Cylinder(0.07f, 0.07f, cut(8, 4), false);
        // The turn changes sign with the side, so the two wrapper ends mirror each other.
        b.SetGradient(accent, Shade(main, 0.35f))
            .SetTransform({side * 0.5f, 0, 0}, {0, 0, side * 90})
            .Cone(0.22f, 0.2f, cut(8, 4), 0.06f);
    }
    Shine(b, {-0.12f, 0.14f, -0.2f}, 0.07f, cut);
}

// The accent goes unused here and in the heart; the parameter keeps the builders' signatures
// alike.
void BuildStar(MeshBuilder& b, const glm::vec4& main, const glm::vec4&, Cut cut) {
    b.SetGradient(Shade(main, -0.06f), Shade(main, 0.22f))
        .SetTransform({0, 0.02f, 0})
        .Extrude(MeshBuilder::StarOutline(5, 0.5f, 0.24f), 0.3f, 0.07f, cut(2, 1));
    // The spot's z is half the extrusion depth of 0.3, which puts it on the front face; a change
    // of depth must move it too.
    Shine(b, {-0.13f, 0.16f, -0.15f}, 0.06f, cut);
}

void BuildHeart(MeshBuilder& b, const glm::vec4& main, const glm::vec4&, Cut cut) {
    // The far cut drops the bevel altogether, while the outline stays the same and so does the
    // silhouette.
    b.SetGradient(Shade(main, -0.08f), Shade(main, 0.2f))
        .SetTransform({0, 0, 0})
        .Extrude(MeshBuilder::HeartOutline(0.9f, 20), 0.34f, cut.far ? 0.0f : 0.08f, 1);
    Shine(b, {-0.2f, 0.14f, -0.17f}, 0.065f, cut);
}

void BuildJelly(MeshBuilder& b, const glm::vec4& main, const glm::vec4& accent, Cut cut) {
    b.SetGradient(Shade(main, -0.1f), Shade(main, 0.3f))
        .SetTransform({0, 0, 0})
        .RoundedBox({0.66f, 0.62f, 0.66f}, 0.17f, cut(4, 2));
    // A sugar-dusted top.
    b.SetColor(CommonArt::Mix(main, CommonArt::Mix(accent, glm::vec4(1), 0.5f), 0.55f))
        .SetTransform({0, 0.31f, 0})
        .Box({0.5f, 0.03f, 0.5f});
    Shine(b, {-0.17f, 0.14f, -0.33f}, 0.06f, cut);
}

void BuildCane(MeshBuilder& b, const glm::vec4& main, const glm::vec4& accent, Cut cut) {
    std::vector<glm::vec3> path{{0.12f, -0.52f, 0}, {0.12f, 0.16f, 0}};
    const glm::vec2 c{-0.1f, 0.16f};
    const float r = 0.22f;
    const int bend = cut(8, 4);
    // Starts at 1 because angle 0 gives (0.12, 0.16), the point that already ends the straight
    // stem.
    for (int i = 1; i <= bend; ++i) {
        const float a = kPi * static_cast<float>(i) / static_cast<float>(bend);
        path.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a), 0});
    }
    path.push_back({c.x - r, 0.02f, 0});
    // An odd number of runs makes both tips the main colour, since even runs take it. The path is
    // about 1.51 long in full, so each stripe is about 0.14.
    const auto runs = CutPath(path, 11);
    for (size_t k = 0; k < runs.size(); ++k) {
        // Only the two outer runs pass true as the last tube argument; the inner ends meet their
        // neighbours.
        const bool end = k == 0 || k + 1 == runs.size();
        b.SetColor(k % 2 ? accent : main).ResetTransform().Tube(runs[k], 0.09f, cut(6, 4), end);
    }
}

// The rope on the cutting table: along +x from the bone, the family's profile.
void BuildRope(MeshBuilder& b, int type, const glm::vec4& main, const glm::vec4& accent) {
    // Each profile is centred on L / 2 so the rope begins at x = 0. Scaling the bone along x then
    // lengthens it away from the origin instead of in both directions.
    const float L = ProductArt::kRopeLength;
    switch (type) {
        case Lollipop: {
            b.SetColor(main).SetTransform({L / 2, 0, 0}, {0, 0, -90}).Cylinder(0.33f, L, 14);
            // Three turns in 36 steps, 30 degrees each, kept 0.04 short of both ends of the rope.
            std::vector<glm::vec3> helix;
            for (int i = 0; i <= 36; ++i) {
                const float t = i / 36.0f;
                const float a = t * 3.0f * 2 * kPi;
                helix.push_back(
                    {0.04f + t * (L - 0.08f), 0.32f * std::cos(a), 0.32f * std::sin(a)});
            }
            b.SetColor(accent).ResetTransform().Tube(helix, 0.065f, 5);
            break;
        }
        case Wrapped:
            b.SetGradient(Shade(main, -0.1f), Shade(main, 0.2f))
                .SetTransform({L / 2, 0, 0}, {0, 0, -90})
                .Capsule(0.34f, L, 14, 3);
            // The bands sit at fixed distances, x = 0.3, 0.68, 1.06 and 1.44, so they do not
            // follow a change of rope length.
            for (int i = 0; i < 4; ++i)
                b.SetColor(accent)
                    .SetTransform({0.3f + i * 0.38f, 0, 0}, {0, 0, -90})
                    .Cylinder(0.345f, 0.12f, 14, false);
            break;
        case Star:
            // The outline is extruded along z, and the quarter turn about y lays that depth along
            // the rope's x axis.
            b.SetGradient(Shade(main, -0.1f), Shade(main, 0.2f))
                .SetTransform({L / 2, 0, 0}, {0, 90, 0})
                .Extrude(MeshBuilder::StarOutline(5, 0.46f, 0.23f), L, 0.05f, 1);
            break;
        case Heart:
            b.SetGradient(Shade(main, -0.1f), Shade(main, 0.2f))
                .SetTransform({L / 2, -0.02f, 0}, {0, 90, 0})
                .Extrude(MeshBuilder::HeartOutline(0.82f, 22), L, 0.05f, 1);
            break;
        case Jelly:
            b.SetGradient(Shade(main, -0.1f), Shade(main, 0.3f))
                .SetTransform({L / 2, 0, 0})
                .RoundedBox({L, 0.62f, 0.62f}, 0.15f, 2);
            break;
        default:
            // Ten equal sections with alternating colours, section i centred at L * (i + 0.5) /
            // 10. Only the first and last pass true for the final cylinder argument.
            for (int i = 0; i < 10; ++i)
                b.SetColor(i % 2 ? accent : main)
                    .SetTransform({L * (i + 0.5f) / 10, 0, 0}, {0, 0, -90})
                    .Cylinder(0.32f, L / 10, 12, i == 0 || i == 9);
            break;
    }
}

void BuildProductMesh(MeshBuilder& b, int type, int id, Cut cut) {
    const glm::vec4 main = ProductArt::FlavourColor(id), accent = ProductArt::AccentColor(id);
    switch (type) {
        case Lollipop:
            BuildLollipop(b, main, accent, cut);
            break;
        case Wrapped:
            BuildWrapped(b, main, accent, cut);
            break;
        case Star:
            BuildStar(b, main, accent, cut);
            break;
        case Heart:
            BuildHeart(b, main, accent, cut);
            break;
        case Jelly:
            BuildJelly(b, main, accent, cut);
            break;
        default:
            BuildCane(b, main, accent, cut);
            break;
    }
}

// The key carries type, id and cut, because each of them changes the mesh. Anything new that
// alters the shape or colour must go into the key as well.
std::shared_ptr<engine::Mesh> ProductMeshCut(int type, int id, Cut cut) {
    // Modelled at a unit's size, shown a quarter larger so they read from the camera.
    const std::string key = "Product/" + ProductArt::ProductName(type, id) + (cut.far ? "/far" : "");
    return CommonArt::Mesh(key, [=](MeshBuilder& b) {
        // The family builders set their own transforms, which would replace a scale set
        // beforehand. The sweet is therefore finished in a builder of its own and appended under
        // the scale as a whole.
        MeshBuilder unit;
        BuildProductMesh(unit, type, id, cut);
        b.SetTransform(glm::vec3(0), glm::vec3(0), glm::vec3(ProductArt::kProductScale))
            .Append(unit.Build());
    });
}

// One state machine is built on first use and shared by all rope items, so it must hold nothing
// specific to a type or id. Its one-second clip stretches the bone along x to 1.6 times its
// length, and kBonePath has to match the bone chain made in BuildItem.
std::shared_ptr<const engine::AnimatorStateMachine> StretchMachine() {
    static const auto machine = [] {
        auto clip = std::make_shared<engine::AnimationClip>(ProductArt::kStretchClip, 1.0f);
        clip->Scale(ProductArt::kBonePath, {{0, {1, 1, 1}}, {1, {1.6f, 1, 1}}},
                    engine::Interpolation::Smooth);
        return engine::AnimatorStateMachine::SingleClip(clip);
    }();
    return machine;
}

}  // namespace

glm::vec4 ProductArt::FlavourColor(int id) {
    // The palette's colours a step deeper: a candy must hold its colour in full sunlight.
    static const glm::vec4 colors[kFlavours] = {
        Rgb(0xFF8FB1),      Rgb(0x6FD6A8), Rgb(0xFFD45C), Rgb(0x6BB8F0), Rgb(0xA98BE0),
        Palette::Chocolate, Rgb(0xFF8A3D), Rgb(0xE8506E), Rgb(0x8A63D2), Rgb(0xA8DD5F)};
    // Ids count from 1 and wrap round. With ten flavours, id 11 gives 1010 % 10 = 0, the first
    // colour, and id 0 gives 999 % 10 = 9, the last. The added multiple keeps the remainder from
    // going negative for small negative ids.
    return colors[(id - 1 + kFlavours * 100) % kFlavours];
}

glm::vec4 ProductArt::AccentColor(int id) {
    static const glm::vec4 colors[kFlavours] = {
        Palette::Cream, Palette::Cream, Palette::Cream, Palette::Cream, Palette::Cream,
        Palette::Cream, Palette::Cream, Palette::Cream, Palette::Lemon, Palette::Cream};
    // Wraps exactly as FlavourColor does, so an id's two colours stay paired.
    return colors[(id - 1 + kFlavours * 100) % kFlavours];
}

// Type 3 with id 7 gives "Candy3_7". The result serves as node name, mesh key and the end of the
// template path, so a change here reaches all three.
std::string ProductArt::ProductName(int type, int id) {
    return "Candy" + std::to_string(type) + "_" + std::to_string(id);
}

std::string ProductArt::ItemName(int type, int id) {
    return "Candy" + std::to_string(type) + "_Item_" + std::to_string(id);
}

std::shared_ptr<engine::Mesh> ProductArt::ProductMesh(int type, int id) {
    return ProductMeshCut(type, id, Cut{});
}

std::shared_ptr<engine::Mesh> ProductArt::FarProductMesh(int type, int id) {
    return ProductMeshCut(type, id, Cut{true});
}

std::unique_ptr<Node> ProductArt::BuildProduct(int type, int id) {
    auto root = Node::CreateDetached(ProductName(type, id));
    auto mesh = ProductMesh(type, id);
    // Sweets are small and many: they cast no shadow (the frame's budget goes to the machines).
    auto* renderer = root->AddComponent<engine::MeshRenderer>(mesh, CommonArt::Candy());
    renderer->castShadow = false;
    renderer->farMesh = FarProductMesh(type, id);
    renderer->farBelow = CommonArt::kFarBelow;
    auto* box = root->AddComponent<engine::BoxCollider>();
    // Size and centre come from the full mesh, already scaled, so the collider fits the sweet as
    // drawn and does not depend on the far cut.
    box->SetSize(mesh->bounds().size());
    box->SetCenter(mesh->bounds().center());
    box->SetFriction(0.3f);
    auto* body = root->AddComponent<engine::Rigidbody>();
    // Starts kinematic, so gravity and contacts do not move the sweet until this is switched off.
    body->SetIsKinematic(true);
    body->SetMass(0.5f);
    return root;
}

std::unique_ptr<Node> ProductArt::BuildItem(int type, int id) {
    auto root = Node::CreateDetached(ItemName(type, id));
    Node* candy = CommonArt::Anchor(root.get(), "Candy");
    // Each pass hangs the next bone under the previous one, leaving `bone` at Bone010. The rope
    // goes there, so it follows a scale on any bone of the chain.
    Node* bone = candy;
    for (const char* name : {"Bone006", "Bone007", "Bone008", "Bone009", "Bone010"})
        bone = CommonArt::Anchor(bone, name);
    const glm::vec4 main = FlavourColor(id), accent = AccentColor(id);
    auto rope = CommonArt::Mesh("Item/" + ItemName(type, id),
                                [=](MeshBuilder& b) { BuildRope(b, type, main, accent); });
    CommonArt::Part(bone, "Rope", rope, CommonArt::Candy(), glm::vec3(0), glm::vec3(0), false);
    // The lump of dough the rope is pulled from stays put while the rope stretches.
    auto lump = CommonArt::Mesh("Item/Lump" + std::to_string(id), [=](MeshBuilder& b) {
        // The colour depends on the flavour alone, which is why the key above has no type and all
        // families can use the same lump.
        b.SetGradient(Shade(main, -0.15f), Shade(main, 0.15f))
            .SetTransform({0, 0, 0}, {0, 0, 0}, {0.7f, 1.0f, 1.0f})
            .Sphere(0.42f, 9, 5);
    });
    CommonArt::Part(candy->Find("Bone006"), "Lump", lump, CommonArt::Candy(), glm::vec3(0),
                    glm::vec3(0), false);
    // The animator sits on "Candy" and not on the root, so the clip's bone path is meant to start
    // below that node.
    candy->AddComponent<engine::AnimatorController>(StretchMachine());
    return root;
}

void ProductArt::Register() {
    // Both numbers start at 1, as the names and colour lookups expect. The lambdas copy type and
    // id because they may run after the loop has moved on.
    for (int type = 1; type <= kFamilies; ++type)
        for (int id = 1; id <= kFlavours; ++id) {
            engine::Assets::RegisterTemplate("Prefab/Product/" + ProductName(type, id),
                                             [=] { return BuildProduct(type, id); });
            engine::Assets::RegisterTemplate("Prefab/Item/" + ItemName(type, id),
                                             [=] { return BuildItem(type, id); });
        }
}
