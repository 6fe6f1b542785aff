/*
 * Paints the farm's flat pictures in code: emblems for the three production areas, then icons, a
 * bubble, a bar, a sign and a ribbon. Register hands FrameworkArt a key, a canvas size and a
 * painting function for each picture, and for the bubble, sign and ribbon a border as well. The
 * painting functions keep no state between them; they share only the colours and helpers of
 * SpriteKit and FrameworkArt. Within a picture the later call covers the earlier one, so shadows
 * and dark rims come first, then bodies, then shine and small details. Y grows downwards, so a
 * smaller y is higher up.
 */
#include "ui/art/FarmSprites.h"

#include <cmath>
#include <vector>

#include "ui/art/SpriteKit.h"
#include "ui/framework/FrameworkArt.h"

using engine::Paint;
using engine::Painter;
using FA = FrameworkArt;
using namespace SpriteKit;

namespace {

// Filled shape with a darker rim: the rim first, then the body inset by `rim`.
void RimmedRoundRect(Painter& p, glm::vec2 a, glm::vec2 b, float r, float rim, const glm::vec4& c,
                     const glm::vec4& top) {
    p.FillRoundRect(a, b, r, FA::Darker(c, 0.45f));
    // The inset eats into the corner radius, so it shrinks by the same amount to keep the rim even
    // round the corners; the floor of 1 stops it reaching zero or below when rim is as large as r.
    // On the barn's 256-pixel canvas the walls have r 7.68 and rim 5.12, which leaves 2.56.
    p.FillRoundRect(a + glm::vec2(rim), b - glm::vec2(rim), std::max(1.0f, r - rim),
                    Paint::Linear({0, a.y}, top, {0, b.y}, c));
}

// --- the three areas -------------------------------------------------------------------

// The Dairy Barn: a pink barn with white trim, a milk can and a caramel drop.
void DairyBarn(Painter& p) {
    // The width scales both x and y, so the picture only keeps its proportions on a square canvas,
    // as registered below.
    const float w = static_cast<float>(p.width());
    GroundShadow(p, {w * 0.5f, w * 0.88f}, {w * 0.42f, w * 0.05f});
    const glm::vec4 wall = kPink, trim = kCream, roof = Hex("#C25478");
    // Gambrel roof.
    const std::vector<glm::vec2> roofOuter = {{w * 0.12f, w * 0.46f},
                                              {w * 0.2f, w * 0.26f},
                                              {w * 0.5f, w * 0.1f},
                                              {w * 0.8f, w * 0.26f},
                                              {w * 0.88f, w * 0.46f}};
    // The eaves reach down to 0.46 while the walls begin at 0.42. The walls are painted afterwards
    // and cover that overlap, so no gap can open between roof and wall.
    p.FillPolygon(roofOuter, FA::Darker(roof, 0.35f));
    const std::vector<glm::vec2> roofInner = {{w * 0.17f, w * 0.44f},
                                              {w * 0.24f, w * 0.28f},
                                              {w * 0.5f, w * 0.15f},
                                              {w * 0.76f, w * 0.28f},
                                              {w * 0.83f, w * 0.44f}};
    p.FillPolygon(roofInner,
                  Paint::Linear({0, w * 0.15f}, FA::Lighter(roof, 0.3f), {0, w * 0.44f}, roof));
    // Walls and the big door with its white cross.
    RimmedRoundRect(p, {w * 0.18f, w * 0.42f}, {w * 0.82f, w * 0.86f}, w * 0.03f, w * 0.02f, wall,
                    FA::Lighter(wall, 0.3f));
    // Three nested rectangles make the door: dark edge, cream frame, pink panel. They share the
    // bottom edge 0.86 with the walls, so the frame shows on the sides and top but not along the
    // ground.
    p.FillRoundRect({w * 0.34f, w * 0.56f}, {w * 0.66f, w * 0.86f}, w * 0.02f,
                    FA::Darker(wall, 0.35f));
    p.FillRoundRect({w * 0.36f, w * 0.58f}, {w * 0.64f, w * 0.86f}, w * 0.015f, trim);
    p.FillRoundRect({w * 0.385f, w * 0.605f}, {w * 0.615f, w * 0.86f}, w * 0.01f, Hex("#E97C9C"));
    p.Line({w * 0.39f, w * 0.61f}, {w * 0.61f, w * 0.85f}, w * 0.035f, trim);
    p.Line({w * 0.61f, w * 0.61f}, {w * 0.39f, w * 0.85f}, w * 0.035f, trim);
    // Hay loft window.
    p.FillCircle({w * 0.5f, w * 0.34f}, w * 0.065f, trim);
    p.FillCircle({w * 0.5f, w * 0.34f}, w * 0.045f, Hex("#FFE9A8"));
    // Milk can.
    const glm::vec2 can{w * 0.86f, w * 0.72f};
    p.FillRoundRect(can + glm::vec2(-w * 0.09f, -w * 0.1f), can + glm::vec2(w * 0.09f, w * 0.15f),
                    w * 0.04f, Hex("#9AAAC0"));
    // The gradient runs from left to right, since its two points differ only in x, which makes the
    // can look round.
    p.FillRoundRect(can + glm::vec2(-w * 0.075f, -w * 0.085f),
                    can + glm::vec2(w * 0.075f, w * 0.135f), w * 0.03f,
                    Paint::Linear(can - glm::vec2(w * 0.075f, 0), Hex("#F4F7FB"),
                                  can + glm::vec2(w * 0.075f, 0), Hex("#C8D3E2")));
    // The neck ends at -0.09 and the can's dark outline starts at -0.1, so the two overlap
    // slightly and read as one piece.
    p.FillRoundRect(can + glm::vec2(-w * 0.05f, -w * 0.16f), can + glm::vec2(w * 0.05f, -w * 0.09f),
                    w * 0.02f, Hex("#B8C5D6"));
    // The band is as wide as the light body (0.075 each side), not the outline (0.09), so the dark
    // rim stays visible at both ends.
    p.FillRect(can + glm::vec2(-w * 0.075f, w * 0.0f), can + glm::vec2(w * 0.075f, w * 0.03f),
               kSky);
    // A caramel drop, the barn's sweet.
    const glm::vec2 drop{w * 0.16f, w * 0.76f};
    p.FillCircle(drop, w * 0.085f, Hex("#B7651F"));
    p.FillCircle(
        drop, w * 0.07f,
        Paint::Radial(drop - glm::vec2(w * 0.02f), w * 0.09f, Hex("#FFC46B"), Hex("#D9852E")));
    Gloss(p, drop + glm::vec2(-w * 0.02f, -w * 0.035f), {w * 0.035f, w * 0.018f}, 0.7f);
}

// The Berry Orchard: a round berry bush with strawberries and blueberries.
void BerryOrchard(Painter& p) {
    const float w = static_cast<float>(p.width());
    GroundShadow(p, {w * 0.5f, w * 0.88f}, {w * 0.4f, w * 0.05f});
    const glm::vec4 leaf = Hex("#6FCB86");
    // Bush of overlapping leaf balls.
    const glm::vec3 balls[] = {
        {0.3f, 0.62f, 0.2f}, {0.7f, 0.62f, 0.2f}, {0.5f, 0.45f, 0.25f}, {0.5f, 0.68f, 0.22f}};
    // All the dark rims go down before the first leaf ball. Painting rim and body ball by ball
    // would leave dark arcs across the middle of the bush; this way the bodies cover the inner
    // rims and only the outer outline remains.
    for (const auto& b : balls)
        p.FillCircle({w * b.x, w * b.y}, w * b.z + w * 0.02f, FA::Darker(leaf, 0.45f));
    // In each ball x and y are the centre and z the radius, as fractions of the width. The
    // gradient spans that ball's own height, so each one is lit from its own top.
    for (const auto& b : balls)
        p.FillCircle({w * b.x, w * b.y}, w * b.z,
                     Paint::Linear({0, w * (b.y - b.z)}, FA::Lighter(leaf, 0.35f),
                                   {0, w * (b.y + b.z)}, leaf));
    // The shine belongs to the leaves, so it comes before the fruit; the strawberry at (0.38, 0.3)
    // then lies over it.
    Gloss(p, {w * 0.42f, w * 0.3f}, {w * 0.1f, w * 0.04f}, 0.45f);
    // Blueberries.
    const glm::vec2 blues[] = {{0.3f, 0.5f}, {0.66f, 0.42f}, {0.56f, 0.7f}, {0.22f, 0.7f}};
    for (const auto& b : blues) {
        const glm::vec2 c{w * b.x, w * b.y};
        p.FillCircle(c, w * 0.055f, Hex("#3A5BA8"));
        // The bright centre is shifted up and to the left by 0.015 of the width, which gives the
        // flat disc its roundness.
        p.FillCircle(
            c, w * 0.045f,
            Paint::Radial(c - glm::vec2(w * 0.015f), w * 0.06f, Hex("#8FB1F0"), Hex("#4F72C4")));
        p.FillStar(c + glm::vec2(0, -w * 0.01f), w * 0.018f, w * 0.008f, 5, 0, Hex("#2D4686"));
    }
    // Strawberries.
    const glm::vec2 reds[] = {{0.46f, 0.55f}, {0.76f, 0.64f}, {0.38f, 0.3f}};
    for (const auto& s : reds) {
        const glm::vec2 c{w * s.x, w * s.y};
        const float r = w * 0.075f;
        const std::vector<glm::vec2> berry = {
            c + glm::vec2(-r, -r * 0.5f), c + glm::vec2(r, -r * 0.5f),
            c + glm::vec2(r * 0.7f, r * 0.5f), c + glm::vec2(0, r * 1.3f),
            c + glm::vec2(-r * 0.7f, r * 0.5f)};
        std::vector<glm::vec2> rim = berry;
        // Scaling the outline about the berry's centre gives a rim that is thicker where the point
        // lies farther out. With r = 19.2 on a 256-pixel canvas the tip moves from 24.96 to about
        // 28.7 pixels below the centre.
        for (auto& v : rim) v = c + (v - c) * 1.15f;
        p.FillPolygon(rim, Hex("#B8264A"));
        p.FillPolygon(berry, Paint::Linear(c - glm::vec2(0, r), Hex("#FF7A93"), c + glm::vec2(0, r),
                                           Hex("#E8375C")));
        // The remainder picks the column and the integer division picks the row: i = 0 and 1 are
        // left and right in the upper row, 2 and 3 left and right in the lower one.
        for (int i = 0; i < 4; ++i)
            p.FillCircle(c + glm::vec2((i % 2 ? 0.35f : -0.35f) * r, (i / 2 ? 0.5f : -0.05f) * r),
                         w * 0.008f, Hex("#FFE58F"));
        // Centred just above the berry's flat top edge (-0.55r against -0.5r) and painted last, so
        // the leaves hide that straight edge.
        p.FillStar(c + glm::vec2(0, -r * 0.55f), r * 0.6f, r * 0.22f, 5, 180, Hex("#3FAE5A"));
    }
}

// The Beehive Meadow: a striped skep hive, a drop of honey and a bee.
void BeehiveMeadow(Painter& p) {
    const float w = static_cast<float>(p.width());
    GroundShadow(p, {w * 0.5f, w * 0.88f}, {w * 0.38f, w * 0.05f});
    const glm::vec4 hive = Hex("#FFCF5C"), band = Hex("#E8A53A");
    // The skep: stacked rounded bands, narrower towards the top.
    for (int i = 0; i < 5; ++i) {
        // Bands go from the bottom up, with centres at 0.8, 0.68, 0.56, 0.44 and 0.32. Each is
        // 0.14 high but only 0.12 above the last, so it overlaps the band below by 0.02 and no
        // background shows between them.
        const float y = w * (0.8f - 0.12f * i);
        // The half width falls from 0.34 by 0.045 a band. The last one loses 0.05 more, giving
        // 0.11 instead of 0.16, which closes the hive with a small cap.
        const float half = w * (0.34f - 0.045f * i - (i == 4 ? 0.05f : 0.0f));
        p.FillRoundRect({w * 0.5f - half, y - w * 0.08f}, {w * 0.5f + half, y + w * 0.06f},
                        w * 0.07f, FA::Darker(band, 0.35f));
        p.FillRoundRect(
            {w * 0.5f - half + w * 0.015f, y - w * 0.07f},
            {w * 0.5f + half - w * 0.015f, y + w * 0.045f}, w * 0.06f,
            Paint::Linear({0, y - w * 0.07f}, FA::Lighter(hive, 0.35f), {0, y + w * 0.045f}, band));
    }
    // Entrance.
    p.FillEllipse({w * 0.5f, w * 0.78f}, {w * 0.08f, w * 0.055f}, Hex("#6B3F22"));
    // Honey dripping from the top band.
    p.FillCircle({w * 0.66f, w * 0.42f}, w * 0.04f, Hex("#F59E1B"));
    // The stem ends at 0.43, inside the drop centred at 0.42, so both join in one shape of the
    // same colour.
    p.FillRoundRect({w * 0.645f, w * 0.36f}, {w * 0.675f, w * 0.43f}, w * 0.015f, Hex("#F59E1B"));
    Gloss(p, {w * 0.4f, w * 0.38f}, {w * 0.12f, w * 0.03f}, 0.5f);
    // A bee.
    const glm::vec2 bee{w * 0.8f, w * 0.26f};
    // The wings come before the body, which then covers the place where they join it.
    p.FillEllipse(bee + glm::vec2(-w * 0.03f, -w * 0.06f), {w * 0.05f, w * 0.035f},
                  WithAlpha(kWhite, 0.85f));
    p.FillEllipse(bee + glm::vec2(w * 0.03f, -w * 0.065f), {w * 0.045f, w * 0.03f},
                  WithAlpha(kWhite, 0.75f));
    p.FillEllipse(bee, {w * 0.075f, w * 0.055f}, Hex("#3B2218"));
    p.FillEllipse(bee, {w * 0.065f, w * 0.045f}, Hex("#FFD23F"));
    p.FillRect(bee + glm::vec2(-w * 0.015f, -w * 0.045f), bee + glm::vec2(w * 0.01f, w * 0.045f),
               Hex("#3B2218"));
    // This stripe is shorter than the first because the body narrows here. At 0.05 from the centre
    // the dark ellipse reaches about 0.041 up and down, so a stripe of 0.04 keeps its corners
    // inside the outline.
    p.FillRect(bee + glm::vec2(w * 0.03f, -w * 0.04f), bee + glm::vec2(w * 0.05f, w * 0.04f),
               Hex("#3B2218"));
    p.FillCircle(bee + glm::vec2(-w * 0.045f, -w * 0.01f), w * 0.01f, Hex("#3B2218"));
    // Flowers in the grass.
    const glm::vec4 petals[] = {kPink, kWhite, kLavender};
    const glm::vec2 spots[] = {{0.12f, 0.84f}, {0.86f, 0.82f}, {0.2f, 0.66f}};
    // The index pairs a spot with its petal colour, so both arrays need at least as many entries
    // as this loop has turns.
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 c{w * spots[i].x, w * spots[i].y};
        for (int k = 0; k < 5; ++k) {
            const float a = k * 2 * kPi / 5;
            // Five petals stand 72 degrees apart. Their centres are 0.03 out with a radius of
            // 0.025, which leaves a small hole in the middle for the gold disc of 0.02 to fill.
            p.FillCircle(c + glm::vec2(std::cos(a), std::sin(a)) * (w * 0.03f), w * 0.025f,
                         petals[i]);
        }
        p.FillCircle(c, w * 0.02f, kGold);
    }
}

