/*
 * Builds a whole factory scene from code: the building, its yard, the surrounding landscape, the
 * chute belts and the chute's physics boxes. BuildFactory turns the world into a colour theme and
 * the factory number into a sweet colour, then hands both to mesh functions that write into a
 * MeshBuilder. Positions come from LayoutArt, so drawn parts and colliders follow the same
 * constants. Meshes are requested by a key made of part, world and number, and a mesh function may
 * depend only on what its key holds. Register puts the builder behind a prefab path.
 */
#include "ui/art/FactoryArt.h"

#include <cmath>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/DrawList.h"
#include "ui/art/CommonArt.h"
#include "ui/art/ConveyorArt.h"
#include "ui/art/LayoutArt.h"
#include "ui/art/ModelKit.h"
#include "ui/art/PackingArt.h"
#include "ui/art/ProductArt.h"

using namespace ModelKit;
using L = LayoutArt;

namespace {

// Each world paints its buildings in its own pair of colours; the factory's number picks
// the sweets on the pillars.
struct Theme {
    glm::vec4 wall, trim, roof, grass;
};
// Worlds count from 1 and the five themes repeat: world 7 gives (7 - 1) % 5 = 1, the lavender
// theme. Zero and negative worlds are treated as world 1.
Theme ThemeOf(int world) {
    static const Theme themes[5] = {
        {Palette::Pink, Palette::Cream, Palette::Mint, Rgb(0x9FDDAA)},
        {Palette::Lavender, Palette::Lemon, Palette::Pink, Rgb(0xAADFA0)},
        {Palette::Sky, Palette::Cream, Palette::Lemon, Rgb(0x9CDBB8)},
        {Palette::Mint, Palette::Chocolate, Palette::Pink, Rgb(0xB7E09A)},
        {Palette::Lemon, Palette::Lavender, Palette::Sky, Rgb(0xA2DCAB)},
    };
    return themes[(std::max(world, 1) - 1) % 5];
}
// Wraps like ThemeOf, so factory 8 gets index 2, the sky colour.
glm::vec4 Sweet(int number) {
    static const glm::vec4 sweets[5] = {Palette::Mint, Palette::Lemon, Palette::Sky,
                                        Palette::Lavender, Palette::Pink};
    return sweets[(std::max(number, 1) - 1) % 5];
}

// Pillar positions: between the slots, at both ends and on both sides of the upper gap.
std::vector<float> PillarZ() {
    // Returns kSlots + 2 values: the near edge of each slot, the far edge of the last, and the far
    // edge of slot 5. That last one is needed because the upper gap separates it from slot 6's
    // near edge. The list is not sorted.
    std::vector<float> z;
    for (int a = 1; a <= L::kSlots; ++a) z.push_back(L::SlotZ(a) - L::kFloorHeight / 2);
    z.push_back(L::SlotZ(L::kSlots) + L::kFloorHeight / 2);
    z.push_back(L::SlotZ(5) + L::kFloorHeight / 2);
    return z;
}

// Parts that depend on the world alone leave number at 0, so all factories of that world ask for
// the same mesh. A part that reads the number must pass it, or two factories would ask for
// different shapes under one key.
std::string Key(const char* part, int world, int number = 0) {
    return std::string("Factory/") + part + "/" + std::to_string(world) + "_" +
           std::to_string(number);
}

void ShellMesh(MeshBuilder& b, const Theme& t) {
    const float x0 = L::kBuildingLeft, x1 = L::kBuildingRight;
    const float z0 = L::kBuildingFrontZ, z1 = L::kBuildingBackZ;
    const float len = z1 - z0, cz = (z0 + z1) / 2;
    // A trim band along the deck's front edge, raised 0.01 above the deck top.
    b.SetColor(Shade(t.trim, -0.05f))
        .SetTransform({(x0 + x1) / 2, L::kDeckTop - 0.08f, z0 + 0.02f})
        .RoundedBox({x1 - x0 + 0.1f, 0.18f, 0.3f}, 0.08f, 2);
    // Arched windows along the deck's front.
    for (int i = 0; i < 6; ++i) {
        const float x = x0 + 1.8f + i * 2.9f;
        // Windows stop two units short of the chute's centre line, so a narrower building simply
        // gets fewer than six.
        if (x > L::kChuteX - 2.0f) break;
        b.SetColor(Shade(Palette::Chocolate, 0.2f))
            .SetTransform({x, -0.95f, z0 - 0.02f})
            .Extrude(MeshBuilder::RoundedRectOutline({1.1f, 0.7f}, 0.3f, 4), 0.06f);
        // The lit pane is smaller than its dark surround and sits 0.03 further out, which leaves
        // the surround visible as a frame.
        b.SetColor(Shade(Palette::Lemon, 0.3f))
            .SetTransform({x, -0.95f, z0 - 0.05f})
            .Extrude(MeshBuilder::RoundedRectOutline({0.85f, 0.48f}, 0.2f, 4), 0.04f);
    }
    // Side walls with a cream cap.
    const float wallTop = 0.9f;
    // The left wall is a fixed 0.8 wide; the right one fills what remains between the chute's
    // outer edge and the building's side, so it follows changes to the chute's layout.
    for (auto [xa, xb] :
         {std::pair{x0, x0 + 0.8f}, std::pair{L::kChuteX + L::kChuteHalfWidth, x1}}) {
        b.SetGradient(Shade(t.wall, -0.05f), Shade(t.wall, 0.1f))
            .SetTransform({(xa + xb) / 2, (L::kDeckTop + wallTop) / 2, cz})
            .RoundedBox({xb - xa, wallTop - L::kDeckTop, len}, 0.2f, 2);
        b.SetColor(t.trim)
            .SetTransform({(xa + xb) / 2, wallTop, cz})
            .RoundedBox({xb - xa + 0.12f, 0.16f, len + 0.1f}, 0.07f, 2);
    }
    // The chute's inner rail, low enough to see the sweets slide by.
    const float rx = L::kChuteX - L::kChuteHalfWidth - 0.12f;
    // The rail's centre lies half its 0.24 width beyond the chute's edge, so its inner face is
    // flush with the belt's side. It reaches up to y = 1.4, and the cap below starts at 1.35 to
    // cover the joint.
    b.SetColor(Shade(t.trim, -0.08f))
        .SetTransform({rx, 0.55f, (L::kChuteFrontZ + L::kChuteTopZ) / 2})
        .RoundedBox({0.24f, 1.7f, L::kChuteTopZ - L::kChuteFrontZ}, 0.1f, 2);
    b.SetColor(t.roof)
        .SetTransform({rx, 1.42f, (L::kChuteFrontZ + L::kChuteTopZ) / 2})
        .RoundedBox({0.34f, 0.14f, L::kChuteTopZ - L::kChuteFrontZ + 0.1f}, 0.06f, 2);
}

// The deck the floors stand on. Its top is the ground of the empty slots, a shade deeper
// than the floors that fill them; the front darkens towards the yard. Drawn unlit (its
// shading is in the colours): most of it lies under the floors.
void DeckMesh(MeshBuilder& b, const Theme& t) {
    const float x0 = L::kBuildingLeft, x1 = L::kBuildingRight;
    const float z0 = L::kBuildingFrontZ, z1 = L::kBuildingBackZ;
    const glm::vec4 top = Shade(CommonArt::Mix(t.wall, Palette::Chocolate, 0.22f), -0.04f);
    const glm::vec4 front = Shade(t.wall, -0.32f);
    // The colour is chosen per point from its normal. Upward faces get the flat top colour;
    // elsewhere k grows from 0 at y = -0.6 to 1 at y = 0.6. Faces towards -z use up to 80 percent
    // of the lighter colour and the other sides up to 40, which tells the faces apart without
    // lighting.
    b.SetColorFunction([=](const glm::vec3& p, const glm::vec3& n) {
         if (n.y > 0.5f) return top;
         const float k = std::clamp((p.y + 0.6f) / 1.2f, 0.0f, 1.0f);  // lighter towards the top
         return CommonArt::Mix(front, Shade(t.wall, -0.1f), k * (n.z < -0.5f ? 0.8f : 0.4f));
     })
        .SetTransform({(x0 + x1) / 2, (L::kGroundY + L::kDeckTop) / 2, (z0 + z1) / 2})
        .RoundedBox({x1 - x0, L::kDeckTop - L::kGroundY, z1 - z0}, 0.25f, 2);
}

// Empty slots: a dashed border and a plus on the pale deck, where a floor will be built.
// Only thin marks: whatever lies under a floor is drawn for nothing.
void SlotsMesh(MeshBuilder& b, const Theme& t) {
    const float w = L::kFloorRight - L::kFloorLeft, cx = (L::kFloorLeft + L::kFloorRight) / 2;
    // The half depth is doubled here because the loops below inset their dashes from the full
    // outline.
    const float d = 2 * L::kFloorHalfDepth;
    for (int a = 1; a <= L::kSlots; ++a) {
        const float z = L::SlotZ(a);
        const glm::vec4 dash = Shade(t.wall, 0.55f);
        // Fourteen dashes need thirteen steps: the first centre is 0.6 inside the left edge and
        // the last 0.6 inside the right. The marks float 0.02 above the deck so that they don't
        // coincide with its top face.
        for (int i = 0; i < 14; ++i)
            for (float side : {-1.0f, 1.0f})
                b.SetColor(dash)
                    .SetTransform({cx - w / 2 + 0.6f + i * (w - 1.2f) / 13, L::kDeckTop + 0.02f,
                                   z + side * (d / 2 - 0.45f)})
                    .Plane({0.55f, 0.16f});
        // The short sides work the same way, with eight dashes over seven steps and 0.75 kept free
        // at each end.
        for (int i = 0; i < 8; ++i)
            for (float side : {-1.0f, 1.0f})
                b.SetColor(dash)
                    .SetTransform({cx + side * (w / 2 - 0.45f), L::kDeckTop + 0.02f,
                                   z - d / 2 + 0.75f + i * (d - 1.5f) / 7})
                    .Plane({0.16f, 0.5f});
        // The two bars of the plus cross at the same height. They share one colour, so it makes no
        // difference which is drawn on top where they overlap.
        b.SetColor(dash).SetTransform({cx, L::kDeckTop + 0.02f, z}).Plane({1.6f, 0.4f});
        b.SetColor(dash).SetTransform({cx, L::kDeckTop + 0.02f, z}).Plane({0.4f, 1.6f});
    }
}

void PillarMesh(MeshBuilder& b, const Theme& t, const glm::vec4& sweet) {
    // Heights count from the deck top, where BuildFactory places the pillar. The shaft spans -0.3
    // to 2.4, so its open foot is sunk into the deck and its open top is hidden by the trim ring,
    // which spans 2.35 to 2.55. The turn of 22.5 degrees is half of one of the eight sides.
    b.SetGradient(Shade(t.wall, -0.1f), Shade(t.wall, 0.15f))
        .SetTransform({0, 1.05f, 0}, {0, 22.5f, 0})
        .Cylinder(0.55f, 2.7f, 8, false);
    b.SetColor(t.trim).SetTransform({0, 2.45f, 0}, {0, 22.5f, 0}).Cylinder(0.66f, 0.2f, 8);
    b.SetGradient(Shade(sweet, -0.05f), Shade(sweet, 0.3f))
        .SetTransform({0, 2.75f, 0}, glm::vec3(0), {1, 0.8f, 1})
        .Sphere(0.5f, 8, 4);
}

// The band between the fifth and sixth slots: planters and a candy-striped awning.
void GapMesh(MeshBuilder& b, const Theme& t, const glm::vec4& sweet) {
    // The middle of the gap: past slot 5's centre by half a floor, then by half the gap. Planters
    // are set 0.6 behind this line and the awning 1.2 in front of it.
    const float z = L::SlotZ(5) + L::kFloorHeight / 2 + L::kUpperGap / 2;
    const float cx = (L::kFloorLeft + L::kFloorRight) / 2, w = L::kFloorRight - L::kFloorLeft;
    b.SetColor(Shade(t.wall, 0.4f))
        .SetTransform({cx, L::kDeckTop + 0.01f, z})
        .Plane({w, L::kUpperGap - 0.2f});
    b.SetGradient(Shade(Palette::Chocolate, 0.1f), Shade(Palette::Chocolate, 0.3f))
        .SetTransform({cx, 0.1f, z + 0.6f})
        .RoundedBox({w - 1.0f, 0.8f, 1.5f}, 0.25f, 2);
    const glm::vec4 bush[] = {Palette::Mint, Rgb(0x9EDDB8), Palette::Mint};
    const glm::vec4 bloom[] = {Palette::Pink, Palette::Lemon, Palette::Lavender, Palette::Sky};
    // Nine bushes over eight steps, inset 1.2 at both ends. Bush colours repeat every three and
    // blossoms every four, so the pairings don't repeat within the row.
    for (int i = 0; i < 9; ++i) {
        const float x = cx - w / 2 + 1.2f + i * (w - 2.4f) / 8;
        b.SetColor(bush[i % 3]).SetTransform({x, 0.75f, z + 0.6f}).Sphere(0.62f, 7, 4);
        b.SetColor(bloom[i % 4]).SetTransform({x + 0.2f, 1.2f, z + 0.25f}).Sphere(0.2f, 5, 3);
    }
    // Striped poles at the ends holding a scalloped awning.
    for (float x : {cx - w / 2 + 0.4f, cx + w / 2 - 0.4f}) {
        // Six segments of 0.55, stacked at the same pitch as their height so they meet without
        // gaps. Even ones take the factory's sweet colour, which is why this mesh's key includes
        // the number.
        for (int s = 0; s < 6; ++s)
            b.SetColor(s % 2 ? Palette::Cream : sweet)
                .SetTransform({x, 0.25f + s * 0.55f, z - 1.2f})
                .Cylinder(0.16f, 0.55f, 6, false);
        b.SetColor(t.trim).SetTransform({x, 3.6f, z - 1.2f}).Sphere(0.28f, 6, 4);
    }
    for (int i = 0; i < 14; ++i) {
        const float x = cx - w / 2 + 0.7f + i * (w - 1.4f) / 13;
        b.SetColor(i % 2 ? Palette::Cream : t.roof)
            .SetTransform({x, 3.35f, z - 1.2f}, {90, 0, 0}, {1, 1, 0.2f})
            .Sphere(0.55f, 7, 4);
    }
}

// The roof beyond the top slot: a terrace with chimneys and a giant lollipop sign.
void RoofMesh(MeshBuilder& b, const Theme& t, int number) {
    // The roof takes up whatever depth is left between the top slot's far edge and the building's
    // back.
    const float z0 = L::SlotZ(L::kSlots) + L::kFloorHeight / 2, z1 = L::kBuildingBackZ;
    const float x0 = L::kBuildingLeft, x1 = L::kBuildingRight;
    const float cx = (x0 + x1) / 2, cz = (z0 + z1) / 2;
    // Centred at 0.3 and 1.2 high, the block tops out at y = 0.9; the stripes lie at 0.91 to stay
    // clear of that face.
    b.SetGradient(Shade(t.wall, -0.2f), Shade(t.wall, 0.05f))
        .SetTransform({cx, 0.3f, cz})
        .RoundedBox({x1 - x0, 1.2f, z1 - z0}, 0.3f, 2);
    // A striped terrace like a sweet shop's awning.
    const int stripes = 9;
    // The stripe width is derived from the building's width less a 0.3 margin on each side, so
    // nine stripes always fill it exactly.
    const float sw = (x1 - x0 - 0.6f) / stripes;
    for (int i = 0; i < stripes; ++i)
        b.SetColor(i % 2 ? Palette::Cream : t.roof)
            .SetTransform({x0 + 0.3f + (i + 0.5f) * sw, 0.91f, cz})
            .Plane({sw, z1 - z0 - 0.6f});
    // Scalloped edge along the roof's front.
    for (int i = 0; i < 17; ++i) {
        // Seventeen scallops over sixteen steps; the odd count gives both ends the roof colour.
        const float x = x0 + 0.6f + i * (x1 - x0 - 1.2f) / 16;
        b.SetColor(i % 2 ? Palette::Cream : t.roof)
            .SetTransform({x, 0.75f, z0 - 0.05f}, {90, 0, 0}, {1, 1, 0.25f})
            .Sphere(0.62f, 7, 4);
    }
    // A chimney near each side: the shaft spans y = 0.8 to 3.2, its foot sunk into the roof, and
    // the white balls above stand for smoke.
    for (float x : {x0 + 2.2f, x1 - 2.4f}) {
        b.SetColor(Shade(t.trim, -0.1f))
            .SetTransform({x, 2.0f, z1 - 3.0f})
            .Cylinder(0.6f, 2.4f, 10);
        b.SetColor(t.wall).SetTransform({x, 3.3f, z1 - 3.0f}).Cylinder(0.78f, 0.35f, 10);
        b.SetColor(Palette::White).SetTransform({x, 4.2f, z1 - 3.0f}).Sphere(0.6f, 7, 4);
        b.SetColor(Palette::White).SetTransform({x + 0.5f, 4.9f, z1 - 2.8f}).Sphere(0.45f, 7, 4);
    }
    // Gumdrops along the back edge.
    const glm::vec4 drops[] = {Palette::Pink, Palette::Lemon, Palette::Sky, Palette::Lavender};
    // Eight drops over seven steps run through the four colours twice.
    for (int i = 0; i < 8; ++i)
        b.SetGradient(Shade(drops[i % 4], -0.05f), Shade(drops[i % 4], 0.3f))
            .SetTransform({x0 + 1.3f + i * (x1 - x0 - 2.6f) / 7, 1.2f, z1 - 0.8f}, glm::vec3(0),
                          {1, 0.8f, 1})
            .Sphere(0.5f, 7, 4);
    // Giant lollipop, its face turned up to the camera, the swirl in front.
    const glm::vec3 c{cx - 0.5f, 5.4f, z1 - 4.5f};
    // A unit vector along the candy's face normal. It must agree with the two angles below:
    // turning the disc's y axis by -37 degrees about x gives (0, 0.8, -0.6), and turning the flat
    // coil by 53 degrees puts it in the same plane. Change one and the other two have to follow.
    const glm::vec3 facing{0, 0.8f, -0.6f};
    // The stick spans y = 0.6 to 5.0, so its foot is buried in the roof and its top ends behind
    // the candy.
    b.SetColor(Palette::Cream)
        .SetTransform(c + glm::vec3(0, -2.6f, 0.4f))
        .Cylinder(0.25f, 4.4f, 10);
    // The candy's colour comes from the factory number, so the roof's mesh key carries it too.
    const glm::vec4 candy = ProductArt::FlavourColor(number);
    b.SetGradient(Shade(candy, -0.1f), Shade(candy, 0.1f))
        .SetTransform(c, {-37, 0, 0})
        .Cylinder(2.1f, 0.5f, 18);
    std::vector<glm::vec3> coil;
    for (int i = 0; i <= 36; ++i) {
        // A flat spiral of 2.6 turns whose radius grows evenly from 0.25 to 1.9. With the tube's
        // radius of 0.2 it ends right at the candy's edge of 2.1.
        const float u = i / 36.0f, a = u * 2.6f * 2 * kPi, r = 0.25f + 1.65f * u;
        coil.push_back({r * std::cos(a), r * std::sin(a), 0});
    }
    // The disc's half thickness is 0.25. Lifting the coil's centre line by 0.22 leaves it partly
    // sunk, with about 0.17 standing out of the face.
    b.SetColor(Palette::White).SetTransform(c + facing * 0.22f, {53, 0, 0}).Tube(coil, 0.2f, 4);
}

// Candy hills beyond the tower's far end, seen from the top of the scroll range.
void HillsMesh(MeshBuilder& b, const Theme& t) {
    const glm::vec4 hues[] = {Shade(t.grass, -0.08f), Shade(t.grass, 0.1f), Palette::Mint,
                              Shade(t.grass, -0.02f)};
    const glm::vec3 hills[] = {{-24, 0, 138}, {-4, 0, 150},  {15, 0, 142},
                               {30, 0, 128},  {-34, 0, 118}, {34, 0, 112}};
    // Runs parallel to the hills array: the loop below reads six entries from each, so a new hill
    // needs a radius and a higher count. Hues repeat after four.
    const float radius[] = {11, 13, 10, 8, 7, 6};
    for (int i = 0; i < 6; ++i) {
        // The centre lies at ground level, so only the upper half of each squashed sphere shows. A
        // radius of 11 gives a hill 11 * 0.4 = 4.4 high; its cap is centred at 3.8 and rises to
        // about 4.76.
        b.SetGradient(hues[i % 4], Shade(hues[i % 4], 0.25f))
            .SetTransform(hills[i] + glm::vec3(0, L::kGroundY, 0), glm::vec3(0), {1, 0.4f, 0.8f})
            .Sphere(radius[i], 18, 7);
        // A frosting cap.
        b.SetColor(Palette::White)
            .SetTransform(hills[i] + glm::vec3(0, L::kGroundY + radius[i] * 0.4f - 0.6f, 0),
                          glm::vec3(0), {1, 0.25f, 0.8f})
            .Sphere(radius[i] * 0.35f, 10, 4);
    }
}

void YardMesh(MeshBuilder& b, const Theme& t) {
    const float y = L::kGroundY;
    // Soft paving with a border, and stepping stones of the world's colour.
    const glm::vec4 pave = CommonArt::Mix(Rgb(0xD8CCE3), t.wall, 0.18f);
    // The slab covers x from -12.5 to 11.5 and z from -29 to -5. GroundMesh leaves its opening in
    // the grass by the same left, right and front edges, so they have to be moved together.
    b.SetColor(Shade(pave, -0.06f))
        .SetTransform({-0.5f, y + 0.03f, -17})
        .RoundedBox({24, 0.06f, 24}, 0.03f, 2);
    // A chequerboard that fills 28 of the 56 cells. The slab's top is 0.06 above the ground and
    // the stones lie at 0.085, clear of it.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 7; ++j)
            if ((i + j) % 2 == 0)
                b.SetColor(Shade(pave, 0.3f))
                    .SetTransform({-11.5f + 1.5f + i * 3.0f, y + 0.085f, -28 + 1.5f + j * 3.2f})
                    .Plane({2.6f, 2.8f});
}

void GroundMesh(MeshBuilder& b, const Theme& t) {
    const float y = L::kGroundY - 0.02f, w = L::kGroundWidth;
    // Grass around the building and the yard, not under them.
    const float zFar = 170, zNear = -70, yardL = -12.5f, yardR = 11.5f, yardFront = -29.0f;
    // Lays one grass rectangle from its x and z limits. The six calls below frame the building and
    // yard: two full-length strips outside the yard's sides, two narrower ones beside the
    // building, one behind it and one in front of the yard. Neighbours share their edge values, so
    // they meet without overlapping.
    auto patch = [&](float xa, float xb, float za, float zb) {
        b.SetColor(t.grass)
            .SetTransform({(xa + xb) / 2, y, (za + zb) / 2})
            .Plane({xb - xa, zb - za});
    };
    patch(-w / 2, yardL, zNear, zFar);
    patch(yardR, w / 2, zNear, zFar);
    patch(yardL, L::kBuildingLeft, L::kBuildingFrontZ, zFar);
    patch(L::kBuildingRight, yardR, L::kBuildingFrontZ, zFar);
    patch(L::kBuildingLeft, L::kBuildingRight, L::kBuildingBackZ, zFar);
    patch(yardL, yardR, zNear, yardFront);
    // Lighter meadow stripes that run up the tower.
    for (int i = 0; i < 4; ++i)
        for (float side : {-1.0f, 1.0f})
            b.SetColor(Shade(t.grass, 0.16f))
                .SetTransform({side * (14.5f + i * 6.5f), y + 0.005f, 40})
                .Plane({2.4f, 240});
}

// Models stand with their foot at y = 0 and are placed on the ground by AddScenery. Any kind
// outside 0 to 2 becomes a candy cane.
void TreeMesh(MeshBuilder& b, int kind) {
    switch (kind) {
        case 0:  // lollipop tree
            b.SetColor(Palette::Cream).SetTransform({0, 1.5f, 0}).Cylinder(0.18f, 3.0f, 8);
            b.SetGradient(Shade(Palette::Pink, -0.05f), Shade(Palette::Pink, 0.25f))
                .SetTransform({0, 3.6f, 0})
                .Sphere(1.3f, 9, 5);
            b.SetColor(Palette::White).SetTransform({0, 3.6f, -0.05f}).Torus(1.0f, 0.12f, 12, 3);
            break;
        case 1:  // cotton candy tree
            b.SetColor(Shade(Palette::Chocolate, 0.2f))
                .SetTransform({0, 1.0f, 0})
                .Cylinder(0.25f, 2.0f, 8);
            b.SetColor(Palette::Lavender).SetTransform({0, 2.6f, 0}).Sphere(1.25f, 8, 5);
            b.SetColor(Shade(Palette::Lavender, 0.2f))
                .SetTransform({0.7f, 3.3f, -0.2f})
                .Sphere(0.85f, 7, 4);
            b.SetColor(Shade(Palette::Pink, 0.2f))
                .SetTransform({-0.6f, 3.4f, 0.2f})
                .Sphere(0.8f, 7, 4);
            break;
        case 2:  // gumdrops
            for (int i = 0; i < 3; ++i) {
                const glm::vec4 c[] = {Palette::Mint, Palette::Lemon, Palette::Sky};
                // The drops stand 0.9 apart in x, and i % 2 pushes the middle one 0.6 back in z.
                b.SetGradient(Shade(c[i], -0.05f), Shade(c[i], 0.3f))
                    .SetTransform({(i - 1) * 0.9f, 0.4f, (i % 2) * 0.6f}, glm::vec3(0),
                                  {1, 0.85f, 1})
                    .Sphere(0.55f, 8, 5);
            }
            break;
        default:  // candy cane
            // The red bands are 0.015 wider than the pole so that they show on its surface; they
            // have no end caps because the pole fills them.
            b.SetColor(Palette::White).SetTransform({0, 1.3f, 0}).Cylinder(0.22f, 2.6f, 8);
            for (int s = 0; s < 5; ++s)
                b.SetColor(Rgb(0xFF8FA8))
                    .SetTransform({0, 0.35f + s * 0.5f, 0}, {0, 0, 25})
                    .Cylinder(0.235f, 0.16f, 8, false);
            b.SetColor(Palette::White)
                .SetTransform({-0.5f, 2.6f, 0}, {90, 0, 0})
                .Torus(0.5f, 0.22f, 8, 6, 180);
            break;
    }
}

void AddScenery(Node* env, const Theme& t) {
    // World 0 in the key says nothing about colour, so the packed grass colour is appended. Worlds
    // whose themes repeat then ask for the same ground, and the hills are keyed the same way.
    CommonArt::Part(env, "Ground",
                    CommonArt::Mesh(Key("Ground", 0) + std::to_string(engine::PackColor(t.grass)),
                                    [&](MeshBuilder& b) { GroundMesh(b, t); }),
                    CommonArt::Matte(), glm::vec3(0), glm::vec3(0), false);
    // Trees along both sides of the tower, placed by a fixed hash so every copy agrees.
    Node* trees = CommonArt::Anchor(env, "Trees");
    // The seed must not be zero, because this shift-and-xor generator would then return zero for
    // ever.
    uint32_t h = 0x9E3779B9u;
    auto next = [&] {
        h ^= h << 13, h ^= h >> 17, h ^= h << 5;
        // The low 16 bits give a value from 0 to 1, both included.
        return (h & 0xffff) / 65535.0f;
    };
    CommonArt::Part(env, "Hills",
                    CommonArt::Mesh(Key("Hills", 0) + std::to_string(engine::PackColor(t.grass)),
                                    [&](MeshBuilder& b) { HillsMesh(b, t); }),
                    CommonArt::Matte(), glm::vec3(0), glm::vec3(0), false);
    // A path of cream stepping stones from the tower's far end towards the hills.
    CommonArt::Part(env, "Path",
                    CommonArt::Mesh("Factory/Path",
                                    [](MeshBuilder& b) {
                                        for (int i = 0; i < 12; ++i) {
                                            // Twelve stones, 2.6 apart, winding up to 3 units
                                            // either side of x = -0.35.
                                            const float z = L::kBuildingBackZ + 2.5f + i * 2.6f;
                                            const float x = -0.35f + 3.0f * std::sin(i * 0.55f);
                                            b.SetColor(Palette::Cream)
                                                .SetTransform({x, L::kGroundY + 0.01f, z})
                                                .Cylinder(0.9f, 0.06f, 10);
                                        }
                                    }),
                    CommonArt::Matte(), glm::vec3(0), glm::vec3(0), false);
    for (int i = 0; i < 10; ++i) {
        // Trees beyond the far end alternate left and right, 5 to 27 units from the middle line.
        // Each tree draws x, z, kind and turn in that order from the shared generator, so an extra
        // or missing draw moves all later trees, including those along the sides.
        const float x = (i % 2 ? 1.0f : -1.0f) * (5.0f + next() * 22.0f);
        const float z = L::kBuildingBackZ + 6.0f + next() * 30.0f;
        // next() can return exactly 1, which would give kind 4; the remainder turns that into 0.
        const int kind = static_cast<int>(next() * 4) % 4;
        CommonArt::Part(trees, "Tree",
                        CommonArt::Mesh("Factory/Tree" + std::to_string(kind),
                                        [=](MeshBuilder& b) { TreeMesh(b, kind); }),
                        CommonArt::Candy(), {x, L::kGroundY, z}, {0, next() * 360, 0});
    }
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 14; ++i) {
            const float s = side ? 1.0f : -1.0f;
            const float x = s * (14.0f + next() * 20.0f);
            // Rows are 11 apart with up to 6 of random shift, so trees on one side keep at least 5
            // units between them along z. The last row lies between 121 and 127.
            const float z = -22.0f + i * 11.0f + next() * 6.0f;
            const int kind = static_cast<int>(next() * 4) % 4;
            CommonArt::Part(trees, "Tree",
                            CommonArt::Mesh("Factory/Tree" + std::to_string(kind),
                                            [=](MeshBuilder& b) { TreeMesh(b, kind); }),
                            CommonArt::Candy(), {x, L::kGroundY, z}, {0, next() * 360, 0});
        }
}

