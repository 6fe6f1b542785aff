/*
 * Draws the panels' icons, buttons, cards and medals from vector shapes instead of loading image
 * files. Register hands FA::Add a name, a canvas size, a painter and, for the stretchable pieces,
 * a border; the painter then fills a canvas of that size. The painters work back to front,
 * typically shadow, dark rim, face and gloss, so the order of the calls is what makes the relief.
 * They keep no state between calls. Most use fixed pixel coordinates, so a canvas size in Register
 * and the numbers in its painter have to change together.
 */
#include "ui/art/PanelSprites.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Painter.h"
#include "ui/art/SpriteKit.h"
#include "ui/framework/FrameworkArt.h"

using engine::Paint;
using engine::Painter;
using FA = FrameworkArt;
using namespace SpriteKit;

namespace {
// The panels' gold: a little deeper than the coins' kGold.
const glm::vec4 kPanelGold = Hex("#FFC93C");

// A dark chocolate plate that keeps white numbers readable over any part of the scene.
void PaintScenePanel(Painter& p) {
    // The shadow goes down first because the plate covers its middle; only the part shifted 4 px
    // down and the blur stay visible.
    p.DropShadow({8, 10}, {120, 122}, 40, 6, {0, 4}, WithAlpha(Hex("#2A140C"), 0.35f));
    p.FillRoundRect({6, 6}, {122, 118}, 40, Paint::Linear({0, 6}, Hex("#6B4334E8"), {0, 118}, Hex("#4A2A1FE8")));
    p.StrokeRoundRect({6, 6}, {122, 118}, 40, 4, WithAlpha(Hex("#FFE2C4"), 0.45f));
}

// Nearly white so that the panel's tint gives the exact button colour; the darker lip and
// the gloss survive the tint.
void PaintLevelButton(Painter& p) {
    // Sizes come from the canvas, so this button follows a new size in Register, though the
    // margins and corner radii stay fixed in pixels.
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.DropShadow({6, 10}, {w - 6, h - 3}, 40, 5, {0, 2}, WithAlpha(Hex("#1E3A12"), 0.35f));
    p.FillRoundRect({4, 4}, {w - 4, h - 4}, 40, Hex("#5E7A58"));
    p.FillRoundRect({8, 16}, {w - 8, h - 8}, 36, Hex("#A9BFA4"));
    // The face ends at h - 18 while the layer beneath runs to h - 8, which leaves a 10 px lip
    // along the bottom and makes the button look raised.
    p.FillRoundRect({8, 8}, {w - 8, h - 18}, 36, Paint::Linear({0, 8}, kWhite, {0, h - 18}, Hex("#D9E6D6")));
    // The radius is half the gloss height, so its ends are fully round: at h = 136 the strip is
    // about 24.5 px high with a radius of about 12.2.
    p.FillRoundRect({30, 14}, {w - 30, 14 + h * 0.18f}, h * 0.09f, WithAlpha(kWhite, 0.7f));
}

// The gold line is laid over the finished button. It keeps 17 px from the bottom but 7 px from the
// other sides; the extra 10 equals the last argument given to CandyButton, so the two should be
// changed together.
void PaintPrestigeButton(Painter& p) {
    FrameworkArt::CandyButton(p, Hex("#B36BEA"), 40, 10);
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.StrokeRoundRect({7, 7}, {w - 7, h - 17}, 37, 4, WithAlpha(kPanelGold, 0.9f));
}

// The box is 44 px high and the radius 22, so the track is a pill with half-circle ends. The
// translucent outline is stroked on the same box.
void PaintTrack(Painter& p) {
    p.FillRoundRect({2, 2}, {94, 46}, 22, Hex("#2E1A12D0"));
    p.StrokeRoundRect({2, 2}, {94, 46}, 22, 3, WithAlpha(kWhite, 0.55f));
}

// Fills its 80 x 36 canvas to the edge with no margin or shadow, and the radius of 18 is half the
// height, so the ends are half circles.
void PaintBar(Painter& p) {
    p.FillRoundRect({0, 0}, {80, 36}, 18, Paint::Linear({0, 0}, Hex("#FFE873"), {0, 36}, Hex("#FFA51F")));
    p.FillRoundRect({10, 5}, {70, 14}, 5, WithAlpha(kWhite, 0.6f));
}

// Both states share the centre and the outer radius of 44, so swapping one sprite for the other
// does not move or resize the star. Only the lit one gets a gradient and a gloss.
void PaintStar(Painter& p, bool on) {
    const glm::vec2 c{48, 50};
    if (on) {
        p.FillStar(c + glm::vec2(0, 4), 44, 21, 5, 0, WithAlpha(Hex("#6B3A00"), 0.45f));
        p.FillStar(c, 44, 21, 5, 0, Hex("#C47A00"));
        // A smaller star over the dark one leaves the rim: the tips are at 38 instead of 44, so 6
        // px of the darker colour show there.
        p.FillStar(c, 38, 18, 5, 0, Paint::Linear({0, 12}, Hex("#FFF27A"), {0, 86}, Hex("#FFB000")));
        Gloss(p, c + glm::vec2(-6, -14), {14, 7}, 0.7f, 0.0f);
    } else {
        p.FillStar(c + glm::vec2(0, 3), 44, 21, 5, 0, WithAlpha(Hex("#000000"), 0.25f));
        p.FillStar(c, 44, 21, 5, 0, Hex("#3A2A24C0"));
        p.FillStar(c, 36, 17, 5, 0, Hex("#6E5A52C0"));
    }
}

// One medal per prestige level: colour from bronze through silver and gold to ruby and
// rainbow-violet, the level in the middle.
void PaintMedal(Painter& p, int level) {
    static const char* kColours[10] = {"#D98C4A", "#B9C3CF", "#FFC83D", "#5FD38A", "#4FB6F0",
                                       "#8E7CF0", "#F06FB4", "#F0524F", "#2EC9C0", "#FF9A1F"};
    // Levels count from 1, so level 1 takes entry 0 and level 10 entry 9; level 11 would start
    // again at entry 0. The level must be at least 1, as a lower one gives a negative index.
    const glm::vec4 colour = Hex(kColours[(level - 1) % 10]);
    // Ribbon tails.
    const glm::vec4 ribbon = level % 2 ? Hex("#E8506A") : Hex("#4F8EF0");
    // The tails are drawn before the disc, which hides their upper ends. The left one is darker so
    // that the two read as separate folds.
    p.FillPolygon({{52, 92}, {80, 92}, {66, 156}, {52, 142}, {36, 156}}, FA::Darker(ribbon, 0.25f));
    p.FillPolygon({{80, 92}, {108, 92}, {124, 156}, {108, 142}, {94, 156}}, ribbon);
    const glm::vec2 c{80, 72};
    p.FillCircle(c + glm::vec2(0, 5), 62, WithAlpha(kChocolate, 0.35f));
    p.FillCircle(c, 62, FA::Darker(colour, 0.45f));
    // Scalloped rim.
    for (int i = 0; i < 16; ++i) {
        const float a = i / 16.0f * 2 * kPi;
        // The 16 bumps sit 22.5 degrees apart on a circle of radius 54. With their own radius of 9
        // they reach 63, just past the 62 px disc, and the 50 px face drawn next covers their
        // inner parts.
        p.FillCircle(c + glm::vec2(std::cos(a), std::sin(a)) * 54.0f, 9, FA::Darker(colour, 0.15f));
    }
    p.FillCircle(c, 50, Paint::Linear(c - glm::vec2(0, 50), FA::Lighter(colour, 0.45f), c + glm::vec2(0, 50), colour));
    p.Ring(c, 40, 3, WithAlpha(kWhite, 0.55f));
    const std::string n = std::to_string(level);
    // Two digits get the smaller size, so "10" is set at 50 where "9" is set at 60 in the same 100
    // px wide box.
    p.DrawText(n, c - glm::vec2(50, 42), c + glm::vec2(50, 38), n.size() > 1 ? 50.0f : 60.0f, kWhite,
               engine::TextAnchor::MiddleCenter, 5, FA::Darker(colour, 0.6f));
    Gloss(p, c + glm::vec2(-10, -28), {26, 11}, 0.5f, 0.0f);
}

void PaintCoin(Painter& p) {
    const glm::vec2 c{48, 48};
    p.FillCircle(c + glm::vec2(0, 4), 42, WithAlpha(kChocolate, 0.35f));
    p.FillCircle(c, 42, Hex("#B8860B"));
    // Lifting the face 2 px makes the rim uneven: 2 px show at the top and 6 px at the bottom,
    // which gives the coin thickness. The inner ring and the text box are centred on the same
    // lifted point, y = 46.
    p.FillCircle(c + glm::vec2(0, -2), 38, Paint::Linear({0, 8}, Hex("#FFF07A"), {0, 86}, Hex("#FFB81C")));
    p.Ring(c + glm::vec2(0, -2), 29, 4, Hex("#E09A10"));
    p.DrawText("$", c - glm::vec2(30, 32), c + glm::vec2(30, 28), 54, Hex("#D08A00"), engine::TextAnchor::MiddleCenter);
    Gloss(p, c + glm::vec2(-8, -22), {20, 8}, 0.7f, 0.0f);
}

// One outline serves twice, moved 4 px down as the shadow and then in place as the dark edge. The
// facets are translucent shapes over the gradient; the upper left ones are whitened and the upper
// right one is left plain, so light seems to come from the left.
void PaintDiamond(Painter& p) {
    const std::vector<glm::vec2> outline = {{20, 34}, {34, 14}, {62, 14}, {76, 34}, {48, 84}};
    std::vector<glm::vec2> shadow = outline;
    for (glm::vec2& v : shadow) v += glm::vec2(0, 4);
    p.FillPolygon(shadow, WithAlpha(Hex("#1A3D6B"), 0.35f));
    p.FillPolygon(outline, Hex("#2F7FD8"));
    p.FillPolygon({{24, 34}, {36, 18}, {60, 18}, {72, 34}, {48, 78}},
                  Paint::Linear({0, 18}, Hex("#BFF1FF"), {0, 78}, Hex("#3FA2F5")));
    p.FillPolygon({{24, 34}, {72, 34}, {48, 78}}, WithAlpha(Hex("#2C8BE8"), 0.55f));
    p.FillPolygon({{36, 18}, {48, 34}, {24, 34}}, WithAlpha(kWhite, 0.6f));
    p.FillPolygon({{36, 18}, {60, 18}, {48, 34}}, WithAlpha(kWhite, 0.35f));
}

void PaintAdIcon(Painter& p) {
    const glm::vec4 orange = Hex("#FF8A3D");
    p.FillRoundRect({6, 20}, {70, 78}, 14, FA::Darker(orange, 0.4f));
    p.FillRoundRect({9, 20}, {67, 74}, 12, Paint::Linear({0, 20}, FA::Lighter(orange, 0.3f), {0, 74}, orange));
    // The lens starts at x = 68, inside the body's right edge at 70, so no gap opens between them.
    p.FillPolygon({{68, 40}, {90, 28}, {90, 70}, {68, 58}}, FA::Darker(orange, 0.1f));
    p.FillPolygon({{30, 32}, {52, 47}, {30, 62}}, kWhite);
}

void PaintLock(Painter& p) {
    const glm::vec4 body = kPanelGold;
    // Two arcs on the same path form the shackle: widths 13 and 7 leave a 3 px dark edge on both
    // sides. Their ends meet the body's top at y = 54, so moving one means moving the other.
    p.Arc({64, 54}, 30, 13, 180, 180, Hex("#8D97A6"));
    p.Arc({64, 54}, 30, 7, 180, 180, Hex("#D6DCE4"));
    p.FillRoundRect({22, 54}, {106, 120}, 16, FA::Darker(body, 0.45f));
    p.FillRoundRect({26, 54}, {102, 114}, 14, Paint::Linear({0, 54}, FA::Lighter(body, 0.35f), {0, 114}, body));
    p.FillCircle({64, 78}, 9, FA::Darker(body, 0.6f));
    // The slot begins at y = 80, within the circle that reaches down to 87, so the two merge into
    // one keyhole.
    p.FillRoundRect({60, 80}, {68, 100}, 3, FA::Darker(body, 0.6f));
}

void PaintClock(Painter& p) {
    const glm::vec2 c{48, 50};
    p.FillCircle(c + glm::vec2(0, 3), 40, WithAlpha(kChocolate, 0.3f));
    p.FillCircle(c, 40, Hex("#5A8DEE"));
    p.FillCircle(c, 32, kWhite);
    for (int i = 0; i < 12; ++i) {
        const float a = i / 12.0f * 2 * kPi;
        const glm::vec2 d(std::cos(a), std::sin(a));
        // Twelve ticks at 30 degree steps, from radius 25 to 29, stay inside the white face of
        // radius 32.
        p.Line(c + d * 25.0f, c + d * 29.0f, 3, Hex("#7B8AA0"));
    }
    p.Line(c, c + glm::vec2(0, -22), 6, kChocolate);
    p.Line(c, c + glm::vec2(16, 6), 6, kChocolate);
    // The hub comes last to cover the joint where the two hands start.
    p.FillCircle(c, 5, Hex("#E8506A"));
}

// The building permit: a little crane over a brick block.
void PaintBuilding(Painter& p) {
    // The block is laid first and the bricks on top, so the gaps between bricks show as mortar.
    // The middle row is shifted by 8 px, starting at x = 34 instead of 26, to give a brick bond.
    p.FillRoundRect({22, 58}, {86, 112}, 8, Hex("#C8684A"));
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            p.FillRoundRect({26.0f + k * 20 + (r % 2) * 8, 62.0f + r * 16}, {42.0f + k * 20 + (r % 2) * 8, 74.0f + r * 16},
                            3, Hex("#E98B64"));
    p.Line({100, 112}, {100, 18}, 8, Hex("#FFB000"));
    p.Line({36, 22}, {116, 22}, 8, Hex("#FFB000"));
    p.Line({100, 30}, {112, 22}, 4, Hex("#D08A00"));
    p.Line({50, 22}, {50, 44}, 3, Hex("#6A6A6A"));
    p.FillRoundRect({42, 44}, {58, 54}, 2, Hex("#6A6A6A"));
}

void PaintUpArrow(Painter& p) {
    // The dark arrow is 4 px lower and 2 px wider on each side than the white one, so it shows as
    // a shadow and as a thin edge.
    p.FillPolygon({{32, 6}, {60, 34}, {44, 34}, {44, 58}, {20, 58}, {20, 34}, {4, 34}}, WithAlpha(Hex("#1E5A12"), 0.5f));
    p.FillPolygon({{32, 2}, {58, 30}, {42, 30}, {42, 54}, {22, 54}, {22, 30}, {6, 30}}, kWhite);
}

// A pointing hand for the tap area of a floor's machine.
void PaintTap(Painter& p) {
    Glow(p, {40, 40}, 34, kWhite, 0.55f);
    p.Ring({40, 40}, 22, 4, WithAlpha(kWhite, 0.8f));
    p.FillCircle({40, 40}, 9, kWhite);
}

void PaintCardBack(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.RoundPanel({10, 8}, {w - 10, h - 14}, 34, Paint::Linear({0, 8}, Hex("#FF9DBA"), {0, h}, Hex("#E86A98")), 7,
                 kWhite, 8, {0, 6}, WithAlpha(kChocolate, 0.35f));
    // Candy stripes.
    for (int i = -6; i < 10; ++i) {
        // Stripes start at the bottom and lean 200 px to the right, so some must begin left of the
        // canvas to fill the upper left corner: i = -4 starts at x = -184 and arrives at x = 16.
        // The frame line is stroked afterwards to stay unbroken.
        const float x = i * 46.0f;
        p.Line({x, h - 30}, {x + 200, 30}, 14, WithAlpha(kWhite, 0.16f));
    }
    p.StrokeRoundRect({26, 24}, {w - 26, h - 30}, 22, 4, WithAlpha(kWhite, 0.7f));
    const glm::vec2 c{w * 0.5f, h * 0.46f};
    p.FillCircle(c + glm::vec2(0, 5), 62, WithAlpha(Hex("#9B2F5A"), 0.35f));
    p.FillCircle(c, 62, Paint::Linear(c - glm::vec2(0, 62), Hex("#FFF6E5"), c + glm::vec2(0, 62), Hex("#FFD9E6")));
    p.DrawText("?", c - glm::vec2(60, 60), c + glm::vec2(60, 56), 96, Hex("#E8506A"), engine::TextAnchor::MiddleCenter);
}

void PaintCardFront(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.RoundPanel({10, 8}, {w - 10, h - 14}, 34, Paint::Linear({0, 8}, Hex("#FFFDF8"), {0, h}, Hex("#FFEBD2")), 7,
                 Hex("#F2B38F"), 8, {0, 6}, WithAlpha(kChocolate, 0.3f));
    // Placed relative to the card: at 300 x 420 the centre is near (150, 176) with a radius of
    // 108, above the middle of the card.
    Glow(p, {w * 0.5f, h * 0.42f}, w * 0.36f, Hex("#FFE58F"), 0.9f);
}

void PaintCardGlow(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    // With no offset the shadow spreads evenly to all sides, which turns it into a halo; the
    // stroke then adds the sharp edge.
    p.DropShadow({18, 18}, {w - 18, h - 18}, 40, 14, {0, 0}, WithAlpha(Hex("#FFE14D"), 0.95f));
    p.StrokeRoundRect({12, 12}, {w - 12, h - 12}, 40, 8, Hex("#FFD21F"));
}

void PaintCardRibbon(Painter& p) {
    p.FillRoundRect({4, 6}, {156, 58}, 26, FA::Darker(Hex("#5FD38A"), 0.4f));
    // The bright pill is the dark one moved up 4 px, so a 4 px lip remains below it.
    p.FillRoundRect({4, 2}, {156, 54}, 26, Paint::Linear({0, 2}, Hex("#9AF0B8"), {0, 54}, Hex("#3FBF6E")));
    p.FillRoundRect({24, 8}, {136, 18}, 5, WithAlpha(kWhite, 0.5f));
}

void PaintRays(Painter& p) {
    const glm::vec2 c{128, 128};
    for (int i = 0; i < 16; ++i) {
        // A wedge spans 11.25 degrees and the next begins after 22.5, so rays and gaps are equally
        // wide.
        const float a0 = (i / 16.0f) * 2 * kPi, a1 = a0 + kPi / 16;
        // The colour fades to nothing at radius 128, half the canvas, so the rays do not end in a
        // hard edge.
        p.FillPolygon({c, c + glm::vec2(std::cos(a0), std::sin(a0)) * 128.0f, c + glm::vec2(std::cos(a1), std::sin(a1)) * 128.0f},
                      Paint::Radial(c, 128, WithAlpha(Hex("#FFF3B0"), 0.85f), WithAlpha(Hex("#FFF3B0"), 0.0f)));
    }
    Glow(p, c, 70, kWhite, 0.9f);
}

void PaintPointBg(Painter& p) {
    p.FillCircle({48, 51}, 40, WithAlpha(kChocolate, 0.3f));
    p.FillCircle({48, 48}, 40, Hex("#D9C2B0"));
    p.FillCircle({48, 48}, 32, Hex("#F4E6DA"));
}

void PaintPointYes(Painter& p) {
    // The radius of 34 just covers the 32 px face of the empty mark and leaves its 40 px rim
    // visible when both are shown at the same place and size.
    p.FillCircle({48, 48}, 34, Paint::Linear({0, 14}, Hex("#8CF0A8"), {0, 82}, Hex("#2FB85F")));
    p.StrokePolyline({{30, 50}, {43, 63}, {67, 35}}, 11, kWhite);
}

// The dairy farm beyond the portal: a barn under a swirl.
void PaintPortal(Painter& p) {
    const glm::vec2 c{160, 150};
    p.FillCircle(c, 140, Paint::Radial(c, 140, Hex("#E6D4FF"), Hex("#9B7BEA")));
    // The arcs have radii 40, 72 and 104 and start 60 degrees apart, which suggests a spiral. The
    // barn is painted over them.
    for (int i = 0; i < 3; ++i) p.Arc(c, 40.0f + i * 32, 10, i * 60.0f, 220, WithAlpha(kWhite, 0.45f));
    p.FillRect({100, 180}, {220, 250}, Hex("#E8506A"));
    p.FillPolygon({{90, 184}, {160, 132}, {230, 184}}, Hex("#B8324E"));
    p.FillRect({140, 204}, {180, 250}, kWhite);
    p.Line({140, 204}, {180, 250}, 5, Hex("#E8506A"));
    p.Line({180, 204}, {140, 250}, 5, Hex("#E8506A"));
    p.FillEllipse({160, 262}, {120, 18}, Hex("#8EDD7F"));
}
}  // namespace

