/*
 * Paints the sprites for research badges, buttons, tabs and marks, and gives each to FrameworkArt
 * under a name with a pixel size. For badges, Register passes a colour and a glyph function on to
 * ResearchBadge or EpicBadge, which paint the backing and then let DrawGlyph run the glyph as a
 * shadow pass and a face pass. Glyphs work from a centre c and a radius r, with y growing
 * downwards, so one glyph can serve both kinds of badge. Later shapes cover earlier ones, so the
 * order of the paint calls matters throughout.
 */
#include "ui/art/ProgressionSprites.h"

#include <cmath>
#include <functional>
#include <vector>

#include "ui/art/SpriteKit.h"
#include "ui/framework/FrameworkArt.h"

using engine::Paint;
using engine::Painter;
using FA = FrameworkArt;
using namespace SpriteKit;

namespace {
// The research badges' colours: deeper than the candy palette, so that white glyphs read.
const glm::vec4 kBadgePink = Hex("#FF8FB0");
const glm::vec4 kBadgeMint = Hex("#6FD3A8");
const glm::vec4 kBadgeSky = Hex("#6FC3EE");
const glm::vec4 kBadgeLemon = Hex("#FFD24D");
const glm::vec4 kBadgeLavender = Hex("#A98BE0");
const glm::vec4 kBadgePeach = Hex("#FF9A6B");

// A research glyph: white shapes, with accent colours only on the face pass (the first
// pass draws the same silhouette as a soft shadow).
using Glyph = std::function<void(Painter&, glm::vec2 c, float r, const glm::vec4& col, bool face)>;

// --- glyphs ------------------------------------------------------------------------------

void PriceGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col, bool face) {
    // A price tag, tilted, with a candy heart on it.
    const float s = r * 0.5f;
    // A turn of -36 degrees; as y grows downwards, that lifts the tag's pointed right end. With r
    // = 100 the tip at {s * 1.15f, 0} lands about 47 right of c and 34 above it.
    const float a = -kPi / 5.0f;
    auto rot = [&](glm::vec2 v) {
        return c + glm::vec2(v.x * std::cos(a) - v.y * std::sin(a),
                             v.x * std::sin(a) + v.y * std::cos(a));
    };
    p.FillPolygon({rot({-s * 1.1f, -s * 0.62f}), rot({s * 0.55f, -s * 0.62f}), rot({s * 1.15f, 0}),
                   rot({s * 0.55f, s * 0.62f}), rot({-s * 1.1f, s * 0.62f})},
                  col);
    if (face) {
        p.FillCircle(rot({s * 0.5f, 0}), s * 0.16f, Hex("#E8869F"));
        p.FillHeart(rot({-s * 0.32f, s * 0.02f}), s * 0.78f, kBadgePink);
        // Only the hole end of the string goes through rot; the far end is a plain offset from c,
        // so changing the tilt leaves it where it is.
        p.Line(rot({s * 0.5f, 0}), c + glm::vec2(r * 0.62f, -r * 0.62f), r * 0.05f, Hex("#C9A27E"));
    }
}

void GearGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col, bool face) {
    const glm::vec2 g = c + glm::vec2(-r * 0.08f, r * 0.06f);
    // Teeth are thick lines set half a step off the axes, at 22.5 degrees and then every 45. They
    // start at 0.24r, well under the 0.4r disc painted next, which hides their inner ends.
    for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4 + kPi / 8;
        const glm::vec2 d(std::cos(a), std::sin(a));
        p.Line(g + d * r * 0.24f, g + d * r * 0.5f, r * 0.2f, col);
    }
    p.FillCircle(g, r * 0.4f, col);
    // A drop of oil above the gear.
    p.FillCircle(c + glm::vec2(r * 0.42f, -r * 0.34f), r * 0.13f, col);
    p.FillPolygon({c + glm::vec2(r * 0.3f, -r * 0.38f), c + glm::vec2(r * 0.54f, -r * 0.38f),
                   c + glm::vec2(r * 0.42f, -r * 0.62f)},
                  col);
    if (face) {
        p.FillCircle(g, r * 0.17f, Hex("#5BA7D6"));
        p.FillCircle(c + glm::vec2(r * 0.42f, -r * 0.34f), r * 0.08f, kGold);
    }
}

void WrapperGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col, bool face) {
    // A wrapped sweet with twisted ends and a sparkle.
    p.FillEllipse(c, {r * 0.34f, r * 0.27f}, col);
    // s runs over -1 and 1 to mirror the ends. Each starts at 0.3r, inside the 0.34r sweet, and
    // the point at 0.6r cuts a notch between the tips at 0.66r.
    for (int s = -1; s <= 1; s += 2)
        p.FillPolygon({c + glm::vec2(s * r * 0.3f, 0), c + glm::vec2(s * r * 0.66f, -r * 0.26f),
                       c + glm::vec2(s * r * 0.6f, 0), c + glm::vec2(s * r * 0.66f, r * 0.26f)},
                      col);
    p.FillStar(c + glm::vec2(r * 0.36f, -r * 0.44f), r * 0.17f, r * 0.06f, 4, 0, col);
    if (face) {
        // The coloured shapes are smaller than the white ones below: 0.27r inside 0.34r leaves a
        // white border of 0.07r.
        p.FillEllipse(c, {r * 0.27f, r * 0.2f}, kBadgePink);
        p.Line(c + glm::vec2(-r * 0.1f, -r * 0.2f), c + glm::vec2(r * 0.1f, r * 0.2f), r * 0.07f,
               WithAlpha(kWhite, 0.9f));
        p.FillStar(c + glm::vec2(r * 0.36f, -r * 0.44f), r * 0.12f, r * 0.04f, 4, 0, kGold);
    }
}

void BeltGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col, bool face) {
    // A conveyor belt with rollers, a sweet riding on it and speed lines.
    p.FillRoundRect(c + glm::vec2(-r * 0.58f, r * 0.08f), c + glm::vec2(r * 0.58f, r * 0.38f),
                    r * 0.15f, col);
    p.FillCircle(c + glm::vec2(-r * 0.06f, -r * 0.1f), r * 0.17f, col);
    for (int i = 0; i < 3; ++i)
        p.Line(c + glm::vec2(-r * 0.56f, -r * (0.32f - 0.11f * i)),
               c + glm::vec2(-r * (0.32f + 0.05f * i), -r * (0.32f - 0.11f * i)), r * 0.06f, col);
    if (face) {
        for (int i = 0; i < 4; ++i)
            p.FillCircle(c + glm::vec2(-r * 0.42f + r * 0.28f * i, r * 0.23f), r * 0.07f,
                         Hex("#8FA6BF"));
        p.FillCircle(c + glm::vec2(-r * 0.06f, -r * 0.1f), r * 0.12f, kBadgePink);
        p.StrokePolyline({c + glm::vec2(r * 0.3f, -r * 0.36f), c + glm::vec2(r * 0.48f, -r * 0.2f),
                          c + glm::vec2(r * 0.3f, -r * 0.04f)},
                         r * 0.08f, Hex("#3FAE86"));
    }
}

void RobotGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col, bool face) {
    // A friendly robot head with an antenna.
    p.FillRoundRect(c + glm::vec2(-r * 0.42f, -r * 0.28f), c + glm::vec2(r * 0.42f, r * 0.42f),
                    r * 0.16f, col);
    p.Line(c + glm::vec2(0, -r * 0.28f), c + glm::vec2(0, -r * 0.5f), r * 0.07f, col);
    p.FillCircle(c + glm::vec2(0, -r * 0.54f), r * 0.1f, col);
    p.FillRoundRect(c + glm::vec2(-r * 0.56f, -r * 0.06f), c + glm::vec2(-r * 0.4f, r * 0.22f),
                    r * 0.05f, col);
    p.FillRoundRect(c + glm::vec2(r * 0.4f, -r * 0.06f), c + glm::vec2(r * 0.56f, r * 0.22f),
                    r * 0.05f, col);
    if (face) {
        const glm::vec4 eye = Hex("#5BA7D6");
        p.FillCircle(c + glm::vec2(-r * 0.17f, r * 0.02f), r * 0.1f, eye);
        p.FillCircle(c + glm::vec2(r * 0.17f, r * 0.02f), r * 0.1f, eye);
        // 140 is the sweep, so the mouth runs from 20 to 160 degrees, even about 90, which points
        // down: a smile.
        p.Arc(c + glm::vec2(0, r * 0.16f), r * 0.13f, r * 0.05f, 20, 140, Hex("#8F76C6"));
        p.FillCircle(c + glm::vec2(0, -r * 0.54f), r * 0.06f, Hex("#FF6F8F"));
    }
}

void StopwatchGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col, bool face) {
    // The dial sits 0.08r low to leave room for the crown, whose top ends up 0.62r above c.
    const glm::vec2 w = c + glm::vec2(0, r * 0.08f);
    p.FillCircle(w, r * 0.46f, col);
    p.FillRoundRect(w + glm::vec2(-r * 0.1f, -r * 0.64f), w + glm::vec2(r * 0.1f, -r * 0.42f),
                    r * 0.04f, col);
    p.FillRoundRect(w + glm::vec2(-r * 0.2f, -r * 0.7f), w + glm::vec2(r * 0.2f, -r * 0.58f),
                    r * 0.05f, col);
    if (face) {
        p.FillCircle(w, r * 0.36f, Hex("#FFF3E4"));
        // A bolt for the boost on the dial.
        const float s = r * 0.56f;
        p.FillPolygon({w + glm::vec2(0.1f, -0.5f) * s, w + glm::vec2(-0.26f, 0.06f) * s,
                       w + glm::vec2(-0.02f, 0.06f) * s, w + glm::vec2(-0.12f, 0.5f) * s,
                       w + glm::vec2(0.26f, -0.08f) * s, w + glm::vec2(0.02f, -0.08f) * s},
                      Hex("#F5A623"));
    }
}

void FlaskDownGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col, bool face) {
    // The flask moves left by 0.1r to make room for the arrow at 0.46r. Its neck, body, base and
    // lip overlap, so the four shapes read as one outline.
    const glm::vec2 f = c + glm::vec2(-r * 0.1f, 0);
    p.FillRect(f + glm::vec2(-r * 0.1f, -r * 0.5f), f + glm::vec2(r * 0.1f, -r * 0.12f), col);
    p.FillPolygon({f + glm::vec2(-r * 0.1f, -r * 0.16f), f + glm::vec2(r * 0.1f, -r * 0.16f),
                   f + glm::vec2(r * 0.4f, r * 0.4f), f + glm::vec2(-r * 0.4f, r * 0.4f)},
                  col);
    p.FillRoundRect(f + glm::vec2(-r * 0.4f, r * 0.3f), f + glm::vec2(r * 0.4f, r * 0.5f), r * 0.1f,
                    col);
    p.FillRoundRect(f + glm::vec2(-r * 0.17f, -r * 0.58f), f + glm::vec2(r * 0.17f, -r * 0.46f),
                    r * 0.05f, col);
    // A down arrow beside it: cheaper research.
    const glm::vec2 a = c + glm::vec2(r * 0.46f, -r * 0.06f);
    p.Line(a + glm::vec2(0, -r * 0.3f), a + glm::vec2(0, r * 0.12f), r * 0.13f, col);
    p.FillPolygon({a + glm::vec2(-r * 0.18f, r * 0.06f), a + glm::vec2(r * 0.18f, r * 0.06f),
                   a + glm::vec2(0, r * 0.3f)},
                  col);
    if (face) {
        // The liquid's top corners lie on the glass: the body widens from 0.1r at -0.16r to 0.4r
        // at 0.4r, which gives 0.26r at 0.14r. Reshaping the flask means recomputing these points.
        p.FillPolygon({f + glm::vec2(-r * 0.26f, r * 0.14f), f + glm::vec2(r * 0.26f, r * 0.14f),
                       f + glm::vec2(r * 0.34f, r * 0.44f), f + glm::vec2(-r * 0.34f, r * 0.44f)},
                      Hex("#7ED9A6"));
        p.Line(a + glm::vec2(0, -r * 0.26f), a + glm::vec2(0, r * 0.1f), r * 0.06f, Hex("#3FAE86"));
    }
}

void GoldGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col, bool face) {
    // A golden star sweet with sparkles.
    p.FillStar(c + glm::vec2(0, r * 0.04f), r * 0.5f, r * 0.26f, 5, 0, col);
    p.FillStar(c + glm::vec2(r * 0.48f, -r * 0.42f), r * 0.15f, r * 0.05f, 4, 0, col);
    p.FillStar(c + glm::vec2(-r * 0.5f, -r * 0.36f), r * 0.1f, r * 0.035f, 4, 0, col);
    if (face) {
        p.FillStar(c + glm::vec2(0, r * 0.04f), r * 0.4f, r * 0.2f, 5, 0,
                   Paint::Linear(c - glm::vec2(0, r * 0.4f), Hex("#FFF0A8"),
                                 c + glm::vec2(0, r * 0.4f), Hex("#F2A91C")));
        p.FillCircle(c + glm::vec2(-r * 0.1f, -r * 0.02f), r * 0.05f, kChocolate);
        p.FillCircle(c + glm::vec2(r * 0.1f, -r * 0.02f), r * 0.05f, kChocolate);
    }
}

void ParcelGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col, bool face) {
    // A parcel with a bow and a coin peeking out.
    p.FillRoundRect(c + glm::vec2(-r * 0.44f, -r * 0.14f), c + glm::vec2(r * 0.44f, r * 0.48f),
                    r * 0.08f, col);
    p.FillRoundRect(c + glm::vec2(-r * 0.5f, -r * 0.3f), c + glm::vec2(r * 0.5f, -r * 0.1f),
                    r * 0.06f, col);
    p.FillEllipse(c + glm::vec2(-r * 0.16f, -r * 0.42f), {r * 0.16f, r * 0.1f}, col);
    p.FillEllipse(c + glm::vec2(r * 0.16f, -r * 0.42f), {r * 0.16f, r * 0.1f}, col);
    if (face) {
        p.FillRect(c + glm::vec2(-r * 0.08f, -r * 0.3f), c + glm::vec2(r * 0.08f, r * 0.48f),
                   kPinkInk);
        p.FillEllipse(c + glm::vec2(-r * 0.16f, -r * 0.42f), {r * 0.1f, r * 0.05f}, kPinkInk);
        p.FillEllipse(c + glm::vec2(r * 0.16f, -r * 0.42f), {r * 0.1f, r * 0.05f}, kPinkInk);
        // The coin is painted last, over box and ribbon, and at 0.3r + 0.17r it passes the box's
        // right edge at 0.44r by 0.03r.
        p.FillCircle(c + glm::vec2(r * 0.3f, r * 0.28f), r * 0.17f, Hex("#E09A1A"));
        p.FillCircle(c + glm::vec2(r * 0.3f, r * 0.28f), r * 0.13f, kGold);
        p.FillStar(c + glm::vec2(r * 0.3f, r * 0.28f), r * 0.08f, r * 0.035f, 5, 0, Hex("#FFF4C4"));
    }
}

// --- badges ------------------------------------------------------------------------------

void DrawGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& badge, const Glyph& glyph) {
    // Shadowed calls back with an offset, a colour and the pass flag. Only the centre moves by the
    // offset, so a glyph must paint its full outline in col on both passes and keep accents behind
    // face, or the shadow will not match.
    Shadowed(badge, r * 0.07f,
             [&](glm::vec2 o, const glm::vec4& col, bool face) { glyph(p, c + o, r, col, face); });
}

void ResearchBadge(Painter& p, const glm::vec4& colour, const Glyph& glyph) {
    // c and r carry no value until Badge fills them in, so it has to run before DrawGlyph. The
    // factor 0.92 keeps the glyph a little inside the radius it reports.
    glm::vec2 c;
    float r;
    FA::Badge(p, colour, c, r);
    DrawGlyph(p, c, r * 0.92f, colour, glyph);
}

void GemOutline(Painter& p, glm::vec2 c, float r, const Paint& fill) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < 8; ++i) {
        // Starting at 22.5 degrees puts flat edges, not corners, at the top, bottom and sides.
        // Those edges therefore lie at about 0.92r; only the corners reach r.
        const float a = kPi / 8 + i * kPi / 4;
        pts.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    p.FillPolygon(pts, fill);
}