// --- panel pieces ----------------------------------------------------------------------

// A mallet: the sign of a building still to be put up.
void Hammer(Painter& p) {
    const float w = static_cast<float>(p.width());
    // The same shape is painted twice: first as a see-through shadow moved down by 0.04, then in
    // full colour at its place. The order matters, as the second pass has to cover most of the
    // first.
    for (int pass = 0; pass < 2; ++pass) {
        const glm::vec2 o = pass == 0 ? glm::vec2(0, w * 0.04f) : glm::vec2(0);
        const bool shade = pass == 0;
        const glm::vec4 handle = shade ? WithAlpha(kChocolate, 0.35f) : Hex("#C98A4B");
        const glm::vec4 head = shade ? WithAlpha(kChocolate, 0.35f) : Hex("#8FA3BF");
        p.Line(o + glm::vec2(w * 0.24f, w * 0.8f), o + glm::vec2(w * 0.62f, w * 0.38f), w * 0.12f,
               handle);
        // The head, turned along the handle's normal.
        const glm::vec2 c = o + glm::vec2(w * 0.64f, w * 0.34f);
        // The head runs down to the right at 45 degrees, nearly square to the handle, which rises
        // to the right. The side vector points down to the left, so subtracting it moves towards
        // the upper right.
        const glm::vec2 along = glm::normalize(glm::vec2(1, 1));
        const glm::vec2 side = glm::vec2(-along.y, along.x);
        const float L = w * 0.26f, T = w * 0.11f;
        p.FillPolygon({c - along * L - side * T, c + along * L - side * T, c + along * L + side * T,
                       c - along * L + side * T},
                      head);
        if (!shade) {
            // The light strip goes from -T to -0.2T across the head, so it takes the upper 40
            // percent of its thickness.
            p.FillPolygon({c - along * L - side * T, c + along * L - side * T,
                           c + along * L - side * (T * 0.2f), c - along * L - side * (T * 0.2f)},
                          Hex("#C9D6E6"));
            // The offset is left out here because this branch runs only in the second pass, where
            // it is zero.
            p.Line(glm::vec2(w * 0.28f, w * 0.74f), glm::vec2(w * 0.4f, w * 0.61f), w * 0.03f,
                   WithAlpha(kWhite, 0.45f));
        }
    }
}

