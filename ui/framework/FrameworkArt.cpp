/*
 * Paints the shared interface pictures in code and registers them by name in the "UI" atlas:
 * panels, buttons, bars, the loading scene and candies. Register hands a size, a painter function
 * and often a border for each name to Add, which skips names the atlas already has. Painters work
 * in canvas units with y growing downwards and build a picture from back to front, mostly a
 * darker, slightly larger shape first and the gradient body over it. Their coordinates are fixed
 * to the registered size, except in the button, badge and slash helpers, which work from the
 * canvas size or a given radius.
 */
#include "ui/framework/FrameworkArt.h"

#include <cmath>
#include <vector>

#include "engine/ui/SpriteAtlas.h"

using engine::Paint;
using engine::Painter;

namespace {
constexpr float kPi = 3.14159265358979f;

glm::vec4 Hex(const char* hex) {
    return Painter::Hex(hex);
}
// Replaces the alpha instead of scaling it, so a colour that has its own alpha loses it. The
// parameter is a copy, which leaves the palette constants untouched.
glm::vec4 WithAlpha(glm::vec4 c, float a) {
    c.a = a;
    return c;
}

// The colours made with Hex are set during static initialisation, so nothing here may be painted
// from another file's static initialiser, which could run first and find them still zero.
const glm::vec4 kPink = Hex("#FFB3C7");
const glm::vec4 kMint = Hex("#A8E6CF");
const glm::vec4 kLemon = Hex("#FFE58F");
const glm::vec4 kSky = Hex("#9AD0F5");
const glm::vec4 kLavender = Hex("#C3B1E1");
const glm::vec4 kChocolate = Hex("#7B4B3A");
const glm::vec4 kCream = Hex("#FFF6E5");
const glm::vec4 kWhite{1, 1, 1, 1};

// A white ellipse that fades from alpha at its top edge to 0.05 at its bottom edge. With centre
// (80, 66) and radii (28, 10) the gradient runs from y 56 to y 76.
void Gloss(Painter& p, glm::vec2 centre, glm::vec2 radii, float alpha = 0.4f) {
    p.FillEllipse(centre, radii,
                  Paint::Linear(centre - glm::vec2(0, radii.y), WithAlpha(kWhite, alpha),
                                centre + glm::vec2(0, radii.y), WithAlpha(kWhite, 0.05f)));
}

// On the 192 canvas the box leaves 12 units free above but 20 below, because its shadow is shifted
// down by 7.
void PaintPanel(Painter& p) {
    p.RoundPanel({16, 12}, {176, 172}, 52,
                 Paint::Linear({0, 12}, Hex("#FFFDF8"), {0, 172}, Hex("#FFEFD8")), 6,
                 Hex("#EBC3A1"), 12, {0, 7}, WithAlpha(kChocolate, 0.32f));
    // A second, thin inner line gives the panel a stitched, candy-box edge.
    p.StrokeRoundRect({28, 24}, {164, 160}, 42, 2, WithAlpha(Hex("#F3D6BD"), 0.9f));
}

void PaintRow(Painter& p) {
    p.FillRoundRect({2, 2}, {94, 94}, 30,
                    Paint::Linear({0, 2}, Hex("#FCEBD8"), {0, 94}, Hex("#F8E0C8")));
    p.StrokeRoundRect({2, 2}, {94, 94}, 30, 3, Hex("#EFCFB2"));
}

void PaintRibbon(Painter& p) {
    const glm::vec4 tail = FrameworkArt::Darker(kPink, 0.22f);
    const glm::vec4 edge = FrameworkArt::Darker(kPink, 0.5f);
    // Both tails come from one set of points; side 1 mirrors them about the middle, so x 6 becomes
    // 314. Mirroring also reverses the winding, so the polygon fill has to accept both. The tails
    // are drawn before the band, which starts at x 40 and covers their inner ends at 76.
    for (int side = 0; side < 2; ++side) {
        auto x = [side](float v) { return side == 0 ? v : 320.0f - v; };
        std::vector<glm::vec2> t = {
            {x(6), 44}, {x(70), 44}, {x(70), 136}, {x(6), 136}, {x(30), 90}};
        std::vector<glm::vec2> outline = {
            {x(0), 38}, {x(76), 38}, {x(76), 142}, {x(0), 142}, {x(24), 90}};
        p.FillPolygon(outline, edge);
        p.FillPolygon(t, tail);
        // The fold where the tail tucks behind the band.
        p.FillPolygon({{x(52), 120}, {x(76), 120}, {x(76), 142}},
                      FrameworkArt::Darker(kPink, 0.4f));
    }
    p.DropShadow({44, 12}, {276, 124}, 40, 6, {0, 5}, WithAlpha(kChocolate, 0.25f));
    p.FillRoundRect({40, 8}, {280, 124}, 42, edge);
    p.FillRoundRect(
        {45, 13}, {275, 119}, 37,
        Paint::Linear({0, 13}, FrameworkArt::Lighter(kPink, 0.35f), {0, 119}, Hex("#FF8FB0")));
    p.FillRoundRect({62, 20}, {258, 46}, 13, WithAlpha(kWhite, 0.35f));
}

void PaintClose(Painter& p) {
    glm::vec2 c;
    float r;
    // Badge draws the disc and returns where its face lies, which is a little above the canvas
    // middle. At width 150 that gives centre (75, 71.25) and radius 65.25, so the cross arms reach
    // about 27 units out.
    FrameworkArt::Badge(p, Hex("#FF8BA3"), c, r);
    const float k = r * 0.42f;
    // The first pass draws the cross dark and 4 units lower, the second draws it white on top,
    // which leaves a shadow under the strokes.
    for (int pass = 0; pass < 2; ++pass) {
        const glm::vec4 col =
            pass == 0 ? WithAlpha(FrameworkArt::Darker(Hex("#FF8BA3"), 0.5f), 0.7f) : kWhite;
        const glm::vec2 o = pass == 0 ? glm::vec2(0, 4) : glm::vec2(0);
        p.Line(c + o + glm::vec2(-k, -k), c + o + glm::vec2(k, k), r * 0.26f, col);
        p.Line(c + o + glm::vec2(-k, k), c + o + glm::vec2(k, -k), r * 0.26f, col);
    }
}

void PaintToast(Painter& p) {
    // The eight-digit colours bring their own alpha, F0 of FF or about 0.94, so the toast lets a
    // little of the scene through. Passing them through WithAlpha would lose that.
    p.RoundPanel({10, 8}, {118, 114}, 44,
                 Paint::Linear({0, 8}, Hex("#8A5A48F0"), {0, 114}, Hex("#6A3F31F0")), 4,
                 WithAlpha(kWhite, 0.35f), 8, {0, 5}, WithAlpha(kChocolate, 0.35f));
}

// The gradient runs from dark at the top to light at the bottom, the reverse of the raised shapes,
// so the track looks hollow.
void PaintBarTrack(Painter& p) {
    p.RoundPanel({6, 6}, {154, 70}, 32,
                 Paint::Linear({0, 6}, Hex("#E6CDBB"), {0, 70}, Hex("#FAEEE3")), 5, kChocolate, 5,
                 {0, 5}, WithAlpha(kChocolate, 0.25f));
}

void PaintBarFill(Painter& p) {
    // Fills the canvas to its edges. The radius of 28 is half the height of 56, giving fully round
    // ends, and the border of 28 in Register ends exactly where the curve does.
    p.FillRoundRect(
        {0, 0}, {128, 56}, 28,
        Paint::Linear({0, 0}, FrameworkArt::Lighter(kPink, 0.3f), {0, 56}, Hex("#FF7FA5")));
    p.FillRoundRect({16, 7}, {112, 21}, 7, WithAlpha(kWhite, 0.5f));
}

void PaintLoadingBackground(Painter& p) {
    // Two rectangles make a three-colour gradient, since Linear takes two colours. They must share
    // the colour at y 256, or a seam shows. Nothing varies along x, so a width of 32 is enough.
    p.FillRect({0, 0}, {32, 256}, Paint::Linear({0, 0}, Hex("#A6D6F7"), {0, 256}, Hex("#D9CBF0")));
    p.FillRect({0, 256}, {32, 512},
               Paint::Linear({0, 256}, Hex("#D9CBF0"), {0, 512}, Hex("#FFC6D6")));
}

void PaintCloud(Painter& p) {
    const glm::vec4 shade = Hex("#EAF2FB");
    // Draws the whole cloud outline at an offset, so the shade and the white body keep the same
    // shape. The shade lies 6 lower and its base ends at y 144, still inside the height of 150.
    auto puffs = [&](glm::vec2 off, const glm::vec4& col) {
        p.FillCircle(glm::vec2(90, 86) + off, 50, col);
        p.FillCircle(glm::vec2(160, 66) + off, 62, col);
        p.FillCircle(glm::vec2(226, 92) + off, 46, col);
        p.FillRoundRect(glm::vec2(50, 90) + off, glm::vec2(264, 138) + off, 24, col);
    };
    puffs({0, 6}, shade);
    puffs({0, 0}, WithAlpha(kWhite, 0.96f));
}

void PaintSparkle(Painter& p) {
    p.FillCircle({32, 32}, 26,
                 Paint::Radial({32, 32}, 26, WithAlpha(kWhite, 0.6f), WithAlpha(kWhite, 0)));
    p.FillStar({32, 32}, 28, 6, 4, 0, kWhite);
}

void PaintLollipop(Painter& p) {
    // The stick goes first because the disc, which reaches down to y 141, has to hide its upper
    // end.
    p.Line({90, 108}, {90, 172}, 20, FrameworkArt::Darker(kCream, 0.35f));
    p.Line({90, 108}, {90, 170}, 12, kWhite);
    const glm::vec2 c{90, 74};
    p.FillCircle(c, 67, FrameworkArt::Darker(kPink, 0.5f));
    p.FillCircle(
        c, 62,
        Paint::Linear({0, 12}, FrameworkArt::Lighter(kPink, 0.2f), {0, 136}, Hex("#FF8FB0")));
    std::vector<glm::vec2> spiral;
    // Two full turns in 121 points, with the radius growing from 6 to 56. At i = 60, t is 0.5, the
    // angle is one turn and the radius 31, giving the point (121, 74). Half the stroke width added
    // to 56 makes 62, just the radius of the pink disc.
    for (int i = 0; i <= 120; ++i) {
        const float t = i / 120.0f;
        const float a = t * 4.0f * kPi;
        const float r = 6 + 50 * t;
        spiral.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    p.StrokePolyline(spiral, 12, WithAlpha(kWhite, 0.92f));
    Gloss(p, c + glm::vec2(-16, -30), {26, 12}, 0.55f);
}

void PaintWrapped(Painter& p) {
    const glm::vec4 body = kLemon;
    const glm::vec4 edge = FrameworkArt::Darker(body, 0.5f);
    const glm::vec4 wrap = kSky;
    // The wrapper ends are mirrored about x 90, so 52 becomes 128. They are drawn before the body,
    // whose outline starts at x 33 and covers their inner ends.
    for (int side = 0; side < 2; ++side) {
        auto x = [side](float v) { return side == 0 ? v : 180.0f - v; };
        p.FillPolygon({{x(52), 90}, {x(2), 46}, {x(16), 90}, {x(2), 134}},
                      FrameworkArt::Darker(wrap, 0.45f));
        p.FillPolygon({{x(50), 90}, {x(9), 55}, {x(21), 90}, {x(9), 125}}, wrap);
    }
    p.FillEllipse({90, 90}, {57, 45}, edge);
    p.FillEllipse(
        {90, 90}, {52, 40},
        Paint::Linear({0, 50}, FrameworkArt::Lighter(body, 0.3f), {0, 130}, Hex("#FFD45E")));
    for (int i = 0; i < 3; ++i)
        p.Line({62.0f + i * 24, 124}, {82.0f + i * 24, 56}, 8, WithAlpha(kWhite, 0.55f));
    Gloss(p, {80, 66}, {28, 10}, 0.6f);
}

void PaintStarCandy(Painter& p) {
    // The centre sits at 96 instead of 90 because a five-pointed star reaches further up than
    // down. Its outline runs from y 10 to about 166, which leaves similar room above and below.
    p.FillStar({90, 96}, 86, 43, 5, 0, FrameworkArt::Darker(kMint, 0.5f));
    p.FillStar(
        {90, 96}, 80, 39, 5, 0,
        Paint::Linear({0, 16}, FrameworkArt::Lighter(kMint, 0.3f), {0, 170}, Hex("#7FD8B4")));
    Gloss(p, {80, 70}, {22, 11}, 0.6f);
}

void PaintHeartCandy(Painter& p) {
    p.FillHeart({90, 94}, 172, FrameworkArt::Darker(kPink, 0.5f));
    p.FillHeart(
        {90, 94}, 160,
        Paint::Linear({0, 20}, FrameworkArt::Lighter(kPink, 0.25f), {0, 170}, Hex("#FF86A8")));
    Gloss(p, {62, 62}, {20, 11}, 0.6f);
}

void PaintGumdrop(Painter& p) {
    const glm::vec4 edge = FrameworkArt::Darker(kLavender, 0.5f);
    // Dome and base are both outlined before either is filled. Drawing each outline just before
    // its own fill would leave a dark edge of the base across the dome.
    p.FillEllipse({90, 100}, {70, 72}, edge);
    p.FillRoundRect({20, 100}, {160, 160}, 24, edge);
    // One paint serves both shapes. Its gradient is set in canvas coordinates, so the colours meet
    // without a seam where dome and base overlap.
    const Paint body =
        Paint::Linear({0, 30}, FrameworkArt::Lighter(kLavender, 0.3f), {0, 156}, Hex("#A993D6"));
    p.FillEllipse({90, 100}, {65, 67}, body);
    p.FillRoundRect({25, 100}, {155, 155}, 20, body);
    const glm::vec2 dots[] = {{60, 80},  {104, 64}, {122, 110}, {74, 124},
                              {98, 100}, {48, 116}, {132, 82}};
    for (glm::vec2 d : dots) p.FillCircle(d, 5, WithAlpha(kWhite, 0.85f));
    Gloss(p, {76, 54}, {26, 11}, 0.55f);
}

// The little candy factory of the loading screen: pink walls under a saw-tooth roof, a
// chimney puffing sweet smoke, round windows, a striped awning and a lollipop sign.
void PaintFactory(Painter& p) {
    const glm::vec4 edge = kChocolate;
    // Ground and shadow.
    p.FillEllipse({320, 560}, {290, 30}, WithAlpha(kChocolate, 0.18f));
    // Smoke.
    const glm::vec2 puffs[] = {{472, 118}, {500, 80}, {532, 46}, {566, 24}};
    // The three smoke arrays are read with the same index, so a new puff needs an entry in each
    // and a higher loop limit.
    const float radii[] = {34, 30, 26, 20};
    const glm::vec4 puffColours[] = {kCream, Hex("#FFE3EC"), kCream, Hex("#E7F3FD")};
    for (int i = 0; i < 4; ++i) {
        p.FillCircle(puffs[i] + glm::vec2(0, 4), radii[i], WithAlpha(Hex("#D8C6E8"), 0.8f));
        p.FillCircle(puffs[i], radii[i], puffColours[i]);
    }
    // Chimney.
    p.FillRoundRect({428, 120}, {508, 300}, 14, edge);
    // The chimney goes down to y 300, and the roof and walls drawn later hide its lower end. Its
    // gradient runs across x, unlike those of the walls and roof.
    p.FillRoundRect({434, 126}, {502, 300}, 10,
                    Paint::Linear({434, 0}, kMint, {502, 0}, Hex("#86D5B6")));
    p.FillRect({434, 168}, {502, 190}, kLemon);
    p.FillRoundRect({420, 110}, {516, 140}, 12, edge);
    p.FillRoundRect({425, 115}, {511, 135}, 9, FrameworkArt::Lighter(kMint, 0.2f));
    // Roof teeth.
    for (int i = 0; i < 3; ++i) {
        // The teeth start at x 70, 220 and 370. Their outlines end at y 268, below the top of the
        // walls at 256, so the walls drawn next cover the joint.
        const float x0 = 70.0f + i * 150;
        p.FillPolygon({{x0 - 6, 268}, {x0 + 150 + 6, 268}, {x0 + 150 + 6, 168}}, edge);
        p.FillPolygon({{x0 + 2, 262}, {x0 + 150, 262}, {x0 + 150, 180}},
                      Paint::Linear({0, 180}, FrameworkArt::Lighter(kLavender, 0.2f), {0, 262},
                                    Hex("#A995D3")));
        // The pane's slanted side follows the roof about 2 units below it: at x0 + 118 the slope
        // is near y 198 and the pane at 200, at x0 + 150 they are at 180 and 182.
        p.FillPolygon({{x0 + 118, 200}, {x0 + 150, 200}, {x0 + 150, 182}}, kSky);
    }
    // Walls.
    p.FillRoundRect({58, 256}, {582, 556}, 26, edge);
    p.FillRoundRect(
        {65, 263}, {575, 549}, 20,
        Paint::Linear({0, 263}, FrameworkArt::Lighter(kPink, 0.3f), {0, 549}, Hex("#FF9FBA")));
    p.FillRect({65, 500}, {575, 510}, WithAlpha(kChocolate, 0.12f));
    // Round windows.
    for (int i = 0; i < 3; ++i) {
        // The centres fall at x 150, 320 and 490, so the middle window stands on the centre line
        // of the 640 canvas, above the door.
        const glm::vec2 c{150.0f + i * 170, 330};
        p.FillCircle(c, 40, edge);
        p.FillCircle(
            c, 34, Paint::Linear(c - glm::vec2(0, 34), Hex("#DDF0FD"), c + glm::vec2(0, 34), kSky));
        p.Line(c - glm::vec2(34, 0), c + glm::vec2(34, 0), 5, WithAlpha(edge, 0.6f));
        Gloss(p, c + glm::vec2(-10, -14), {14, 7}, 0.8f);
    }
    // Door with a striped awning.
    p.FillRoundRect({266, 420}, {374, 552}, 46, edge);
    p.FillRoundRect({273, 427}, {367, 552}, 40,
                    Paint::Linear({0, 427}, Hex("#9A644F"), {0, 552}, kChocolate));
    p.FillCircle({352, 494}, 6, kLemon);
    for (int i = 0; i < 6; ++i) {
        // Stripes are 30 wide but only 28 apart, so neighbours overlap by 2 and no gap shows. They
        // span x 236 to 406, wider than the door on both sides, and the circle under each gives
        // the scalloped hem.
        const float x = 236.0f + i * 28;
        p.FillRoundRect({x, 396}, {x + 30, 424}, 8, i % 2 ? kWhite : Hex("#FF7FA5"));
        p.FillCircle({x + 15, 424}, 15, i % 2 ? kWhite : Hex("#FF7FA5"));
    }
    // Lollipop sign.
    p.Line({96, 560}, {96, 430}, 18, edge);
    p.Line({96, 556}, {96, 432}, 10, kWhite);
    p.FillCircle({96, 410}, 56, edge);
    p.FillCircle({96, 410}, 50, Paint::Linear({0, 360}, kLemon, {0, 460}, Hex("#FFC95A")));
    std::vector<glm::vec2> spiral;
    // Two turns again, with the radius going from 4 to 44. With half the stroke width of 10 it
    // reaches 49, just inside the yellow disc of radius 50.
    for (int i = 0; i <= 100; ++i) {
        const float t = i / 100.0f;
        const float a = t * 4.0f * kPi;
        spiral.push_back(glm::vec2(96, 410) + glm::vec2(std::cos(a), std::sin(a)) * (4 + 40 * t));
    }
    p.StrokePolyline(spiral, 10, Hex("#FF7FA5"));
    // A crate of candies by the wall.
    p.FillRoundRect({470, 470}, {566, 556}, 12, edge);
    p.FillRoundRect({476, 476}, {560, 550}, 8, Hex("#E7B48C"));
    p.Line({476, 512}, {560, 512}, 5, WithAlpha(edge, 0.5f));
    // Drawn after the crate and centred near its top edge at y 470, so the candies overlap the rim
    // and seem heaped on it.
    p.FillCircle({496, 466}, 16, kMint);
    p.FillCircle({526, 462}, 16, kSky);
    p.FillCircle({548, 470}, 13, kLemon);
}
}  // namespace

glm::vec4 FrameworkArt::Lighter(const glm::vec4& c, float t) {
    return {glm::mix(glm::vec3(c), glm::vec3(1.0f), t), c.a};
}

// A channel that is already below the target brown rises instead of falling, so very dark colours
// do not get darker here.
glm::vec4 FrameworkArt::Darker(const glm::vec4& c, float t) {
    // Towards a warm brown rather than black, so outlines stay soft and candy-like.
    return {glm::mix(glm::vec3(c), glm::vec3(0.32f, 0.18f, 0.15f), t), c.a};
}

// Layers a shadow, an outline, a darker lip and a face that ends depth units above the lip. For
// 128 by 136 with depth 10 the face covers y 7 to 119 and the lip shows down to 129. The inner
// shapes lie 3 units further in than the outline, so radius - 3 keeps the corners parallel; radius
// must therefore exceed 3.
void FrameworkArt::CandyButton(Painter& p, const glm::vec4& color, float radius, float depth) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.DropShadow({6, 10}, {w - 6, h - 3}, radius, 4, {0, 1}, WithAlpha(kChocolate, 0.22f));
    p.FillRoundRect({4, 4}, {w - 4, h - 4}, radius, Darker(color, 0.5f));
    p.FillRoundRect({7, 7 + depth}, {w - 7, h - 7}, radius - 3, Darker(color, 0.22f));
    p.FillRoundRect({7, 7}, {w - 7, h - 7 - depth}, radius - 3,
                    Paint::Linear({0, 7}, Lighter(color, 0.35f), {0, h - 7 - depth}, color));
    // The highlight is inset by over half the radius to stay clear of the corners. At radius 40
    // and width 128 it runs from x 29 to 99, and its own radius is half its height.
    p.FillRoundRect({7 + radius * 0.55f, 12}, {w - 7 - radius * 0.55f, 12 + h * 0.2f}, h * 0.1f,
                    WithAlpha(kWhite, 0.38f));
}