// Adds the two drawn belts to env and their separate physics boxes to colliders. Both sets go
// through the same place helper with the same end points, so what is seen and what the sweets
// slide on share position and slope.
void AddChute(Node* env, Node* colliders, const Theme& t) {
    // Belts: the long chute down the tower, then the ramp into the waiting box.
    const glm::vec3 front{L::kChuteX, L::kChuteFrontY, L::kChuteFrontZ};
    const glm::vec3 top{L::kChuteX, L::kChuteTopY, L::kChuteTopZ};
    const glm::vec3 rampEnd{L::kChuteX, L::kRampEndY, L::kRampEndZ};
    // Puts a node at from, points its +z at to and returns the distance. A rise of 3 over a run of
    // 4 gives an angle of -36.87 degrees about x, negative because a positive turn would tip +z
    // down, and a length of 5. The x difference is not turned for, so both points need the same x.
    auto place = [](Node* n, const glm::vec3& from, const glm::vec3& to) {
        const glm::vec3 d = to - from;
        n->SetLocalPosition(from);
        n->SetLocalEulerAngles({-glm::degrees(std::atan2(d.y, d.z)), 0, 0});
        return glm::length(d);
    };
    ConveyorArt::Belt chute;
    chute.name = "track_Long_Chute";
    // Needed before BuildBelt runs, since the mesh is made to this length; the value place returns
    // is therefore not used for the belts.
    chute.length = glm::length(top - front);
    chute.width = 2 * L::kChuteHalfWidth;
    // 1.2 units per 0.2 s loop makes the slats run at 6 units per second.
    chute.slatSpacing = 1.2f;
    chute.loopSeconds = 0.2f;
    chute.rails = false;
    chute.bed = Shade(Palette::Chocolate, 0.1f);
    chute.slat = Shade(Palette::Chocolate, 0.35f);
    chute.frame = t.trim;
    // The belt starts at the low front end and points uphill. Slats travel towards local -z, so
    // this direction makes them run down the chute.
    place(env->Adopt(ConveyorArt::BuildBelt(chute)), front, top);
    // Copied from the chute so that colours, width and speed match where the belts meet; name and
    // length are all that differ.
    ConveyorArt::Belt ramp = chute;
    ramp.name = "track_Long_Ramp";
    ramp.length = glm::length(front - rampEnd);
    place(env->Adopt(ConveyorArt::BuildBelt(ramp)), rampEnd, front);

    // Physics: the belts' surfaces, walls on both sides, a stop at the top.
    auto slab = [&](const char* name, const glm::vec3& from, const glm::vec3& to) {
        Node* n = CommonArt::Anchor(colliders, name);
        const float len = place(n, from, to);
        auto* box = n->AddComponent<engine::BoxCollider>();
        // The box is 0.6 thick and centred 0.3 below the node, so its upper face lies on the
        // belt's surface. It reaches 0.15 past each end, which makes the two slabs overlap where
        // chute and ramp join.
        box->SetSize({2 * L::kChuteHalfWidth + 0.4f, 0.6f, len + 0.3f});
        box->SetCenter({0, -0.3f, len / 2});
        box->SetFriction(0.15f);
    };
    slab("Chute", front, top);
    slab("ChuteRamp", rampEnd, front);
    auto wall = [&](const char* name, float x, float width) {
        // One upright box per side covers ramp and chute together. It is centred in z between the
        // ramp's end and the chute's top and spans y = -0.6 to 2.6.
        Node* n = CommonArt::Anchor(colliders, name, {x, 1.0f, (L::kRampEndZ + L::kChuteTopZ) / 2});
        auto* box = n->AddComponent<engine::BoxCollider>();
        box->SetSize({width, 3.2f, L::kChuteTopZ - L::kRampEndZ + 0.6f});
        box->SetFriction(0.05f);
    };
    // The centre lies half the wall's 0.6 width outside the belt's edge, so the inner face is
    // flush with it. Changing the width means changing the 0.3 offset too.
    wall("ChuteWallIn", L::kChuteX - L::kChuteHalfWidth - 0.3f, 0.6f);
    wall("ChuteWallOut", L::kChuteX + L::kChuteHalfWidth + 0.3f, 0.6f);
    // The face towards the chute ends up 0.1 beyond the belt's top end.
    Node* stop = CommonArt::Anchor(colliders, "ChuteTop", {L::kChuteX, 1.5f, L::kChuteTopZ + 0.4f});
    stop->AddComponent<engine::BoxCollider>()->SetSize({2 * L::kChuteHalfWidth, 3.0f, 0.6f});
    // The catch volume over the waiting box, where the ramp throws the sweets.
    Node* recycle = CommonArt::Anchor(colliders, "Recycle",
                                      {L::kChuteX, L::kGroundY + 1.45f, L::kRampEndZ - 1.7f});
    auto* trigger = recycle->AddComponent<engine::BoxCollider>();
    // The volume stands on the ground, 2.9 high, and stretches 3.4 in front of the ramp, starting
    // exactly at its end. As a trigger it reports contacts without blocking the sweets.
    trigger->SetSize({3.0f, 2.9f, 3.4f});
    trigger->SetIsTrigger(true);
}

}  // namespace