// A fat green arrow: the level-up sign on the farm's buttons.
void UpArrow(Painter& p) {
    const float w = static_cast<float>(p.width());
    const glm::vec4 green = Hex("#3FBF2A");
    for (int pass = 0; pass < 2; ++pass) {
        const glm::vec2 o = pass == 0 ? glm::vec2(0, w * 0.05f) : glm::vec2(0);
        const glm::vec4 col = pass == 0 ? WithAlpha(FA::Darker(green, 0.55f), 0.6f) : green;
        p.FillPolygon({o + glm::vec2(w * 0.5f, w * 0.1f), o + glm::vec2(w * 0.9f, w * 0.52f),
                       o + glm::vec2(w * 0.66f, w * 0.52f), o + glm::vec2(w * 0.66f, w * 0.88f),
                       o + glm::vec2(w * 0.34f, w * 0.88f), o + glm::vec2(w * 0.34f, w * 0.52f),
                       o + glm::vec2(w * 0.1f, w * 0.52f)},
                      col);
    }
    // The notch at 0.36 lies above the wing ends at 0.45, so this outline is concave, as is the
    // arrow itself. FillPolygon has to fill such shapes correctly.
    p.FillPolygon({{w * 0.5f, w * 0.2f},
                   {w * 0.74f, w * 0.45f},
                   {w * 0.5f, w * 0.36f},
                   {w * 0.26f, w * 0.45f}},
                  WithAlpha(kWhite, 0.45f));
}