// Sizes come from the width alone, so the canvas has to be square. The face is raised by half the
// depth to centre face and rim together: at 150 the outline runs from y 2 to y 148. Centre and
// radius are results, for placing a sign on the face.
void FrameworkArt::Badge(Painter& p, const glm::vec4& color, glm::vec2& centre, float& radius) {
    const float w = static_cast<float>(p.width());
    const float depth = w * 0.05f;
    radius = w * 0.5f - 6 - depth * 0.5f;
    centre = {w * 0.5f, w * 0.5f - depth * 0.5f};
    p.FillCircle(centre + glm::vec2(0, depth + 3), radius + 2, WithAlpha(kChocolate, 0.18f));
    // The two dark discs, one depth lower than the other, join into a single outline around both
    // the face and the rim below it.
    p.FillCircle(centre + glm::vec2(0, depth), radius + 4, Darker(color, 0.5f));
    p.FillCircle(centre, radius + 4, Darker(color, 0.5f));
    p.FillCircle(centre + glm::vec2(0, depth), radius, Darker(color, 0.22f));
    p.FillCircle(centre, radius,
                 Paint::Linear(centre - glm::vec2(0, radius), Lighter(color, 0.35f),
                               centre + glm::vec2(0, radius), color));
    Gloss(p, centre + glm::vec2(0, -radius * 0.55f), {radius * 0.6f, radius * 0.25f}, 0.4f);
}