// Creates the named anchors first, then fills in the scenery under "Env". The root is detached,
// and the caller owns it.
std::unique_ptr<Node> FactoryArt::BuildFactory(const std::string& name, int world, int number) {
    const Theme t = ThemeOf(world);
    const glm::vec4 sweet = Sweet(number);
    auto root = Node::CreateDetached(name);
    CommonArt::Anchor(root.get(), "FactoryUI", {(L::kFloorLeft + L::kFloorRight) / 2, 0.05f, 0});
    // Left empty here, as a parent for floors added later.
    CommonArt::Anchor(root.get(), "Floors");
    // Physics boxes hang under their own anchor, apart from the drawn parts, and it has to exist
    // before AddChute is called.
    Node* colliders = CommonArt::Anchor(root.get(), "Colliders");
    PackingArt::AddPackingLine(root.get());

    Node* env = CommonArt::Anchor(root.get(), "Env");
    AddChute(env, colliders, t);
    CommonArt::Part(env, "Shell",
                    CommonArt::Mesh(Key("Shell", world), [&](MeshBuilder& b) { ShellMesh(b, t); }));
    CommonArt::Part(env, "Deck",
                    CommonArt::Mesh(Key("Deck", world), [&](MeshBuilder& b) { DeckMesh(b, t); }),
                    CommonArt::Backdrop(), glm::vec3(0), glm::vec3(0), false);
    CommonArt::Part(env, "Slots",
                    CommonArt::Mesh(Key("Slots", world), [&](MeshBuilder& b) { SlotsMesh(b, t); }),
                    CommonArt::Matte(), glm::vec3(0), glm::vec3(0), false);
    // The mesh is requested once and reused for every pillar; PillarZ gives the rows, and each row
    // gets one pillar near either side of the building.
    auto pillar = CommonArt::Mesh(Key("Pillar", world, number),
                                  [&](MeshBuilder& b) { PillarMesh(b, t, sweet); });
    Node* pillars = CommonArt::Anchor(env, "Pillars");
    for (float z : PillarZ())
        for (float x : {L::kBuildingLeft + 0.4f, L::kBuildingRight - 0.5f})
            CommonArt::Part(pillars, "Pillar", pillar, CommonArt::Paint(), {x, L::kDeckTop, z});
    CommonArt::Part(env, "Terrace", CommonArt::Mesh(Key("Gap", world, number), [&](MeshBuilder& b) {
                        GapMesh(b, t, sweet);
                    }));
    // Keyed by world and number, because the theme colours the roof and the number the lollipop.
    CommonArt::Part(env, "Roof",
                    CommonArt::Mesh(Key("Roof", world, number),
                                    [&](MeshBuilder& b) { RoofMesh(b, t, number); }),
                    CommonArt::Candy());
    CommonArt::Part(env, "Yard",
                    CommonArt::Mesh(Key("Yard", world), [&](MeshBuilder& b) { YardMesh(b, t); }),
                    CommonArt::Matte(), glm::vec3(0), glm::vec3(0), false);
    PackingArt::AddYardDressing(env);
    AddScenery(env, t);
    return root;
}

// The lambda copies name, world and number, so it doesn't rely on the caller's string still
// existing when the template is built.
void FactoryArt::Register(const std::string& name, int world, int number) {
    engine::Assets::RegisterTemplate("Prefab/Factory/" + name,
                                     [=] { return BuildFactory(name, world, number); });
}