// A white ring round a cream disc: radius 0.46 against 0.41 leaves 6.4 pixels of white at 128. The
// shadow has the white disc's radius but sits 0.03 lower, so it shows as a crescent at the bottom
// and ends at 0.99 of the height, just inside the canvas.
void IconDisc(Painter& p) {
    const float w = static_cast<float>(p.width());
    const glm::vec2 c{w * 0.5f, w * 0.5f};
    p.FillCircle(c + glm::vec2(0, w * 0.03f), w * 0.46f,
                 WithAlpha(FA::Darker(Hex("#37E720"), 0.6f), 0.5f));
    p.FillCircle(c, w * 0.46f, kWhite);
    p.FillCircle(c, w * 0.41f,
                 Paint::Linear(c - glm::vec2(0, w * 0.41f), kCream, c + glm::vec2(0, w * 0.41f),
                               Hex("#FFE7C2")));
}

// The collect bubble: warm chocolate, a cream rim and a soft shine.
void Bubble(Painter& p) {
    // These are fixed pixels for the 128 by 120 canvas set in Register, so a new canvas size needs
    // new numbers here too.
    p.RoundPanel({6, 4}, {122, 116}, 40,
                 Paint::Linear({0, 4}, Hex("#A66A4CF2"), {0, 116}, Hex("#6E4030F2")), 5,
                 Hex("#FFE2A8"), 6, {0, 4}, WithAlpha(kChocolate, 0.35f));
    p.FillRoundRect({24, 12}, {104, 30}, 9, WithAlpha(kWhite, 0.22f));
}

