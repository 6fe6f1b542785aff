/*
 * Builds the factory floors as detached node trees and registers a factory for each under its
 * prefab path. Set and variant become a flavour colour and a tile pattern, which feed the slab,
 * the dressing and the rug; the star step picks a machine's paint, size and fittings. Mesh
 * functions pour parts into one MeshBuilder, and the node functions hang those meshes beside empty
 * anchors. Machine, belt and knife take their places from LayoutArt, in floor-local units with -z
 * as the front, so they move together when it changes. A floor carries the models of all five
 * steps, with the first one showing.
 */
#include "ui/art/FloorArt.h"

#include <cmath>
#include <vector>

#include "engine/assets/Assets.h"
#include "ui/art/CommonArt.h"
#include "ui/art/LayoutArt.h"
#include "ui/art/ModelKit.h"
#include "ui/art/ProductArt.h"

using namespace ModelKit;
using L = LayoutArt;

namespace {

// Each star step gets its own paint, so a player sees the machine grow up.
struct StepLook {
    // Body paints the cabinet and the table, trim the plinth, band, nozzle, legs and hub, and
    // accent the hopper, the chimney cap and the blades.
    glm::vec4 body, trim, accent;
};
// Steps count from 1 and the table from 0. The clamp keeps the index in range: step 0 reads the
// first row and step 9 the fifth. The reference points into a static table, so callers may keep
// it.
const StepLook& Look(int step) {
    static const StepLook looks[FloorArt::kSteps] = {
        {Palette::Cream, Palette::Pink, Palette::Sky},
        {Palette::Mint, Palette::Cream, Palette::Pink},
        {Palette::Sky, Palette::Lemon, Palette::Pink},
        {Palette::Lavender, Palette::Mint, Palette::Lemon},
        {Palette::Pink, kGold, Palette::Mint},
    };
    return looks[std::clamp(step, 1, FloorArt::kSteps) - 1];
}

// Floor dressing per variant: the flavour it makes and the tile pattern.
struct FloorLook {
    // Tints the rim, rail, rug, jars and crate labels, and slightly the tiles.
    glm::vec4 flavour;
    // True colours the tiles by row, false as a checkerboard.
    bool stripes;
};
// Set 1 runs through the ten products twice, and the pattern tells the two rounds apart: variant 3
// gives product 3 with a checkerboard, variant 13 gives (13 - 1) % 10 + 1 = 3 with stripes. Other
// sets ignore the variant and take product set + 3, so sets 2 to 6 use 5 to 9.
FloorLook LookOf(int set, int variant) {
    if (set == 1) {
        const int product = (variant - 1) % 10 + 1;
        return {ProductArt::FlavourColor(product), variant > 10};
    }
    return {ProductArt::FlavourColor(set + 3), true};
}

// Five-pointed stars along the machine's front, one per step reached.
void StepStars(MeshBuilder& b, int step, const glm::vec3& center, float z) {
    // The row stays centred for any count: two stars sit at -0.21 and +0.21, three at -0.42, 0 and
    // +0.42. Depth comes from the z argument; center.z is not read.
    const float gap = 0.42f;
    for (int i = 0; i < step; ++i) {
        const float x = center.x + (i - (step - 1) * 0.5f) * gap;
        b.SetColor(kGold)
            .SetTransform({x, center.y, z})
            .Extrude(MeshBuilder::StarOutline(5, 0.17f, 0.08f), 0.08f);
    }
}

// Adds one step's whole machine to a single mesh, except for the knife, which has to turn and so
// gets its own nodes. Higher steps keep the parts of lower ones and add to them: porthole and pipe
// from 2, gauge and sweets from 3, chimney from 4, gold star at 5.
void MachineMesh(MeshBuilder& b, int step) {
    const StepLook& k = Look(step);
    const float zm = L::kMachineZ;
    const float bodyH = 2.8f + 0.25f * step;
    const float bodyW = 2.9f + 0.1f * step;
    // Worked back from the nozzle, so the body's right face stays at x = -2.2 however wide it
    // gets. Step 1 is 3.0 wide and centred at -3.7, step 5 is 3.4 wide and centred at -3.9: the
    // machine grows to the left and upwards, never into the belt.
    const float bodyX = L::kItemPoint.x - 0.45f - bodyW / 2;
    // The body is 2.3 deep, so this is its front face; smaller z stands further out.
    const float front = zm - 1.15f;

    // Extruder body with a darker plinth and a trim band.
    b.SetColor(Shade(k.trim, -0.12f))
        .SetTransform({bodyX, 0.18f, zm})
        .RoundedBox({bodyW + 0.2f, 0.36f, 2.5f}, 0.12f, 2);
    // The body starts at y = 0.3 while the plinth reaches 0.36, and that overlap closes the joint.
    b.SetGradient(Shade(k.body, -0.06f), Shade(k.body, 0.18f))
        .SetTransform({bodyX, 0.3f + bodyH / 2, zm})
        .RoundedBox({bodyW, bodyH, 2.3f}, 0.4f, 4);
    // Slightly larger than the body, so the band stands 0.04 proud on each side. The stars below
    // use front - 0.04, which is the band's own front face.
    b.SetColor(k.trim)
        .SetTransform({bodyX, 0.3f + bodyH * 0.72f, zm})
        .RoundedBox({bodyW + 0.08f, 0.32f, 2.38f}, 0.14f, 2);
    StepStars(b, step, {bodyX, 0.3f + bodyH * 0.72f, 0}, front - 0.04f);

    // Nozzle where the rope comes out.
    b.SetColor(k.trim)
        .SetTransform({L::kItemPoint.x - 0.3f, L::kItemPoint.y, zm}, {0, 0, 90})
        .Cylinder(0.44f, 0.5f, 10);
    // The nozzle spans x from -2.3 to -1.8, its first 0.1 sunk in the body; the ring sits on its
    // open end at -1.8.
    b.SetColor(Shade(k.trim, 0.3f))
        .SetTransform({L::kItemPoint.x - 0.05f, L::kItemPoint.y, zm}, {0, 0, 90})
        .Torus(0.4f, 0.08f, 10, 3);

    // Hopper on top: a funnel, filled with candy from the third step on.
    const float topY = 0.3f + bodyH;
    b.SetColor(Shade(k.accent, -0.05f))
        .SetTransform({bodyX, topY + 0.45f, zm})
        .Cone(0.45f, 0.9f, 14, 0.95f);
    // The hopper is 0.9 high and stands on topY, so this ring lies on its upper edge with the same
    // 0.95 radius.
    b.SetColor(Shade(k.accent, 0.3f))
        .SetTransform({bodyX, topY + 0.9f, zm}, {0, 0, 0})
        .Torus(0.95f, 0.09f, 12, 3);
    if (step >= 3) {
        const glm::vec4 balls[] = {Palette::Pink, Palette::Mint, Palette::Lemon, Palette::Sky,
                                   Palette::Lavender};
        // Ball 0 sits in the middle, raised by 0.12; balls 1 to 5 go round it 72 degrees apart.
        // With five colours for six balls, the last one repeats the pink of the first.
        for (int i = 0; i < 6; ++i) {
            const float a = 2 * kPi * i / 5;
            const float r = i == 0 ? 0.0f : 0.5f;
            b.SetColor(balls[i % 5])
                .SetTransform({bodyX + r * std::cos(a), topY + 0.88f + (i == 0 ? 0.12f : 0.0f),
                               zm + r * std::sin(a)})
                .Sphere(0.28f, 6, 4);
        }
    }

    // Porthole (from step 2) and a gauge (from step 3) on the front.
    if (step >= 2) {
        b.SetColor(Shade(k.trim, -0.05f))
            .SetTransform({bodyX - 0.35f, 0.3f + bodyH * 0.38f, front}, {90, 0, 0})
            .Torus(0.42f, 0.09f, 10, 3);
        // The glass is 0.05 thick and set back by 0.02, which leaves it 0.005 in front of the
        // body. Flush with the body face the two surfaces would flicker.
        b.SetGradient(Shade(Palette::Sky, -0.05f), Shade(Palette::Sky, 0.45f))
            .SetTransform({bodyX - 0.35f, 0.3f + bodyH * 0.38f, front + 0.02f}, {90, 0, 0})
            .Cylinder(0.36f, 0.05f, 12);
    }
    if (step >= 3) {
        // The needle below is shifted by -0.04 in z because the dial is 0.06 thick: it then lies
        // right on the dial's front face.
        const glm::vec3 g{bodyX + 0.72f, 0.3f + bodyH * 0.4f, front - 0.02f};
        b.SetColor(Palette::Cream).SetTransform(g, {90, 0, 0}).Cylinder(0.26f, 0.06f, 10);
        b.SetColor(Palette::Chocolate)
            .SetTransform(g + glm::vec3(0.06f, 0.06f, -0.04f), {0, 0, -40})
            .Box({0.04f, 0.2f, 0.02f});
    }
    // Buttons.
    const glm::vec4 buttons[] = {Palette::Pink, Palette::Lemon, Palette::Mint};
    for (int i = 0; i < 3; ++i)
        b.SetColor(buttons[i])
            .SetTransform({bodyX - 0.7f + i * 0.35f, 0.3f + bodyH * 0.14f + 0.1f, front - 0.02f},
                          {90, 0, 0})
            .Cylinder(0.11f, 0.08f, 6);

    // Pipes and a chimney behind.
    if (step >= 2) {
        // Starts inside the body's top, bends over the back and comes down at zm + 1.5. The body
        // ends at zm + 1.15, so a pipe of radius 0.12 hangs clear of it.
        std::vector<glm::vec3> pipe{{bodyX + bodyW * 0.3f, topY - 0.2f, zm + 0.6f},
                                    {bodyX + bodyW * 0.3f, topY + 0.5f, zm + 0.8f},
                                    {bodyX + bodyW * 0.3f, topY + 0.7f, zm + 1.4f},
                                    {bodyX + bodyW * 0.3f, 0.3f, zm + 1.5f}};
        // The pipe's points are already floor-local, so the transform set for the last button must
        // be dropped first.
        b.SetColor(Shade(k.trim, 0.1f)).ResetTransform().Tube(pipe, 0.12f, 8);
    }
    if (step >= 4) {
        b.SetColor(Shade(k.body, -0.15f))
            .SetTransform({bodyX - bodyW * 0.32f, topY + 0.55f, zm + 0.55f})
            .Cylinder(0.22f, 1.1f, 10);
        b.SetColor(k.accent)
            .SetTransform({bodyX - bodyW * 0.32f, topY + 1.15f, zm + 0.55f})
            .Cylinder(0.3f, 0.18f, 10);
    }
    if (step >= 5) {
        b.SetColor(kGold)
            .SetTransform({bodyX, topY + 1.65f, zm}, {0, 0, 0})
            .Extrude(MeshBuilder::StarOutline(5, 0.45f, 0.21f), 0.2f, 0.05f, 1);
    }

    // The table: a short belt from the nozzle to the knife.
    const float tx0 = L::kItemPoint.x - 0.2f, tx1 = L::kKnifeCenter.x + 0.65f;
    const float tw = tx1 - tx0, tcx = (tx0 + tx1) / 2;
    b.SetColor(Shade(k.body, -0.1f))
        .SetTransform({tcx, L::kTableTop - 0.12f, zm})
        .RoundedBox({tw, 0.22f, 1.5f}, 0.08f, 2);
    // The belt's surface ends 0.015 above the table board, enough to keep the two from showing
    // through each other.
    b.SetColor(Shade(Palette::Chocolate, 0.15f))
        .SetTransform({tcx, L::kTableTop - 0.005f, zm})
        .Box({tw - 0.12f, 0.02f, 1.2f});
    // Legs are as long as twice their centre height, so they stand on y = 0; their tops end 0.03
    // inside the board.
    for (float lx : {tx0 + 0.25f, tx1 - 0.25f})
        for (float lz : {zm - 0.45f, zm + 0.45f})
            b.SetColor(Shade(k.trim, -0.1f))
                .SetTransform({lx, (L::kTableTop - 0.2f) / 2, lz})
                .Cylinder(0.08f, L::kTableTop - 0.2f, 6, false);
}

void KnifeHeadMesh(MeshBuilder& b, int step) {
    // Local to the wheel's centre: a post behind the wheel down to the floor, the axle.
    const StepLook& k = Look(step);
    // The node is placed at kKnifeCenter, so its height above the floor is also the post's length.
    // A different length would leave the post hanging or push it through the slab.
    const float h = L::kKnifeCenter.y;
    b.SetColor(Shade(k.trim, -0.05f)).SetTransform({0, -h / 2, 0.55f}).Cylinder(0.18f, h, 8, false);
    b.SetColor(Shade(k.trim, -0.2f)).SetTransform({0, -h + 0.1f, 0.55f}).Cylinder(0.45f, 0.2f, 10);
    // Spans z from 0.05 to 0.55 and so joins the wheel to the post's middle.
    b.SetColor(Shade(k.body, -0.1f))
        .SetTransform({0, 0, 0.3f}, {90, 0, 0})
        .Cylinder(0.12f, 0.5f, 8);
}

void HubMesh(MeshBuilder& b, int step) {
    const StepLook& k = Look(step);
    // Each layer lies further towards -z than the one before: hub face at -0.15, plate face at
    // -0.18, then the ball. That order keeps the smaller pieces visible.
    b.SetColor(k.trim).SetTransform({0, 0, 0}, {90, 0, 0}).Cylinder(0.44f, 0.3f, 12);
    b.SetColor(Shade(k.trim, 0.35f))
        .SetTransform({0, 0, -0.16f}, {90, 0, 0})
        .Cylinder(0.3f, 0.04f, 8, false);
    b.SetColor(k.accent).SetTransform({0, 0, -0.19f}).Sphere(0.14f, 6, 4);
}

// A curved blade along +y from the hub, its cutting edge on the leading (+x) side.
void BladeMesh(MeshBuilder& b, int step) {
    const StepLook& k = Look(step);
    std::vector<glm::vec2> outline;
    // Eight points per side. Up one edge and back down the other gives a closed outline of 16
    // points that doesn't cross itself; walking both edges upwards would tie it in a knot.
    const int n = 7;
    for (int i = 0; i <= n; ++i) {  // leading edge, bulging forward, base to tip
        // From (0.16, 0.28) at the base to (0.04, 1.58) at the tip. The base lies inside the hub's
        // radius of 0.44, which hides the blade's root.
        const float t = static_cast<float>(i) / n;
        outline.push_back({0.16f + 0.24f * std::sin(t * kPi) - 0.12f * t, 0.28f + 1.3f * t});
    }
    for (int i = n; i >= 0; --i) {  // trailing edge, tip to base
        const float t = static_cast<float>(i) / n;
        outline.push_back({-0.16f + 0.06f * std::sin(t * kPi) - 0.14f * t, 0.28f + 1.26f * t});
    }
    b.SetGradient(Shade(k.accent, -0.15f), Rgb(0xEEF3FB))
        .SetTransform({0, 0, 0})
        .Extrude(outline, 0.1f);
}

// The caller owns the returned tree; the plain pointers here only serve to hang the next part.
// Mesh names carry the step number because size and paint differ per step.
std::unique_ptr<Node> StepModel(int step) {
    auto level = Node::CreateDetached("level_" + std::to_string(step));
    const std::string s = std::to_string(step);
    Node* machine = CommonArt::Part(
        level.get(), "Machine",
        CommonArt::Mesh("Floor/Machine" + s, [=](MeshBuilder& b) { MachineMesh(b, step); }));
    Node* head = CommonArt::Part(
        machine, "KnifeHead",
        CommonArt::Mesh("Floor/KnifeHead" + s, [=](MeshBuilder& b) { KnifeHeadMesh(b, step); }),
        CommonArt::Paint(), L::kKnifeCenter);
    // The wheel is a node of its own under the head, so it can turn while post and axle stand
    // still.
    Node* knife = CommonArt::Part(
        head, "knife", CommonArt::Mesh("Floor/Hub" + s, [=](MeshBuilder& b) { HubMesh(b, step); }),
        CommonArt::Candy(), glm::vec3(0), {15, 0, 0});
    // One mesh serves all seven blades; the nodes differ in angle and visibility.
    auto blade = CommonArt::Mesh("Floor/Blade" + s, [=](MeshBuilder& b) { BladeMesh(b, step); });
    // The blades the step shows are spread evenly, as the floor view spreads them; the
    // others wait folded onto the first.
    const int out = std::min(step, FloorArt::kBlades);
    // Whole degrees are exact for the five steps: 360, 180, 120, 90 and 72. The step must be at
    // least 1, since nothing here clamps it and 0 would divide by zero.
    const int spacing = 360 / out;
    for (int i = 0; i < FloorArt::kBlades; ++i) {
        const bool active = i < out;
        Node* n =
            CommonArt::Part(knife, "knife_" + std::to_string(i + 1), blade, CommonArt::Paint(),
                            glm::vec3(0), {0, 0, active ? static_cast<float>(spacing * i) : 0});
        n->SetActive(active);
    }
    return level;
}

void SlabMesh(MeshBuilder& b, const FloorLook& look) {
    const float w = L::kFloorRight - L::kFloorLeft, cx = (L::kFloorLeft + L::kFloorRight) / 2;
    const float d = 2 * L::kFloorHalfDepth;
    // The slab's rim; the tiles are its top (nothing drawn twice under them).
    const glm::vec4 rim = Shade(look.flavour, -0.2f);
    // The rim strips span y from -0.32 to 0.02, a little above the tiles at y = 0.
    const float T = L::kSlabThickness;
    for (float side : {-1.0f, 1.0f}) {
        b.SetColor(rim)
            .SetTransform({cx, -T / 2 + 0.01f, side * (d / 2 - 0.08f)})
            .Box({w, T + 0.02f, 0.16f});
        // Shortened by 0.1, so the ends stop inside the front and back strips instead of sharing
        // their outer faces.
        b.SetColor(rim)
            .SetTransform({cx + side * (w / 2 - 0.08f), -T / 2 + 0.01f, 0})
            .Box({0.16f, T + 0.02f, d - 0.1f});
    }
    // Tiles: a checkerboard, or stripes running across the floor.
    const int nx = 12, nz = 7;
    // The tiles stop 0.14 from the slab's edge and the rim is 0.16 wide, so they tuck under it by
    // 0.02 and no gap shows. A tile comes out nearly square, about 1.21 by 1.20.
    const float tw = (w - 0.28f) / nx, td = (d - 0.28f) / nz;
    // Warm caramel tiles so the pastel machines stand out; the flavour tints them a little.
    const glm::vec4 base = CommonArt::Mix(Rgb(0xEFC99C), look.flavour, 0.22f);
    const glm::vec4 light = Shade(base, 0.2f), dark = Shade(base, -0.05f);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            // Stripes depend on the row j alone, so a stripe keeps one colour along x.
            const bool odd = look.stripes ? (j % 2 == 1) : ((i + j) % 2 == 1);
            b.SetColor(odd ? dark : light)
                .SetTransform({cx - (w - 0.28f) / 2 + (i + 0.5f) * tw, 0.0f,
                               -(d - 0.28f) / 2 + (j + 0.5f) * td})
                .Plane({tw, td});
        }
    // A cream kerb along the front edge and a low rail along the back.
    b.SetColor(Palette::Cream)
        .SetTransform({cx, 0.04f, -L::kFloorHalfDepth + 0.08f})
        .RoundedBox({w - 0.1f, 0.1f, 0.16f}, 0.04f, 2);
    b.SetColor(Shade(look.flavour, 0.15f))
        .SetTransform({cx, 0.18f, L::kFloorHalfDepth - 0.12f})
        .RoundedBox({w - 0.1f, 0.36f, 0.2f}, 0.08f, 2);
}

