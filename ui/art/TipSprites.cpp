/*
 * Paints round badges carrying a white glyph, and one large golden candy without a badge, and
 * registers them by name with FrameworkArt. Register pairs each badge name with a colour and a
 * glyph function; the callback it adds goes through Picture, which draws the badge and then runs
 * the glyph twice, as shadow and as face. Glyphs measure everything from the centre and radius
 * they are given and keep no state, so the same function works at another size or offset, as
 * GoldCandy does with the candy glyph. Later fills cover earlier ones.
 */
#include "ui/art/TipSprites.h"

#include <cmath>
#include <vector>

#include "ui/art/SpriteKit.h"
#include "ui/framework/FrameworkArt.h"

using engine::Paint;
using engine::Painter;
using FA = FrameworkArt;
using namespace SpriteKit;

namespace {
// A glyph is drawn twice: as a soft shadow a little lower, then as the white face, which
// also gets the glyph's coloured details (face == true).
using Glyph = void (*)(Painter&, glm::vec2 c, float r, const glm::vec4& col, bool face);

void Picture(Painter& p, const glm::vec4& badge, Glyph glyph) {
    glm::vec2 c;
    float r;
    // c and r hold nothing useful until Badge sets them, so this call has to come before the glyph
    // and the sparkle, which are both placed by them.
    FA::Badge(p, badge, c, r);
    // The glyph sees only a shifted centre: with r = 100 the shadow pass runs 7 pixels lower, then
    // the face pass runs at c itself. It must therefore place its details from the c it is handed.
    Shadowed(badge, r * 0.07f,
             [&](glm::vec2 o, const glm::vec4& col, bool face) { glyph(p, c + o, r, col, face); });
    // A sparkle on the rim says "worth a look".
    p.FillStar(c + glm::vec2(r * 0.68f, -r * 0.62f), r * 0.2f, r * 0.07f, 4, 0, kWhite);
}

void UpgradeGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col, bool face) {
    // A floor block with a big arrow rising out of it.
    p.FillRoundRect(c + glm::vec2(-r * 0.5f, r * 0.22f), c + glm::vec2(r * 0.5f, r * 0.52f),
                    r * 0.08f, col);
    p.FillPolygon({c + glm::vec2(0, -r * 0.62f), c + glm::vec2(r * 0.36f, -r * 0.18f),
                   c + glm::vec2(-r * 0.36f, -r * 0.18f)},
                  col);
    // The shaft runs 0.02 r into both the arrow head and the block, so no gap opens between the
    // three shapes.
    p.FillRect(c + glm::vec2(-r * 0.15f, -r * 0.2f), c + glm::vec2(r * 0.15f, r * 0.24f), col);
    if (face) {
        // The dots land at -0.36, -0.12, 0.12 and 0.36 of r, symmetric about the centre, and
        // alternate pink and gold starting with pink.
        for (int i = 0; i < 4; ++i) {
            const float x = -r * 0.36f + r * 0.24f * static_cast<float>(i);
            p.FillCircle(c + glm::vec2(x, r * 0.37f), r * 0.06f, i % 2 ? kGold : kPinkInk);
        }
    }
}

void FlaskGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col, bool face) {
    p.FillRect(c + glm::vec2(-r * 0.13f, -r * 0.52f), c + glm::vec2(r * 0.13f, -r * 0.1f), col);
    p.FillPolygon({c + glm::vec2(-r * 0.13f, -r * 0.14f), c + glm::vec2(r * 0.13f, -r * 0.14f),
                   c + glm::vec2(r * 0.48f, r * 0.42f), c + glm::vec2(-r * 0.48f, r * 0.42f)},
                  col);
    p.FillRoundRect(c + glm::vec2(-r * 0.48f, r * 0.3f), c + glm::vec2(r * 0.48f, r * 0.54f),
                    r * 0.1f, col);
    p.FillRoundRect(c + glm::vec2(-r * 0.22f, -r * 0.62f), c + glm::vec2(r * 0.22f, -r * 0.48f),
                    r * 0.05f, col);
    if (face) {
        // The liquid is fitted to the flask by hand. The body's half-width grows from 0.13 at y =
        // -0.14 to 0.48 at y = 0.42, so at y = 0.14, halfway, it is 0.305, and the liquid's top
        // edge of 0.3 just stays inside. Reshape the two together.
        p.FillPolygon({c + glm::vec2(-r * 0.3f, r * 0.14f), c + glm::vec2(r * 0.3f, r * 0.14f),
                       c + glm::vec2(r * 0.42f, r * 0.46f), c + glm::vec2(-r * 0.42f, r * 0.46f)},
                      Hex("#7FD6B2"));
        p.FillCircle(c + glm::vec2(-r * 0.1f, r * 0.28f), r * 0.055f, kWhite);
        p.FillCircle(c + glm::vec2(r * 0.14f, r * 0.22f), r * 0.04f, kWhite);
        p.FillCircle(c + glm::vec2(r * 0.02f, -r * 0.02f), r * 0.045f, Hex("#B7E9D4"));
    }
}