// Radii and insets come from the height, so a longer bar would keep the same end shape. At 48 high
// the radius is 21.6 against a half height of 23, which makes the ends almost half circles.
void FillBar(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.FillRoundRect({1, 1}, {w - 1, h - 1}, h * 0.45f,
                    Paint::Linear({0, 1}, Hex("#FFE58F"), {0, h - 1}, Hex("#FFAA1F")));
    p.FillRoundRect({h * 0.4f, h * 0.16f}, {w - h * 0.4f, h * 0.42f}, h * 0.13f,
                    WithAlpha(kWhite, 0.5f));
}

// A wooden board with two nails.
void Sign(Painter& p) {
    const glm::vec4 wood = Hex("#C98A4B");
    p.DropShadow({8, 10}, {120, 92}, 18, 5, {0, 4}, WithAlpha(kChocolate, 0.3f));
    p.FillRoundRect({4, 4}, {124, 92}, 18, FA::Darker(wood, 0.45f));
    p.FillRoundRect({9, 9}, {119, 87}, 14,
                    Paint::Linear({0, 9}, FA::Lighter(wood, 0.25f), {0, 87}, wood));
    // The grain lines cover 34 to 37 and 60 to 63, which leaves the nails at 48 clear between
    // them.
    for (float y : {34.0f, 60.0f})
        p.FillRect({18, y}, {110, y + 3}, WithAlpha(FA::Darker(wood, 0.3f), 0.55f));
    p.FillCircle({22, 48}, 4.5f, Hex("#8A6A50"));
    p.FillCircle({106, 48}, 4.5f, Hex("#8A6A50"));
}