void SmallDiamond(Painter& p, glm::vec2 c, float r) {
    const std::vector<glm::vec2> outer = CutGemOutline(c, r);
    std::vector<glm::vec2> rim;
    // The rim is the gem's outline grown by 18 percent about c: a corner 10 pixels out moves to
    // 11.8. It is painted first, so just the overhang shows.
    for (const auto& v : outer) rim.push_back(c + (v - c) * 1.18f);
    p.FillPolygon(rim, kWhite);
    p.FillPolygon(outer, Paint::Linear(c - glm::vec2(0, r), Hex("#C9F1FF"), c + glm::vec2(0, r),
                                       Hex("#3BB3E6")));
    p.FillPolygon({c + glm::vec2(-r * 0.42f, -r * 0.7f), c + glm::vec2(r * 0.42f, -r * 0.7f),
                   c + glm::vec2(0, -r * 0.27f)},
                  WithAlpha(kWhite, 0.7f));
}

// Diamond research: an octagonal gem badge in deep candy purple with a gold rim.
void EpicBadge(Painter& p, const glm::vec4& tint, const Glyph& glyph) {
    // Everything is sized from the width, so the sprite is expected to be square. At 192 pixels
    // the centre is (96, 92.2) and r about 82.6, a little high to leave room for the edge and
    // shadow below.
    const float w = static_cast<float>(p.width());
    const glm::vec2 c{w * 0.5f, w * 0.48f};
    const float r = w * 0.43f;
    GemOutline(p, c + glm::vec2(0, w * 0.04f), r + 3, WithAlpha(kChocolate, 0.25f));
    GemOutline(p, c + glm::vec2(0, w * 0.025f), r, Hex("#B8860B"));
    GemOutline(
        p, c, r,
        Paint::Linear(c - glm::vec2(0, r), Hex("#FFE58F"), c + glm::vec2(0, r), Hex("#E0A526")));
    // Filling to 0.86r leaves the gold visible as a rim, about 11.6 pixels wide at the corners of
    // a 192 pixel sprite.
    GemOutline(p, c, r * 0.86f,
               Paint::Linear(c - glm::vec2(0, r), FA::Lighter(tint, 0.35f), c + glm::vec2(0, r),
                             FA::Darker(tint, 0.2f)));
    Gloss(p, c + glm::vec2(0, -r * 0.5f), {r * 0.5f, r * 0.2f}, 0.4f);
    DrawGlyph(p, c, r * 0.8f, tint, glyph);
    SmallDiamond(p, c + glm::vec2(r * 0.66f, -r * 0.62f), r * 0.2f);
}

// --- buttons, plates and marks -----------------------------------------------------------

void Tab(Painter& p, bool on) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    // The selected tab starts at y 4 and the other at 10, while both bases end at h - 4: the
    // selected one stands 6 pixels taller without a change of sprite size.
    if (on) {
        p.DropShadow({8, 10}, {w - 8, h - 2}, 34, 5, {0, 2}, WithAlpha(kChocolate, 0.25f));
        p.FillRoundRect({4, 4}, {w - 4, h - 4}, 36, Hex("#E87FA0"));
        // The face stops 8 pixels above the base's lower edge but only 4 short of it on the other
        // sides, which leaves a thicker lip below.
        p.FillRoundRect({8, 8}, {w - 8, h - 12}, 32,
                        Paint::Linear({0, 8}, Hex("#FFC2D4"), {0, h - 12}, Hex("#FF8FB0")));
        p.FillRoundRect({30, 14}, {w - 30, 14 + h * 0.18f}, h * 0.09f, WithAlpha(kWhite, 0.4f));
    } else {
        p.FillRoundRect({4, 10}, {w - 4, h - 4}, 36, Hex("#EBC9B0"));
        p.FillRoundRect({8, 14}, {w - 8, h - 8}, 32,
                        Paint::Linear({0, 14}, Hex("#F9E6D6"), {0, h - 8}, Hex("#F3D8C2")));
    }
}

void Well(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.FillRoundRect({2, 2}, {w - 2, h - 2}, 40, Hex("#F1D9C3"));
    // The lighter fill begins 6 pixels below the darker shape's top but ends just 1 above its
    // bottom, so the dark band at the top makes the panel look sunken.
    p.FillRoundRect({4, 8}, {w - 4, h - 3}, 38,
                    Paint::Linear({0, 8}, Hex("#F6E3D1"), {0, h}, Hex("#FBEDE0")));
}

void MaxPlate(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    FA::CandyButton(p, Hex("#FFC94A"), 40, 8);
    // At 128 wide the stars' centres are at x 26 and 102. With radius 13 they stay within the 48
    // pixel side borders given in Register, so widening the plate does not stretch them.
    for (int i = -1; i <= 1; i += 2)
        p.FillStar({w * 0.5f + i * (w * 0.5f - 26), h * 0.42f}, 13, 5, 4, 0,
                   WithAlpha(kWhite, 0.9f));
}