void PanelSprites::Register() {
    FA::Register();  // the shared buttons the windows use (btn_sky, panel_cream, ...)
    // The lambda copies lv, so a painter keeps its own level even if it runs after the loop has
    // moved on.
    for (int lv = 1; lv <= 10; ++lv)
        FA::Add("ranking" + std::to_string(lv), 160, 160, [lv](Painter& p) { PaintMedal(p, lv); });
    FA::Add("star_on", 96, 96, [](Painter& p) { PaintStar(p, true); });
    FA::Add("star_off", 96, 96, [](Painter& p) { PaintStar(p, false); });
    FA::Add("panel_scene", 128, 124, PaintScenePanel, glm::vec4(44, 44, 44, 44));
    FA::Add("btn_level", 160, 136, PaintLevelButton, glm::vec4(48, 56, 48, 48));
    FA::Add("btn_prestige", 128, 136, PaintPrestigeButton, glm::vec4(48, 58, 48, 48));
    // The border equals the 2 px margin plus the 22 px radius, so the round ends keep their shape
    // while the middle stretches. The same sum gives 18 for the bar and 30 for the ribbon's two
    // ends; a new radius needs a new border.
    FA::Add("fill_track", 96, 48, PaintTrack, glm::vec4(24));
    FA::Add("fill_bar", 80, 36, PaintBar, glm::vec4(18));
    FA::Add("coin_02", 96, 96, PaintCoin);
    FA::Add("diamond_11", 96, 96, PaintDiamond);
    FA::Add("icon_ad", 96, 96, PaintAdIcon);
    FA::Add("icon_lock", 128, 128, PaintLock);
    FA::Add("icon_clock", 96, 96, PaintClock);
    FA::Add("iconBuilding_01@2x", 128, 128, PaintBuilding);
    FA::Add("icon_up", 64, 64, PaintUpArrow);
    FA::Add("icon_tap", 80, 80, PaintTap);
    FA::Add("card_back", 300, 420, PaintCardBack);
    FA::Add("card_front", 300, 420, PaintCardFront);
    FA::Add("card_glow", 200, 200, PaintCardGlow, glm::vec4(60));
    FA::Add("card_ribbon", 160, 60, PaintCardRibbon, glm::vec4(30, 0, 30, 0));
    FA::Add("rays", 256, 256, PaintRays);
    FA::Add("point_bg", 96, 96, PaintPointBg);
    FA::Add("point_yes", 96, 96, PaintPointYes);
    FA::Add("portal_badge", 320, 300, PaintPortal);
}