// The handle rings are centred at 0.38, just outside the cup's half-width of 0.36. The cup merges
// with their inner halves in the same colour, leaving the outer curves as handles.
void TrophyGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col, bool face) {
    p.Ring(c + glm::vec2(-r * 0.38f, -r * 0.22f), r * 0.17f, r * 0.08f, col);
    p.Ring(c + glm::vec2(r * 0.38f, -r * 0.22f), r * 0.17f, r * 0.08f, col);
    p.FillEllipse(c + glm::vec2(0, -r * 0.22f), {r * 0.36f, r * 0.36f}, col);
    // Fills out the upper half of the circle to straight sides, so the cup is round only below y =
    // -0.22.
    p.FillRect(c + glm::vec2(-r * 0.36f, -r * 0.52f), c + glm::vec2(r * 0.36f, -r * 0.22f), col);
    p.FillRect(c + glm::vec2(-r * 0.08f, r * 0.1f), c + glm::vec2(r * 0.08f, r * 0.36f), col);
    p.FillRoundRect(c + glm::vec2(-r * 0.32f, r * 0.32f), c + glm::vec2(r * 0.32f, r * 0.52f),
                    r * 0.06f, col);
    if (face) p.FillStar(c + glm::vec2(0, -r * 0.25f), r * 0.19f, r * 0.08f, 5, 0, kGold);
}

void BoardGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col, bool face) {
    p.FillRoundRect(c + glm::vec2(-r * 0.4f, -r * 0.48f), c + glm::vec2(r * 0.4f, r * 0.54f),
                    r * 0.1f, col);
    p.FillRoundRect(c + glm::vec2(-r * 0.18f, -r * 0.6f), c + glm::vec2(r * 0.18f, -r * 0.4f),
                    r * 0.06f, col);
    if (face) {
        for (int i = 0; i < 3; ++i) {
            // Rows sit at -0.2, 0.05 and 0.3 of r. The lowest tick reaches 0.38, clear of the
            // board's bottom edge at 0.54.
            const float y = -r * 0.2f + r * 0.25f * static_cast<float>(i);
            p.StrokePolyline(
                {c + glm::vec2(-r * 0.27f, y), c + glm::vec2(-r * 0.19f, y + r * 0.08f),
                 c + glm::vec2(-r * 0.06f, y - r * 0.07f)},
                r * 0.06f, Hex("#3FAE86"));
            p.Line(c + glm::vec2(r * 0.03f, y), c + glm::vec2(r * 0.27f, y), r * 0.07f,
                   Hex("#9C86D6"));
        }
    }
}

void BarnGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col, bool face) {
    p.FillPolygon({c + glm::vec2(-r * 0.56f, -r * 0.04f), c + glm::vec2(0, -r * 0.54f),
                   c + glm::vec2(r * 0.56f, -r * 0.04f)},
                  col);
    p.FillRect(c + glm::vec2(-r * 0.44f, -r * 0.08f), c + glm::vec2(r * 0.44f, r * 0.5f), col);
    if (face) {
        const glm::vec4 red = Hex("#E8725C");
        p.FillRect(c + glm::vec2(-r * 0.18f, r * 0.12f), c + glm::vec2(r * 0.18f, r * 0.5f), red);
        // Both strokes run between the door's own corners, so they follow the door's fill and must
        // move with its rectangle.
        p.Line(c + glm::vec2(-r * 0.18f, r * 0.12f), c + glm::vec2(r * 0.18f, r * 0.5f), r * 0.05f,
               kWhite);
        p.Line(c + glm::vec2(r * 0.18f, r * 0.12f), c + glm::vec2(-r * 0.18f, r * 0.5f), r * 0.05f,
               kWhite);
        p.FillCircle(c + glm::vec2(0, -r * 0.18f), r * 0.09f, red);
        // A sprout beside the barn.
        p.FillEllipse(c + glm::vec2(r * 0.56f, r * 0.36f), {r * 0.09f, r * 0.05f}, Hex("#79CF84"));
    }
}

void HourglassGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col, bool face) {
    // A time warp: an hourglass with the sand running fast.
    p.FillRoundRect(c + glm::vec2(-r * 0.4f, -r * 0.6f), c + glm::vec2(r * 0.4f, -r * 0.46f),
                    r * 0.06f, col);
    p.FillRoundRect(c + glm::vec2(-r * 0.4f, r * 0.46f), c + glm::vec2(r * 0.4f, r * 0.6f),
                    r * 0.06f, col);
    // One outline for both bulbs, its points listed in order around the edge; the waist is 0.07 r
    // to each side. Its ends run 0.02 r under the two caps.
    p.FillPolygon({c + glm::vec2(-r * 0.32f, -r * 0.48f), c + glm::vec2(r * 0.32f, -r * 0.48f),
                   c + glm::vec2(r * 0.07f, 0), c + glm::vec2(r * 0.32f, r * 0.48f),
                   c + glm::vec2(-r * 0.32f, r * 0.48f), c + glm::vec2(-r * 0.07f, 0)},
                  col);
    if (face) {
        const glm::vec4 sand = Hex("#FFB84D");
        p.FillPolygon({c + glm::vec2(-r * 0.2f, -r * 0.34f), c + glm::vec2(r * 0.2f, -r * 0.34f),
                       c + glm::vec2(0, -r * 0.08f)},
                      sand);
        // The stream starts at the tip of the upper sand and ends at 0.3, below the pile's peak at
        // 0.26, so the pile painted next covers its end.
        p.Line(c + glm::vec2(0, -r * 0.08f), c + glm::vec2(0, r * 0.3f), r * 0.04f, sand);
        p.FillPolygon({c + glm::vec2(-r * 0.24f, r * 0.44f), c + glm::vec2(r * 0.24f, r * 0.44f),
                       c + glm::vec2(0, r * 0.26f)},
                      sand);
    }
}

// The factor s mirrors each twist about the centre. The twists reach 0.64 r sideways, which sets
// how large a radius fits a region.
void GoldCandyGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col, bool face) {
    // A wrapped candy: two twisted ends and a round middle.
    for (float s : {-1.0f, 1.0f})
        p.FillPolygon({c + glm::vec2(s * r * 0.28f, 0), c + glm::vec2(s * r * 0.64f, -r * 0.3f),
                       c + glm::vec2(s * r * 0.56f, 0), c + glm::vec2(s * r * 0.64f, r * 0.3f)},
                      col);
    p.FillEllipse(c, {r * 0.36f, r * 0.3f}, col);
    if (face) {
        // The golden body is 0.06 r smaller each way than the one beneath, so a rim in col stays
        // visible. GoldCandy relies on this when it passes a colour other than white.
        p.FillEllipse(c, {r * 0.3f, r * 0.24f},
                      Paint::Linear(c - glm::vec2(0, r * 0.24f), Hex("#FFF0A8"),
                                    c + glm::vec2(0, r * 0.24f), Hex("#F2A91C")));
        for (float s : {-1.0f, 1.0f})
            p.FillPolygon({c + glm::vec2(s * r * 0.34f, 0), c + glm::vec2(s * r * 0.56f, -r * 0.2f),
                           c + glm::vec2(s * r * 0.5f, 0), c + glm::vec2(s * r * 0.56f, r * 0.2f)},
                          kGold);
        p.FillEllipse(c + glm::vec2(-r * 0.1f, -r * 0.1f), {r * 0.1f, r * 0.05f},
                      WithAlpha(kWhite, 0.8f));
    }
}

void WheelGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col, bool face) {
    p.FillCircle(c, r * 0.6f, col);
    // The shadow pass needs just the disc, since the wedges and hub lie within it.
    if (!face) return;
    const glm::vec4 seg[] = {Hex("#FF8FB0"), Hex("#FFD970"), Hex("#7FD6B2"), Hex("#7FBDEB")};
    // Eight wedges of 45 degrees take four colours in turn, so opposite wedges, such as 1 and 5,
    // match.
    for (int i = 0; i < 8; ++i) {
        const float a0 = static_cast<float>(i) * kPi / 4, a1 = static_cast<float>(i + 1) * kPi / 4;
        std::vector<glm::vec2> wedge{c};
        // Seven points, 7.5 degrees apart, approximate the arc. Wedge 1 runs from 45 to 90
        // degrees, and its last point is where wedge 2 begins, so neighbours share an edge.
        for (int k = 0; k <= 6; ++k) {
            const float a = a0 + (a1 - a0) * static_cast<float>(k) / 6.0f;
            wedge.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r * 0.52f);
        }
        p.FillPolygon(wedge, seg[i % 4]);
    }
    p.FillCircle(c, r * 0.13f, kWhite);
    // The pointer's tip at -0.42 reaches inside the wedges, which end at 0.52, so it is painted
    // after them.
    p.FillPolygon({c + glm::vec2(-r * 0.13f, -r * 0.66f), c + glm::vec2(r * 0.13f, -r * 0.66f),
                   c + glm::vec2(0, -r * 0.42f)},
                  Hex("#E8506A"));
}

// The gold-item window's hero: a large golden wrapped candy in a warm glow.
void GoldCandy(Painter& p) {
    const float w = static_cast<float>(p.width());
    const glm::vec2 c{w * 0.5f, w * 0.5f};
    Glow(p, c, w * 0.48f, Hex("#FFE07A"));
    // For w = 320 this is 217.6, more than half the region, yet the candy fits: its widest pass
    // reaches 0.64 * 1.02 * r, about 142 of the 160 pixels available.
    const float r = w * 0.68f;
    const glm::vec4 rim = Hex("#C98410");
    // Three passes build the candy: a translucent shadow slightly lower, a solid silhouette 2
    // percent larger that shows as an outline, then the detailed face. Passing false for face
    // gives the plain silhouette.
    GoldCandyGlyph(p, c + glm::vec2(0, r * 0.05f), r, WithAlpha(rim, 0.45f), false);
    GoldCandyGlyph(p, c, r * 1.02f, rim, false);
    GoldCandyGlyph(p, c, r, Hex("#FFE07A"), true);
    // Each star packs its position in x and y and its outer radius in z, all as fractions of w.
    for (const glm::vec3 s : {glm::vec3(0.2f, 0.22f, 0.07f), glm::vec3(0.82f, 0.3f, 0.05f),
                              glm::vec3(0.74f, 0.8f, 0.06f)})
        p.FillStar({w * s.x, w * s.y}, w * s.z, w * s.z * 0.35f, 4, 0, kWhite);
}
}  // namespace

void TipSprites::Register() {
    FA::Register();
    struct Entry {
        const char* name;
        const char* colour;
        Glyph glyph;
    };
    // A new badge needs a glyph function above and one row here.
    const Entry guides[] = {
        {"guide_upgrade", "#7ED9A6", UpgradeGlyph},    {"guide_research", "#6FC3EE", FlaskGlyph},
        {"guide_achievement", "#F5B33C", TrophyGlyph}, {"guide_mission", "#9C86D6", BoardGlyph},
        {"guide_farm", "#79CF84", BarnGlyph},          {"guide_shop", "#FF8FB0", HourglassGlyph},
        {"guide_golditem", "#F2A91C", GoldCandyGlyph}, {"guide_spin", "#B58BE0", WheelGlyph},
    };
    for (const Entry& e : guides) {
        // The colour and the function pointer are copied into the callback because the table is
        // local: a reference to e would dangle once Register returns.
        const glm::vec4 badge = Hex(e.colour);
        const Glyph glyph = e.glyph;
        FA::Add(e.name, 256, 256, [badge, glyph](Painter& p) { Picture(p, badge, glyph); });
    }
    FA::Add("gold_candy", 320, 320, GoldCandy);
}