void Trophy(Painter& p) {
    glm::vec2 c;
    float r;
    FA::Badge(p, Hex("#FFC94A"), c, r);
    // Both passes use the same outline, so cup needs no pass flag. The star comes after Shadowed
    // for that reason: inside cup it would be painted in the shadow as well.
    auto cup = [&](glm::vec2 o, const glm::vec4& col) {
        const glm::vec2 t = c + o;
        p.Ring(t + glm::vec2(-r * 0.36f, -r * 0.18f), r * 0.15f, r * 0.08f, col);
        p.Ring(t + glm::vec2(r * 0.36f, -r * 0.18f), r * 0.15f, r * 0.08f, col);
        p.FillEllipse(t + glm::vec2(0, -r * 0.2f), {r * 0.34f, r * 0.34f}, col);
        p.FillRect(t + glm::vec2(-r * 0.34f, -r * 0.48f), t + glm::vec2(r * 0.34f, -r * 0.2f), col);
        p.FillRect(t + glm::vec2(-r * 0.08f, r * 0.1f), t + glm::vec2(r * 0.08f, r * 0.34f), col);
        p.FillRoundRect(t + glm::vec2(-r * 0.3f, r * 0.32f), t + glm::vec2(r * 0.3f, r * 0.5f),
                        r * 0.06f, col);
    };
    Shadowed(Hex("#FFC94A"), r * 0.07f,
             [&](glm::vec2 o, const glm::vec4& col, bool) { cup(o, col); });
    p.FillStar(c + glm::vec2(0, -r * 0.22f), r * 0.17f, r * 0.07f, 5, 0, Hex("#F5A623"));
}

void DoneStamp(Painter& p) {
    const float w = static_cast<float>(p.width());
    const glm::vec2 c{w * 0.5f, w * 0.5f};
    const glm::vec4 green = Hex("#3FAE86");
    p.FillCircle(c + glm::vec2(0, 4), w * 0.44f, WithAlpha(kChocolate, 0.2f));
    // Sixteen circles, 22.5 degrees apart. Their centres are about 0.148w from each other and they
    // are 0.16w across, so neighbours overlap and the edge has no gaps; at width 160 it reaches
    // 73.6 of the 80 pixels available.
    for (int i = 0; i < 16; ++i) {
        const float a = i * kPi / 8;
        p.FillCircle(c + glm::vec2(std::cos(a), std::sin(a)) * w * 0.38f, w * 0.08f, green);
    }
    p.FillCircle(c, w * 0.4f, green);
    p.FillCircle(c, w * 0.33f,
                 Paint::Linear(c - glm::vec2(0, w * 0.33f), Hex("#A8EBCB"),
                               c + glm::vec2(0, w * 0.33f), Hex("#5CC79B")));
    p.StrokePolyline({c + glm::vec2(-w * 0.16f, 0), c + glm::vec2(-w * 0.04f, w * 0.12f),
                      c + glm::vec2(w * 0.18f, -w * 0.12f)},
                     w * 0.08f, kWhite);
    Gloss(p, c + glm::vec2(0, -w * 0.18f), {w * 0.2f, w * 0.07f}, 0.5f);
}

void HireFace(Painter& p) {
    glm::vec2 c;
    float r;
    FA::Badge(p, Hex("#FFD970"), c, r);
    const glm::vec2 h = c + glm::vec2(0, r * 0.05f);
    const glm::vec4 shade = WithAlpha(FA::Darker(Hex("#FFD970"), 0.45f), 0.55f);
    // The shade is partly transparent, so overlapping shapes would darken twice. The shoulders
    // begin 0.48r below h and the head ends at 0.4r, which keeps them apart.
    p.FillEllipse(h + glm::vec2(0, r * 0.8f), {r * 0.6f, r * 0.32f}, shade);
    p.FillCircle(h, r * 0.4f, shade);
    // A big question mark over the silhouette.
    p.Arc(h + glm::vec2(0, -r * 0.12f), r * 0.17f, r * 0.1f, 180, 250, kWhite);
    // The hook sweeps 250 degrees from 180, to 430 or 70, and ends near (0.06r, 0.04r) from h. The
    // stem begins right beside that point.
    p.Line(h + glm::vec2(r * 0.02f, r * 0.06f), h + glm::vec2(r * 0.02f, r * 0.16f), r * 0.1f,
           kWhite);
    p.FillCircle(h + glm::vec2(r * 0.02f, r * 0.3f), r * 0.07f, kWhite);
    for (int i = -1; i <= 1; i += 2)
        p.FillStar(c + glm::vec2(i * r * 0.62f, -r * 0.5f), r * 0.12f, r * 0.04f, 4, 0, kWhite);
}
}  // namespace