void FrameworkArt::OffSlash(Painter& p, glm::vec2 centre, float radius) {
    // The bar runs from lower left to upper right. Its ends lie 0.62 * radius away on both axes,
    // about 0.88 of the radius from the centre, so they stay within the disc. The wider white line
    // goes first and remains as a border on both sides.
    const glm::vec2 d = glm::vec2(0.62f, 0.62f) * radius;
    p.Line(centre - glm::vec2(d.x, -d.y), centre + glm::vec2(d.x, -d.y), radius * 0.26f, kWhite);
    p.Line(centre - glm::vec2(d.x, -d.y), centre + glm::vec2(d.x, -d.y), radius * 0.15f,
           Hex("#E8506A"));
}

void FrameworkArt::Add(const std::string& name, int w, int h, std::function<void(Painter&)> paint,
                       glm::vec4 border) {
    engine::SpriteAtlas& ui = engine::SpriteAtlas::GetOrCreate("UI");
    // The first registration of a name wins. That makes a repeated Register harmless, but a second
    // picture under a used name is dropped without a message.
    if (!ui.Has(name)) ui.Register(name, w, h, std::move(paint), border);
}

void FrameworkArt::Register() {
    // Borders mark the part that keeps its size when a sprite is stretched, so they have to
    // contain the rounded corners. The row's corner ends at 2 + 30 = 32, inside its border of 36.
    // Change a radius or inset in a painter and its border here together.
    Add("panel_cream", 192, 192, PaintPanel, glm::vec4(72, 80, 72, 68));
    Add("panel_row", 96, 96, PaintRow, glm::vec4(36));
    Add("ribbon_pink", 320, 150, PaintRibbon, glm::vec4(110, 40, 110, 40));
    Add(
        "divider", 64, 12,
        [](Painter& p) {
            p.FillRoundRect({0, 3}, {64, 9}, 3, Hex("#F0D0B8"));
        },
        glm::vec4(8, 0, 8, 0));
    const std::pair<const char*, glm::vec4> buttons[] = {
        {"btn_pink", Hex("#FF9DBA")},     {"btn_mint", Hex("#8EDDBF")},
        {"btn_sky", Hex("#88C6F2")},      {"btn_lemon", Hex("#FFD970")},
        {"btn_lavender", Hex("#B7A2DD")},
    };
    for (const auto& [name, colour] : buttons) {
        // The colour is copied to a plain local because C++17 lambdas cannot capture a structured
        // binding. Capturing it by value keeps the painter independent of this array.
        const glm::vec4 c = colour;
        Add(
            name, 128, 136, [c](Painter& p) { FrameworkArt::CandyButton(p, c, 40, 10); },
            glm::vec4(48, 58, 48, 48));
    }
    Add("btn_close", 150, 150, PaintClose);
    Add("toast_bg", 128, 128, PaintToast, glm::vec4(56, 60, 56, 56));
    Add("bar_track", 160, 80, PaintBarTrack, glm::vec4(44, 44, 44, 40));
    Add("bar_fill", 128, 56, PaintBarFill, glm::vec4(28));
    Add("loading_bg", 32, 512, PaintLoadingBackground);
    Add("loading_factory", 640, 600, PaintFactory);
    Add("cloud", 300, 150, PaintCloud);
    Add("sparkle", 64, 64, PaintSparkle);
    Add("dot", 48, 48, [](Painter& p) {
        p.FillCircle({24, 26}, 20, WithAlpha(kChocolate, 0.25f));
        p.FillCircle({24, 24}, 20, kWhite);
        p.FillEllipse({20, 16}, {9, 5}, WithAlpha(kWhite, 0.9f));
    });
    // The candy painters use fixed coordinates for a 180 by 180 canvas, so another size here would
    // crop or shift the picture, not scale it.
    Add("candy_lollipop", 180, 180, PaintLollipop);
    Add("candy_wrapped", 180, 180, PaintWrapped);
    Add("candy_star", 180, 180, PaintStarCandy);
    Add("candy_heart", 180, 180, PaintHeartCandy);
    Add("candy_drop", 180, 180, PaintGumdrop);
}