// A mint ribbon for the upgrade window's title.
void MintRibbon(Painter& p) {
    const glm::vec4 mint = kMint;
    const glm::vec4 tail = FA::Darker(mint, 0.2f), edge = FA::Darker(mint, 0.5f);
    for (int side = 0; side < 2; ++side) {
        // Mirrors x about the middle of the 320-pixel canvas for the right tail, so 24 becomes
        // 296. Mirroring also reverses the direction in which the outline's points run, so the
        // fill must not depend on it.
        auto x = [side](float v) { return side == 0 ? v : 320.0f - v; };
        p.FillPolygon({{x(0), 38}, {x(76), 38}, {x(76), 142}, {x(0), 142}, {x(24), 90}}, edge);
        p.FillPolygon({{x(6), 44}, {x(70), 44}, {x(70), 136}, {x(6), 136}, {x(30), 90}}, tail);
        // The darker triangle is the fold where the tail goes behind the ribbon. The body painted
        // later covers it down to 124, and the part below stays visible.
        p.FillPolygon({{x(52), 120}, {x(76), 120}, {x(76), 142}}, FA::Darker(mint, 0.4f));
    }
    p.DropShadow({44, 12}, {276, 124}, 40, 6, {0, 5}, WithAlpha(kChocolate, 0.25f));
    p.FillRoundRect({40, 8}, {280, 124}, 42, edge);
    p.FillRoundRect({45, 13}, {275, 119}, 37,
                    Paint::Linear({0, 13}, FA::Lighter(mint, 0.4f), {0, 119}, Hex("#5CC79C")));
    p.FillRoundRect({62, 20}, {258, 46}, 13, WithAlpha(kWhite, 0.35f));
}

}  // namespace

// The keys are the names under which the pictures are registered, so renaming one also means
// changing its users. The area keys count from 1, like the Area nodes of the farm.
void FarmSprites::Register() {
    FA::Register();
    FA::Add("farm_area1", 256, 256, DairyBarn);
    FA::Add("farm_area2", 256, 256, BerryOrchard);
    FA::Add("farm_area3", 256, 256, BeehiveMeadow);
    FA::Add("farm_icon_build", 128, 128, Hammer);
    FA::Add("farm_icon_bg", 128, 128, IconDisc);
    FA::Add("farm_icon_up", 128, 128, UpArrow);
    // The border values are where the panel's rounded corners end: inset 6 plus radius 40 gives 46
    // across, inset 4 plus 40 gives 44 down. Change them together with the shape in Bubble.
    FA::Add("farm_bubble", 128, 120, Bubble, glm::vec4(46, 44, 46, 44));
    FA::Add("farm_fill", 256, 48, FillBar);
    // Across, 30 takes in the rounded corner, which ends at 22, and the whole nail, which reaches
    // 26.5.
    FA::Add("farm_sign", 128, 96, Sign, glm::vec4(30, 30, 30, 30));
    // Across, 110 takes in the tail, which ends at 76, and the body's rounded corner, which ends
    // at 82.
    FA::Add("ribbon_mint", 320, 150, MintRibbon, glm::vec4(110, 40, 110, 40));
}