void ProgressionSprites::Register() {
    FA::Register();
    struct Research {
        const char* name;
        glm::vec4 colour;
        Glyph glyph;
    };
    const Research research[] = {
        {"research_price", kBadgePink, PriceGlyph},
        {"research_efficiency", kBadgeSky, GearGlyph},
        {"research_revenue", kBadgeLemon, WrapperGlyph},
        {"research_conveyor", kBadgeMint, BeltGlyph},
        {"research_autocollect", kBadgeLavender, RobotGlyph},
        {"research_boosttime", kBadgePeach, StopwatchGlyph},
        {"research_cost", Hex("#7FA3EE"), FlaskDownGlyph},
        {"research_gold", Hex("#F5B33C"), GoldGlyph},
        {"research_freecash", Hex("#5CC79B"), ParcelGlyph},
    };
    for (const Research& r : research) {
        // Copied out so that the painting function owns its values: the array is local to Register
        // and would be gone if the sprite were painted later.
        const glm::vec4 colour = r.colour;
        const Glyph glyph = r.glyph;
        FA::Add(r.name, 192, 192, [colour, glyph](Painter& p) { ResearchBadge(p, colour, glyph); });
    }
    // The epic entries reuse glyphs from the list above; only the colour and the backing differ.
    const Research epic[] = {
        {"epic_price", Hex("#B05FC8"), PriceGlyph},
        {"epic_autocollect", Hex("#8B5FD0"), RobotGlyph},
        {"epic_boosttime", Hex("#C25FA8"), StopwatchGlyph},
        {"epic_freecash", Hex("#7E62D6"), ParcelGlyph},
        {"epic_cost", Hex("#6F6FD8"), FlaskDownGlyph},
        {"epic_gold", Hex("#B0609A"), GoldGlyph},
    };
    for (const Research& r : epic) {
        const glm::vec4 colour = r.colour;
        const Glyph glyph = r.glyph;
        FA::Add(r.name, 192, 192, [colour, glyph](Painter& p) { EpicBadge(p, colour, glyph); });
    }

    FA::Add(
        "btn_gray", 128, 136, [](Painter& p) { FA::CandyButton(p, Hex("#C4BBB6"), 40, 10); },
        glm::vec4(48, 58, 48, 48));
    FA::Add(
        "tab_on", 160, 128, [](Painter& p) { Tab(p, true); }, glm::vec4(56, 48, 56, 48));
    FA::Add(
        "tab_off", 160, 128, [](Painter& p) { Tab(p, false); }, glm::vec4(56, 48, 56, 48));
    FA::Add("list_well", 128, 128, Well, glm::vec4(48));
    FA::Add(
        "row_shade", 96, 96,
        [](Painter& p) {
            // Coordinates are fixed for a 96 pixel canvas. The corners end 32 pixels in, inside
            // the 36 pixel border, so stretching leaves them round.
            p.FillRoundRect({2, 2}, {94, 94}, 30, kWhite);
        },
        glm::vec4(36));
    FA::Add("mark_max", 128, 136, MaxPlate, glm::vec4(48, 58, 48, 48));
    FA::Add("ach_trophy", 192, 192, Trophy);
    FA::Add("ach_done", 160, 160, DoneStamp);
    FA::Add("ceo_hire", 192, 192, HireFace);
    FA::Add("ceo_shade", 128, 128, [](Painter& p) {
        // Centre and radius fit the 128 pixel canvas only, with 4 pixels left clear at the edge; a
        // new size needs new numbers.
        p.FillCircle({64, 64}, 60, WithAlpha(Hex("#3B2C3A"), 0.62f));
    });
}