// Shelves of candy jars at the back left; the jars hold the floor's flavour.
void DecoMesh(MeshBuilder& b, const FloorLook& look) {
    const float z = L::kFloorHalfDepth - 0.75f;
    b.SetColor(Shade(Palette::Chocolate, 0.25f))
        .SetTransform({-6.8f, 0.55f, z})
        .RoundedBox({3.6f, 1.1f, 0.9f}, 0.1f, 2);
    b.SetColor(Shade(Palette::Chocolate, 0.45f))
        .SetTransform({-6.8f, 1.13f, z})
        .RoundedBox({3.8f, 0.08f, 1.0f}, 0.03f, 2);
    for (int i = 0; i < 3; ++i) {
        const float x = -7.95f + i * 1.15f;
        // Heights go 0.75, 0.87, 0.75. The jars' centres are set so that their bottoms rest at
        // 1.17, the top of the shelf board.
        const float h = 0.75f + 0.12f * (i % 2);
        b.SetGradient(Shade(look.flavour, -0.05f), Shade(look.flavour, 0.25f))
            .SetTransform({x, 1.17f + h / 2 - 0.05f, z})
            .Cylinder(0.36f, h - 0.1f, 8, false);
        b.SetColor(i == 1 ? Palette::Mint : Palette::Pink)
            .SetTransform({x, 1.17f + h + 0.06f, z})
            .Cylinder(0.42f, 0.12f, 8);
        b.SetColor(Palette::Cream).SetTransform({x, 1.17f + h + 0.16f, z}).Sphere(0.12f, 6, 3);
    }
    // A sugar sack by the shelf.
    b.SetGradient(Rgb(0xF1E3C8), Palette::Cream)
        .SetTransform({-4.6f, 0.45f, z + 0.1f}, {0, 20, 0}, {1.0f, 1.15f, 0.85f})
        .Sphere(0.5f, 8, 5);
    // Crates of finished sweets at the front right, labelled in the flavour.
    const glm::vec4 card = Rgb(0xE8C49A);
    // Crates are 0.8 high: two stand just above the floor, and the third, centred at 1.22, starts
    // at 0.82 where those end.
    const glm::vec3 crates[] = {{3.7f, 0.42f, -3.1f}, {2.55f, 0.42f, -3.35f}, {3.3f, 1.22f, -3.2f}};
    for (int i = 0; i < 3; ++i) {
        b.SetGradient(Shade(card, -0.08f), Shade(card, 0.1f))
            .SetTransform(crates[i], {0, i == 2 ? 12.0f : -6.0f * i, 0})
            .Box({1.05f, 0.8f, 0.95f});
        b.SetColor(look.flavour)
            .SetTransform(crates[i] + glm::vec3(0, 0.05f, -0.48f),
                          {0, i == 2 ? 12.0f : -6.0f * i, 0})
            .Box({0.55f, 0.36f, 0.02f});
    }
    // A potted lollipop at the back right.
    b.SetColor(Palette::Sky).SetTransform({4.3f, 0.35f, z + 0.3f}).Cone(0.38f, 0.7f, 10, 0.5f);
    b.SetColor(Palette::Cream).SetTransform({4.3f, 1.3f, z + 0.3f}).Cylinder(0.07f, 1.3f, 6);
    b.SetGradient(Shade(look.flavour, -0.05f), Shade(look.flavour, 0.3f))
        .SetTransform({4.3f, 2.05f, z + 0.3f}, {-37, 0, 0})
        .Cylinder(0.5f, 0.18f, 14);
    b.SetColor(Palette::White)
        .SetTransform({4.3f, 2.05f, z + 0.3f}, {53, 0, 0})
        .Torus(0.3f, 0.07f, 12, 3);
}

// The mesh lambdas copy `look` and `step`, so they don't depend on this call's locals. The key
// puts set and variant into the mesh names to keep the floors' colours apart.
std::unique_ptr<Node> Floor(int set, int variant) {
    const FloorLook look = LookOf(set, variant);
    auto root = Node::CreateDetached(FloorArt::FloorName(set, variant));
    const std::string key = std::to_string(set) + "_" + std::to_string(variant);
    Node* base = CommonArt::Part(
        root.get(), "FloorBase",
        CommonArt::Mesh("Floor/Slab" + key, [=](MeshBuilder& b) { SlabMesh(b, look); }),
        CommonArt::Paint(), glm::vec3(0), glm::vec3(0), false);
    // The dressing casts no shadow: the machine's shadow is the one that reads.
    CommonArt::Part(base, "Deco",
                    CommonArt::Mesh("Floor/Deco" + key, [=](MeshBuilder& b) { DecoMesh(b, look); }),
                    CommonArt::Paint(), glm::vec3(0), glm::vec3(0), false);
    CommonArt::Anchor(base, "productLineUI", L::kPanelPoint);
    Node* earn = CommonArt::Anchor(base, "coinCount", L::kEarnPoint);
    CommonArt::Anchor(earn, "Text");
    // The earning label starts hidden; its position is there to be looked up all the same.
    earn->SetActive(false);
    CommonArt::Anchor(CommonArt::Anchor(base, "ItemPoint", L::kItemPoint), "model");
    CommonArt::Anchor(base, "ProducePoint", L::kProducePoint);

    Node* road = CommonArt::Anchor(root.get(), "Road");
    CommonArt::Part(
        road, "RoadBase",
        CommonArt::Mesh("Floor/Rug" + key,
                        [=](MeshBuilder& b) {
                            // Lies from y = 0 to 0.04, just over the tiles, under the machine and
                            // its table.
                            b.SetColor(CommonArt::Mix(Palette::Cream, look.flavour, 0.3f))
                                .SetTransform({-1.6f, 0.02f, L::kMachineZ + 0.1f})
                                .RoundedBox({7.6f, 0.04f, 3.0f}, 0.02f, 2);
                        }),
        CommonArt::Matte(), glm::vec3(0), glm::vec3(0), false);
    // All steps are built up front, so changing the step later means switching nodes on and off.
    // Adopt takes over the model and hands back a plain pointer to it.
    for (int step = 1; step <= FloorArt::kSteps; ++step) {
        Node* level = road->Adopt(StepModel(step));
        level->SetActive(step == 1);
    }
    return root;
}

}  // namespace

// Names the floor's root and ends its prefab path: set 1, variant 7 gives "Floor_Candy1_7".
std::string FloorArt::FloorName(int set, int variant) {
    return "Floor_Candy" + std::to_string(set) + "_" + std::to_string(variant);
}

std::unique_ptr<Node> FloorArt::BuildFloor(int set, int variant) {
    return Floor(set, variant);
}

std::unique_ptr<Node> FloorArt::BuildStepModel(int step) {
    return StepModel(step);
}

// Registers 20 + 5 factories and builds no floor yet. The loop counters are captured by value,
// since the lambdas outlive the loops.
void FloorArt::Register() {
    for (int v = 1; v <= kFloorSet1Variants; ++v)
        engine::Assets::RegisterTemplate("Prefab/Floor/" + FloorName(1, v),
                                         [=] { return BuildFloor(1, v); });
    for (int set = 2; set <= kFloorSets; ++set)
        engine::Assets::RegisterTemplate("Prefab/Floor/" + FloorName(set, 1),
                                         [=] { return BuildFloor(set, 1); });
}
