/*
 * Paints the main screen's icons, buttons, bars and pills in code and registers each under its
 * sprite name with a canvas size and, for some pieces, a slice border. Register pairs names with
 * painters and colours; a painter works from back to front, often as shadow, dark rim, lit face
 * and gloss. Icons mostly measure in fractions of the canvas width or a radius, while bars and
 * pills use pixel margins. Round buttons get centre and radius from the badge and pass them to a
 * glyph function, most of which add coloured detail on the white pass alone.
 */
#include "ui/art/MainSprites.h"

#include <cmath>
#include <string>
#include <vector>

#include "ui/art/SpriteKit.h"
#include "ui/framework/FrameworkArt.h"

using engine::Paint;
using engine::Painter;
using FA = FrameworkArt;
using namespace SpriteKit;

namespace {

// --- money and rewards ------------------------------------------------------------------

void Coin(Painter& p, glm::vec2 c, float r) {
    // Sizes here are fractions of r, so the same coin works as an icon of radius 42 and as a small
    // piece of the cash pile, the magnet and the collect button.
    CoinBlank(p, c, r);
    p.Ring(c, r * 0.68f, r * 0.07f, WithAlpha(FA::Darker(kGold, 0.25f), 0.7f));
    // An embossed star: reads as money at any size, without a currency sign.
    p.FillStar(c + glm::vec2(0, r * 0.05f), r * 0.52f, r * 0.23f, 5, 0,
               WithAlpha(Hex("#B8700F"), 0.55f));
    // The bright star covers a darker one that is slightly larger and 0.05 r lower, so a dark edge
    // peeks out below. At r = 42 that is a shift of 2.1 pixels, with radii of 21.8 and 21.
    p.FillStar(c, r * 0.5f, r * 0.22f, 5, 0,
               Paint::Linear(c - glm::vec2(0, r * 0.5f), Hex("#FFF4C4"), c + glm::vec2(0, r * 0.5f),
                             Hex("#FFD255")));
    Gloss(p, c + glm::vec2(-r * 0.2f, -r * 0.45f), glm::vec2(r * 0.4f, r * 0.18f), 0.6f);
}

void Diamond(Painter& p, glm::vec2 c, float r) {
    // The colours are named initialisers, which C++ accepts only in the order the fields are
    // declared; keep that order when changing one.
    CutGem(p, c, r,
           {.shadow = WithAlpha(FA::Darker(kGem, 0.6f), 0.5f),
            .rim = FA::Darker(kGem, 0.35f),
            .top = FA::Lighter(kGem, 0.5f),
            .bottom = Hex("#3BB3E6"),
            .facet = WithAlpha(Hex("#2E9BD1"), 0.55f)});
}

void CashPile(Painter& p) {
    // Width scales both axes here, as in the other icon painters that read only the width, so the
    // canvas has to be square.
    const float w = static_cast<float>(p.width());
    GroundShadow(p, {w * 0.5f, w * 0.86f}, {w * 0.42f, w * 0.07f});
    // A paper note behind, then a stack and two loose coins.
    const glm::vec4 note = Hex("#8EDDA8");
    // The outline is made by painting a larger dark shape and then a smaller lit one over it. The
    // lower edge is left thicker, 0.03 against 0.02 of the width, which gives the note some
    // weight.
    p.FillRoundRect({w * 0.12f, w * 0.2f}, {w * 0.82f, w * 0.56f}, w * 0.06f,
                    FA::Darker(note, 0.4f));
    p.FillRoundRect({w * 0.14f, w * 0.22f}, {w * 0.80f, w * 0.53f}, w * 0.05f,
                    Paint::Linear({0, w * 0.2f}, FA::Lighter(note, 0.3f), {0, w * 0.55f}, note));
    p.FillCircle({w * 0.47f, w * 0.375f}, w * 0.09f, FA::Darker(note, 0.2f));
    // Goes from the lowest coin up, at 0.76, 0.67, 0.58 and 0.49 of the width, so each coin covers
    // the back of the one below. The dark ellipse 0.03 lower is the coin's visible edge.
    for (int i = 0; i < 4; ++i) {
        const float y = w * (0.76f - 0.09f * i);
        p.FillEllipse({w * 0.38f, y + w * 0.03f}, {w * 0.22f, w * 0.08f}, FA::Darker(kGold, 0.45f));
        p.FillEllipse({w * 0.38f, y}, {w * 0.22f, w * 0.08f},
                      Paint::Linear({0, y - w * 0.08f}, FA::Lighter(kGold, 0.4f),
                                    {0, y + w * 0.08f}, Hex("#F5A623")));
    }
    // Painted last, so the loose coin stands in front of the stack.
    Coin(p, {w * 0.7f, w * 0.66f}, w * 0.18f);
}

void Magnet(Painter& p) {
    const float w = static_cast<float>(p.width());
    const glm::vec2 c{w * 0.5f, w * 0.44f};
    // Here r is the radius to the middle of the bar and t the bar's thickness. The legs run from r
    // - t/2 to r + t/2, so they are exactly as wide as the arc they join.
    const float r = w * 0.28f, t = w * 0.15f;
    // The same shape twice: pass 0 is a translucent dark copy moved down by 0.04 of the width,
    // pass 1 the real colour on top. Any change to the shape belongs inside the loop, or the
    // shadow stops matching.
    for (int pass = 0; pass < 2; ++pass) {
        const glm::vec2 o = pass == 0 ? glm::vec2(0, w * 0.04f) : glm::vec2(0);
        const glm::vec4 col =
            pass == 0 ? WithAlpha(FA::Darker(Hex("#FF6F8F"), 0.6f), 0.5f) : Hex("#FF6F8F");
        p.Arc(c + o, r, t, 180, -180, col);
        p.FillRect(c + o + glm::vec2(-r - t * 0.5f, 0), c + o + glm::vec2(-r + t * 0.5f, w * 0.3f),
                   col);
        p.FillRect(c + o + glm::vec2(r - t * 0.5f, 0), c + o + glm::vec2(r + t * 0.5f, w * 0.3f),
                   col);
    }
    // The pale tips repaint the last 0.1 of the legs' 0.3 length. They come after the loop so that
    // the coloured pass can't cover them.
    p.FillRect(c + glm::vec2(-r - t * 0.5f, w * 0.2f), c + glm::vec2(-r + t * 0.5f, w * 0.3f),
               Hex("#EEF3F7"));
    p.FillRect(c + glm::vec2(r - t * 0.5f, w * 0.2f), c + glm::vec2(r + t * 0.5f, w * 0.3f),
               Hex("#EEF3F7"));
    Gloss(p, c + glm::vec2(-r * 0.5f, -r * 0.8f), glm::vec2(r * 0.4f, r * 0.12f), 0.6f);
    // Coins drawn in.
    Coin(p, {w * 0.5f, w * 0.84f}, w * 0.12f);
    p.FillStar({w * 0.2f, w * 0.82f}, w * 0.06f, w * 0.02f, 4, 0, kLemon);
    p.FillStar({w * 0.82f, w * 0.8f}, w * 0.05f, w * 0.018f, 4, 0, kLemon);
}

// The corners are written for a bolt one unit high around its centre, from -0.5 to 0.5, so s is
// the height in pixels and the width is 0.6 s. Points go round the outline in order.
void Bolt(Painter& p, glm::vec2 c, float s, const Paint& fill) {
    p.FillPolygon({c + glm::vec2(0.12f, -0.5f) * s, c + glm::vec2(-0.3f, 0.08f) * s,
                   c + glm::vec2(-0.02f, 0.08f) * s, c + glm::vec2(-0.14f, 0.5f) * s,
                   c + glm::vec2(0.3f, -0.1f) * s, c + glm::vec2(0.02f, -0.1f) * s},
                  fill);
}

void Energy(Painter& p) {
    const float w = static_cast<float>(p.width());
    const glm::vec2 c{w * 0.5f, w * 0.5f};
    // Three bolts lie on the glow: a shadow shifted down, an orange one at 0.84 of the width and a
    // lit one at 0.72. On a 256 canvas that is 215 and 184 pixels high, and the difference is the
    // visible rim.
    Glow(p, c, w * 0.46f, kLemon);
    Bolt(p, c + glm::vec2(0, w * 0.04f), w * 0.84f,
         WithAlpha(FA::Darker(Hex("#FFB020"), 0.6f), 0.55f));
    Bolt(p, c, w * 0.84f, Hex("#E8921A"));
    Bolt(p, c, w * 0.72f,
         Paint::Linear(c - glm::vec2(0, w * 0.4f), Hex("#FFF3B0"), c + glm::vec2(0, w * 0.4f),
                       Hex("#FFC12E")));
}

// --- tips ---------------------------------------------------------------------------------

void Bulb(Painter& p) {
    const float w = static_cast<float>(p.width());
    const glm::vec2 c{w * 0.5f, w * 0.42f};
    Glow(p, c, w * 0.42f, kLemon, 0.6f);
    // The dark disc has the same radius as the glass and sits 0.03 lower, so it shows as a
    // crescent underneath instead of a full outline.
    p.FillCircle(c + glm::vec2(0, w * 0.03f), w * 0.27f, FA::Darker(kLemon, 0.45f));
    p.FillCircle(c, w * 0.27f,
                 Paint::Linear(c - glm::vec2(0, w * 0.27f), Hex("#FFF7C2"),
                               c + glm::vec2(0, w * 0.27f), Hex("#FFCF3A")));
    // The glass reaches down to 0.69 of the width and the socket starts at 0.64, so the socket
    // overlaps it and hides the round bottom.
    p.FillRoundRect({w * 0.38f, w * 0.64f}, {w * 0.62f, w * 0.84f}, w * 0.05f, Hex("#9AA7B8"));
    p.Line({w * 0.38f, w * 0.71f}, {w * 0.62f, w * 0.71f}, w * 0.03f, Hex("#C9D2DD"));
    p.Line({w * 0.38f, w * 0.78f}, {w * 0.62f, w * 0.78f}, w * 0.03f, Hex("#C9D2DD"));
    // An exclamation mark in the glass.
    p.Line({w * 0.5f, w * 0.28f}, {w * 0.5f, w * 0.45f}, w * 0.07f, Hex("#E8921A"));
    p.FillCircle({w * 0.5f, w * 0.54f}, w * 0.04f, Hex("#E8921A"));
    Gloss(p, c + glm::vec2(-w * 0.1f, -w * 0.14f), {w * 0.08f, w * 0.05f}, 0.8f);
}

void Chest(Painter& p) {
    const float w = static_cast<float>(p.width());
    const glm::vec4 wood = Hex("#E59A5C"), band = kGold;
    GroundShadow(p, {w * 0.5f, w * 0.88f}, {w * 0.4f, w * 0.06f}, 0.22f);
    // Box first, then the lid from 0.2 to 0.48, which overlaps the box's top edge at 0.42. The
    // straps follow after both, so that they run unbroken across the seam.
    p.FillRoundRect({w * 0.1f, w * 0.42f}, {w * 0.9f, w * 0.86f}, w * 0.08f,
                    FA::Darker(wood, 0.45f));
    p.FillRoundRect({w * 0.13f, w * 0.45f}, {w * 0.87f, w * 0.83f}, w * 0.06f,
                    Paint::Linear({0, w * 0.45f}, FA::Lighter(wood, 0.2f), {0, w * 0.83f}, wood));
    // Lid.
    p.FillRoundRect({w * 0.08f, w * 0.2f}, {w * 0.92f, w * 0.48f}, w * 0.14f,
                    FA::Darker(wood, 0.45f));
    p.FillRoundRect({w * 0.11f, w * 0.23f}, {w * 0.89f, w * 0.45f}, w * 0.12f,
                    Paint::Linear({0, w * 0.23f}, FA::Lighter(wood, 0.35f), {0, w * 0.45f}, wood));
    // Each strap is a dark bar with a narrower gold one on it, leaving an edge of 0.015 of the
    // width, about 2 pixels at 128.
    for (float x : {0.28f, 0.72f}) {
        p.FillRect({w * (x - 0.05f), w * 0.21f}, {w * (x + 0.05f), w * 0.84f},
                   FA::Darker(band, 0.25f));
        p.FillRect({w * (x - 0.035f), w * 0.21f}, {w * (x + 0.035f), w * 0.84f}, band);
    }
    // The lock spans 0.40 to 0.58 and so sits across the lid's lower edge; it must come after lid
    // and straps.
    p.FillRoundRect({w * 0.42f, w * 0.4f}, {w * 0.58f, w * 0.58f}, w * 0.04f,
                    FA::Darker(band, 0.35f));
    p.FillRoundRect({w * 0.44f, w * 0.42f}, {w * 0.56f, w * 0.56f}, w * 0.03f, band);
    p.FillCircle({w * 0.5f, w * 0.48f}, w * 0.025f, FA::Darker(band, 0.6f));
    Gloss(p, {w * 0.4f, w * 0.28f}, {w * 0.22f, w * 0.04f}, 0.55f);
}

void GoldLollipop(Painter& p) {
    const float w = static_cast<float>(p.width());
    const glm::vec2 c{w * 0.5f, w * 0.4f};
    const float r = w * 0.32f;
    Glow(p, c, w * 0.46f, kLemon, 0.55f);
    // The stick starts at 0.6 of the width, inside the disc that ends at 0.72. Painting the disc
    // afterwards hides the stick's upper end.
    p.Line({w * 0.5f, w * 0.6f}, {w * 0.5f, w * 0.95f}, w * 0.09f, FA::Darker(kCream, 0.3f));
    p.Line({w * 0.5f, w * 0.6f}, {w * 0.5f, w * 0.94f}, w * 0.06f, kWhite);
    p.FillCircle(c, r + w * 0.03f, FA::Darker(kGold, 0.5f));
    p.FillCircle(
        c, r,
        Paint::Linear(c - glm::vec2(0, r), Hex("#FFF0A8"), c + glm::vec2(0, r), Hex("#F2A91C")));
    // Two full turns in 101 points, while the radius grows evenly from 0.1 r to 0.9 r. At 128
    // pixels r is 41: the line starts 4 pixels from the centre, is at 20 after one turn and ends
    // at 37. Its stroke is 6.4 wide, so the outer edge reaches about 40 and stays on the disc.
    std::vector<glm::vec2> spiral;
    for (int i = 0; i <= 100; ++i) {
        const float t = i / 100.0f, a = t * 4.0f * kPi;
        spiral.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * (r * 0.1f + r * 0.8f * t));
    }
    p.StrokePolyline(spiral, w * 0.05f, WithAlpha(Hex("#FFFBE0"), 0.95f));
    p.FillStar({w * 0.8f, w * 0.16f}, w * 0.09f, w * 0.03f, 4, 0, kWhite);
    Gloss(p, c + glm::vec2(-r * 0.3f, -r * 0.5f), {r * 0.4f, r * 0.18f}, 0.6f);
}

void News(Painter& p) {
    const float w = static_cast<float>(p.width());
    p.FillRoundRect({w * 0.12f, w * 0.2f}, {w * 0.9f, w * 0.86f}, w * 0.06f,
                    WithAlpha(FA::Darker(kSky, 0.5f), 0.5f));
    p.FillRoundRect({w * 0.1f, w * 0.16f}, {w * 0.88f, w * 0.82f}, w * 0.06f, kWhite);
    p.StrokeRoundRect({w * 0.1f, w * 0.16f}, {w * 0.88f, w * 0.82f}, w * 0.06f, w * 0.025f,
                      Hex("#7FA7C9"));
    p.FillRoundRect({w * 0.18f, w * 0.24f}, {w * 0.8f, w * 0.36f}, w * 0.03f, Hex("#FF8FB0"));
    p.FillRoundRect({w * 0.18f, w * 0.42f}, {w * 0.46f, w * 0.62f}, w * 0.03f, kSky);
    // Three short lines at 0.45, 0.53 and 0.61 stand beside the picture, which covers 0.42 to
    // 0.62; the long line below then runs under both.
    for (int i = 0; i < 3; ++i)
        p.Line({w * 0.53f, w * (0.45f + 0.08f * i)}, {w * 0.8f, w * (0.45f + 0.08f * i)},
               w * 0.035f, Hex("#B8C7D6"));
    p.Line({w * 0.18f, w * 0.71f}, {w * 0.8f, w * 0.71f}, w * 0.035f, Hex("#B8C7D6"));
}

// --- managers and farm buildings ---------------------------------------------------------

struct Face {
    // Colours of the badge, the skin and the hair. The tie is a darker bg, and style 2 uses hair
    // as the colour of the cap.
    glm::vec4 bg, skin, hair;
    // Not checked anywhere: a value outside the list paints a bald head.
    int style;  // 0 short hair, 1 bun, 2 cap, 3 curls, 4 chef hat
};

// Badge paints the disc and fills in c and r, which hold nothing before that call. The features
// are then placed around h in fractions of r. Order matters: bun and curls come before the head so
// that it covers their inner part, hair and hats after it.
void PaintFace(Painter& p, const Face& f) {
    glm::vec2 c;
    float r;
    FA::Badge(p, f.bg, c, r);
    const glm::vec2 h = c + glm::vec2(0, r * 0.05f);
    // Shirt and tie.
    p.FillEllipse(h + glm::vec2(0, r * 0.86f), {r * 0.62f, r * 0.34f}, kWhite);
    p.FillPolygon({h + glm::vec2(-r * 0.08f, r * 0.56f), h + glm::vec2(r * 0.08f, r * 0.56f),
                   h + glm::vec2(0, r * 0.9f)},
                  FA::Darker(f.bg, 0.3f));
    // Hair behind the head.
    if (f.style == 1) p.FillCircle(h + glm::vec2(0, -r * 0.52f), r * 0.2f, f.hair);
    if (f.style == 3)
        for (int i = 0; i < 7; ++i) {
            // Seven curls in a half circle from 180 to 360 degrees, 30 apart. y grows downwards,
            // so 270 degrees is straight up and curl 3 sits on top of the head.
            const float a = kPi + kPi * i / 6.0f;
            p.FillCircle(
                h + glm::vec2(std::cos(a), std::sin(a)) * r * 0.38f + glm::vec2(0, -r * 0.02f),
                r * 0.15f, f.hair);
        }
    // The dark disc is 0.03 r larger than the skin disc over it, which leaves a thin outline
    // around the face.
    p.FillCircle(h, r * 0.4f, FA::Darker(f.skin, 0.25f));
    p.FillCircle(h, r * 0.37f, f.skin);
    // Hair on top.
    if (f.style == 0 || f.style == 1) p.Arc(h, r * 0.3f, r * 0.16f, 195, 150, f.hair);
    if (f.style == 2) {
        // The dome covers the top of the head. The peak runs out to 0.55 r on the right, past the
        // head's radius of 0.4 r, so the cap seems to be turned to that side.
        p.FillEllipse(h + glm::vec2(0, -r * 0.24f), {r * 0.4f, r * 0.2f}, f.hair);
        p.FillRoundRect(h + glm::vec2(-r * 0.05f, -r * 0.26f), h + glm::vec2(r * 0.55f, -r * 0.14f),
                        r * 0.06f, FA::Darker(f.hair, 0.2f));
    }
    if (f.style == 4) {
        // A band with three puffs at -0.2, 0 and 0.2 r. The puffs have a radius of 0.16 r, so they
        // overlap each other and merge with the band into one white shape.
        p.FillRoundRect(h + glm::vec2(-r * 0.32f, -r * 0.52f), h + glm::vec2(r * 0.32f, -r * 0.22f),
                        r * 0.06f, kWhite);
        for (int i = -1; i <= 1; ++i)
            p.FillCircle(h + glm::vec2(r * 0.2f * i, -r * 0.56f), r * 0.16f, kWhite);
    }
    // Eyes, cheeks, smile.
    p.FillCircle(h + glm::vec2(-r * 0.14f, -r * 0.02f), r * 0.05f, kChocolate);
    p.FillCircle(h + glm::vec2(r * 0.14f, -r * 0.02f), r * 0.05f, kChocolate);
    p.FillCircle(h + glm::vec2(-r * 0.24f, r * 0.12f), r * 0.06f, WithAlpha(Hex("#FF8FA8"), 0.6f));
    p.FillCircle(h + glm::vec2(r * 0.24f, r * 0.12f), r * 0.06f, WithAlpha(Hex("#FF8FA8"), 0.6f));
    // Sweeps 140 degrees from 20, through 90, which points down on this canvas; that makes a
    // smile. Mirrored angles would turn it into a frown.
    p.Arc(h + glm::vec2(0, r * 0.08f), r * 0.12f, r * 0.04f, 20, 140, kChocolate);
}

// The roof shape is kind modulo 4, so the ten buildings repeat the four shapes: 0, 4 and 8 get the
// gable, 1, 5 and 9 the dome, 2 and 6 the saw-tooth, 3 and 7 the striped roof. Colours alone tell
// buildings of one shape apart.
void PaintBuilding(Painter& p, const glm::vec4& wall, const glm::vec4& roof, int kind) {
    const float w = static_cast<float>(p.width());
    GroundShadow(p, {w * 0.5f, w * 0.88f}, {w * 0.42f, w * 0.06f}, 0.22f);
    const glm::vec4 edge = FA::Darker(wall, 0.5f);
    // Walls.
    p.FillRoundRect({w * 0.14f, w * 0.42f}, {w * 0.86f, w * 0.86f}, w * 0.05f, edge);
    // Inset by 0.03 at the top and sides and 0.02 at the bottom; the dark shape beneath shows
    // there as the outline.
    p.FillRoundRect({w * 0.17f, w * 0.45f}, {w * 0.83f, w * 0.84f}, w * 0.04f,
                    Paint::Linear({0, w * 0.45f}, FA::Lighter(wall, 0.3f), {0, w * 0.84f}, wall));
    // Roofs of four shapes.
    const glm::vec4 re = FA::Darker(roof, 0.45f);
    switch (kind % 4) {
        case 0:
            p.FillPolygon({{w * 0.06f, w * 0.46f}, {w * 0.5f, w * 0.12f}, {w * 0.94f, w * 0.46f}},
                          re);
            p.FillPolygon({{w * 0.12f, w * 0.43f}, {w * 0.5f, w * 0.17f}, {w * 0.88f, w * 0.43f}},
                          roof);
            break;
        case 1:
            p.FillEllipse({w * 0.5f, w * 0.44f}, {w * 0.42f, w * 0.3f}, re);
            p.FillEllipse({w * 0.5f, w * 0.44f}, {w * 0.38f, w * 0.26f}, roof);
            p.FillRect({w * 0.1f, w * 0.44f}, {w * 0.9f, w * 0.5f}, re);
            break;
        case 2:
            for (int i = 0; i < 2; ++i) {
                // Two teeth of 0.38 width side by side: the first from 0.12 to 0.50, the second
                // from 0.50 to 0.88. Each is highest at its right end.
                const float x0 = w * (0.12f + 0.38f * i);
                p.FillPolygon(
                    {{x0, w * 0.46f}, {x0 + w * 0.38f, w * 0.46f}, {x0 + w * 0.38f, w * 0.2f}}, re);
                p.FillPolygon({{x0 + w * 0.04f, w * 0.43f},
                               {x0 + w * 0.35f, w * 0.43f},
                               {x0 + w * 0.35f, w * 0.25f}},
                              roof);
            }
            break;
        default:
            p.FillRoundRect({w * 0.1f, w * 0.3f}, {w * 0.9f, w * 0.47f}, w * 0.05f, re);
            // Five stripes at a pitch of 0.152 and a width of 0.14, from 0.12 to about 0.87. The
            // remaining 0.012 between them lets the dark backing through as thin lines. Even
            // stripes take the roof colour, so it is on both ends.
            for (int i = 0; i < 5; ++i)
                p.FillRoundRect({w * (0.12f + 0.152f * i), w * 0.32f},
                                {w * (0.26f + 0.152f * i), w * 0.45f}, w * 0.03f,
                                i % 2 ? kWhite : roof);
            // The chimney ends at 0.32, a little below the roof's top edge at 0.30, so the two
            // dark shapes join without a gap.
            p.FillRoundRect({w * 0.64f, w * 0.12f}, {w * 0.76f, w * 0.32f}, w * 0.02f, re);
            break;
    }
    // Door and windows.
    p.FillRoundRect({w * 0.42f, w * 0.62f}, {w * 0.58f, w * 0.84f}, w * 0.08f,
                    FA::Darker(wall, 0.6f));
    // Windows and door come after the switch, so no roof shape can cover them.
    p.FillCircle({w * 0.29f, w * 0.58f}, w * 0.06f, edge);
    p.FillCircle({w * 0.29f, w * 0.58f}, w * 0.045f, Hex("#DDF0FD"));
    p.FillCircle({w * 0.71f, w * 0.58f}, w * 0.06f, edge);
    p.FillCircle({w * 0.71f, w * 0.58f}, w * 0.045f, Hex("#DDF0FD"));
}

// --- main screen buttons ------------------------------------------------------------------

// A round candy button with a white glyph drawn by `glyph` (centre, radius, colour).
template <typename Glyph>
void RoundButton(Painter& p, const glm::vec4& colour, Glyph&& glyph) {
    // Badge has to run first because it supplies c and r. Shadowed then hands the lambda an offset
    // and a colour; moving the glyph's centre by that offset is enough to move the whole glyph,
    // since glyphs place everything relative to c.
    glm::vec2 c;
    float r;
    FA::Badge(p, colour, c, r);
    Shadowed(colour, r * 0.07f,
             [&](glm::vec2 o, const glm::vec4& col, bool) { glyph(c + o, r, col); });
}

// Like the other glyphs it paints a plain outline in the colour it is given, so that the same
// function can serve for the shadow and for the white shape.
void ShopGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col) {
    // A shopping bag with handles and a candy on it.
    p.Arc(c + glm::vec2(0, -r * 0.2f), r * 0.2f, r * 0.08f, 180, 180, col);
    p.FillRoundRect(c + glm::vec2(-r * 0.42f, -r * 0.2f), c + glm::vec2(r * 0.42f, r * 0.5f),
                    r * 0.1f, col);
    // Near-white red and green are the sign for the white pass; the heart is left out of a darker
    // pass, where it would spoil the shadow. Other glyphs use the same test. Blue isn't looked at,
    // and a glyph colour with red or green at 0.99 or less would lose the detail.
    if (col.r > 0.99f && col.g > 0.99f)
        p.FillHeart(c + glm::vec2(0, r * 0.16f), r * 0.36f, kPinkInk);
}

void TaskGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col) {
    p.FillRoundRect(c + glm::vec2(-r * 0.38f, -r * 0.46f), c + glm::vec2(r * 0.38f, r * 0.52f),
                    r * 0.1f, col);
    // The clip overlaps the board's top edge, from -0.56 to -0.38 r against the board's -0.46, so
    // both read as one outline.
    p.FillRoundRect(c + glm::vec2(-r * 0.16f, -r * 0.56f), c + glm::vec2(r * 0.16f, -r * 0.38f),
                    r * 0.06f, col);
    if (col.r > 0.99f && col.g > 0.99f) {
        const glm::vec4 ink = Hex("#8F76C6");
        // Three rows at -0.2, 0.04 and 0.28 r, each with a three-point tick on the left and a line
        // on the right. y is relative to c, so the rows move with the glyph.
        for (int i = 0; i < 3; ++i) {
            const float y = -r * 0.2f + r * 0.24f * i;
            p.StrokePolyline(
                {c + glm::vec2(-r * 0.26f, y), c + glm::vec2(-r * 0.18f, y + r * 0.07f),
                 c + glm::vec2(-r * 0.06f, y - r * 0.07f)},
                r * 0.05f, Hex("#3FAE86"));
            p.Line(c + glm::vec2(r * 0.02f, y), c + glm::vec2(r * 0.26f, y), r * 0.06f, ink);
        }
    }
}

void FlaskGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col) {
    // Neck, cone, base and lip share one colour and overlap slightly, for example the neck down to
    // -0.1 r and the cone from -0.14 r. Without the overlap fine seams could show between them.
    p.FillRect(c + glm::vec2(-r * 0.12f, -r * 0.52f), c + glm::vec2(r * 0.12f, -r * 0.1f), col);
    p.FillPolygon({c + glm::vec2(-r * 0.12f, -r * 0.14f), c + glm::vec2(r * 0.12f, -r * 0.14f),
                   c + glm::vec2(r * 0.46f, r * 0.4f), c + glm::vec2(-r * 0.46f, r * 0.4f)},
                  col);
    p.FillRoundRect(c + glm::vec2(-r * 0.46f, r * 0.3f), c + glm::vec2(r * 0.46f, r * 0.52f),
                    r * 0.1f, col);
    p.FillRoundRect(c + glm::vec2(-r * 0.2f, -r * 0.6f), c + glm::vec2(r * 0.2f, -r * 0.48f),
                    r * 0.05f, col);
    if (col.r > 0.99f && col.g > 0.99f) {
        // The liquid follows the cone's slope: at 0.16 r the glass is about 0.31 r wide to each
        // side and the liquid 0.30, so it just fits. Changing the cone means adjusting these
        // corners too.
        p.FillPolygon({c + glm::vec2(-r * 0.3f, r * 0.16f), c + glm::vec2(r * 0.3f, r * 0.16f),
                       c + glm::vec2(r * 0.4f, r * 0.44f), c + glm::vec2(-r * 0.4f, r * 0.44f)},
                      Hex("#FF8FB0"));
        p.FillCircle(c + glm::vec2(-r * 0.08f, r * 0.28f), r * 0.05f, kWhite);
        p.FillCircle(c + glm::vec2(r * 0.14f, r * 0.22f), r * 0.035f, kWhite);
    }
}

void TrophyGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col) {
    p.Ring(c + glm::vec2(-r * 0.36f, -r * 0.2f), r * 0.16f, r * 0.08f, col);
    p.Ring(c + glm::vec2(r * 0.36f, -r * 0.2f), r * 0.16f, r * 0.08f, col);
    // The ellipse makes the cup's round bottom, and the rectangle over its upper half squares off
    // the sides. The stem starts at 0.1 r, just inside the bowl, which ends at 0.12 r.
    p.FillEllipse(c + glm::vec2(0, -r * 0.22f), {r * 0.34f, r * 0.34f}, col);
    p.FillRect(c + glm::vec2(-r * 0.34f, -r * 0.5f), c + glm::vec2(r * 0.34f, -r * 0.22f), col);
    p.FillRect(c + glm::vec2(-r * 0.08f, r * 0.1f), c + glm::vec2(r * 0.08f, r * 0.34f), col);
    p.FillRoundRect(c + glm::vec2(-r * 0.3f, r * 0.32f), c + glm::vec2(r * 0.3f, r * 0.5f),
                    r * 0.06f, col);
    if (col.r > 0.99f && col.g > 0.99f)
        p.FillStar(c + glm::vec2(0, -r * 0.24f), r * 0.17f, r * 0.07f, 5, 0, kGold);
}

void WheelGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col) {
    // Decides once whether this is the white pass; on a darker pass the wheel is a plain disc.
    const bool face = col.r > 0.99f && col.g > 0.99f;
    p.FillCircle(c, r * 0.58f, col);
    if (face) {
        const glm::vec4 seg[] = {Hex("#FF8FB0"), Hex("#FFD970"), Hex("#7FD6B2"), Hex("#7FBDEB")};
        // Eight wedges of 45 degrees take four colours in turn, so opposite wedges match and
        // neighbours never do, even where the last meets the first.
        for (int i = 0; i < 8; ++i) {
            const float a0 = i * kPi / 4, a1 = (i + 1) * kPi / 4;
            std::vector<glm::vec2> wedge{c};
            // A wedge is the centre plus seven points on its arc, 7.5 degrees apart, close enough
            // to look round. Its radius of 0.5 r leaves 0.08 r of the white disc as a rim.
            for (int k = 0; k <= 6; ++k) {
                const float a = a0 + (a1 - a0) * k / 6.0f;
                wedge.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r * 0.5f);
            }
            p.FillPolygon(wedge, seg[i % 4]);
        }
        p.FillCircle(c, r * 0.12f, kWhite);
        // The pointer hangs from -0.62 r to -0.4 r, over the rim and into the wedges, so it must
        // be painted after them.
        p.FillPolygon({c + glm::vec2(-r * 0.12f, -r * 0.62f), c + glm::vec2(r * 0.12f, -r * 0.62f),
                       c + glm::vec2(0, -r * 0.4f)},
                      Hex("#E8506A"));
    }
}

void BoostGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col) {
    // A rocket going up.
    p.FillEllipse(c + glm::vec2(0, -r * 0.08f), {r * 0.2f, r * 0.46f}, col);
    // The two fins are mirror images in x; change both together. Their inner corners lie under the
    // hull, so no gap opens at the sides.
    p.FillPolygon({c + glm::vec2(-r * 0.18f, r * 0.1f), c + glm::vec2(-r * 0.38f, r * 0.38f),
                   c + glm::vec2(-r * 0.14f, r * 0.3f)},
                  col);
    p.FillPolygon({c + glm::vec2(r * 0.18f, r * 0.1f), c + glm::vec2(r * 0.38f, r * 0.38f),
                   c + glm::vec2(r * 0.14f, r * 0.3f)},
                  col);
    if (col.r > 0.99f && col.g > 0.99f) {
        p.FillCircle(c + glm::vec2(0, -r * 0.16f), r * 0.09f, Hex("#7FBDEB"));
        // The flame starts at 0.36 r, just inside the hull's lower end at 0.38 r, and so touches
        // it.
        p.FillPolygon({c + glm::vec2(-r * 0.1f, r * 0.36f), c + glm::vec2(r * 0.1f, r * 0.36f),
                       c + glm::vec2(0, r * 0.62f)},
                      Hex("#FFB020"));
    }
}

void FarmGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col) {
    p.FillPolygon({c + glm::vec2(-r * 0.5f, -r * 0.04f), c + glm::vec2(0, -r * 0.5f),
                   c + glm::vec2(r * 0.5f, -r * 0.04f)},
                  col);
    // The wall begins 0.02 r above the roof's lower edge to close the joint, and is narrower than
    // the roof, which leaves the eaves.
    p.FillRect(c + glm::vec2(-r * 0.4f, -r * 0.06f), c + glm::vec2(r * 0.4f, r * 0.46f), col);
    if (col.r > 0.99f && col.g > 0.99f) {
        p.FillRect(c + glm::vec2(-r * 0.16f, r * 0.12f), c + glm::vec2(r * 0.16f, r * 0.46f),
                   Hex("#E8725C"));
        // Two diagonals from corner to corner of the door make its crossed boards.
        p.Line(c + glm::vec2(-r * 0.16f, r * 0.12f), c + glm::vec2(r * 0.16f, r * 0.46f), r * 0.05f,
               kWhite);
        p.Line(c + glm::vec2(r * 0.16f, r * 0.12f), c + glm::vec2(-r * 0.16f, r * 0.46f), r * 0.05f,
               kWhite);
        p.FillCircle(c + glm::vec2(0, -r * 0.16f), r * 0.08f, Hex("#E8725C"));
    }
}

void CeoGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col) {
    p.FillCircle(c + glm::vec2(0, -r * 0.18f), r * 0.24f, col);
    p.FillEllipse(c + glm::vec2(0, r * 0.4f), {r * 0.44f, r * 0.26f}, col);
    if (col.r > 0.99f && col.g > 0.99f) {
        // Tie and hair are details of the white pass; without them the shape is a plain head and
        // shoulders, which is what the shadow needs.
        p.FillPolygon({c + glm::vec2(-r * 0.07f, r * 0.16f), c + glm::vec2(r * 0.07f, r * 0.16f),
                       c + glm::vec2(0, r * 0.46f)},
                      Hex("#E8506A"));
        p.FillEllipse(c + glm::vec2(0, -r * 0.34f), {r * 0.24f, r * 0.1f}, Hex("#7B4B3A"));
    }
}

void PortalGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col) {
    const bool face = col.r > 0.99f && col.g > 0.99f;
    std::vector<glm::vec2> spiral;
    // 91 points over 1.6 turns, with the radius growing from 0.06 r to 0.52 r. Halfway, at i = 45,
    // the line is at 0.29 r after 0.8 of a turn.
    for (int i = 0; i <= 90; ++i) {
        const float t = i / 90.0f, a = t * 3.2f * kPi;
        spiral.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * (r * 0.06f + r * 0.46f * t));
    }
    // Both arms are wrapped in Paint because the conditional operator needs one common type. The
    // gradient runs diagonally, from the upper left to the lower right.
    p.StrokePolyline(spiral, r * 0.12f,
                     face ? Paint(Paint::Linear(c - glm::vec2(r), Hex("#FFFFFF"), c + glm::vec2(r),
                                                Hex("#FFE3F0")))
                          : Paint(col));
    if (face) {
        p.FillStar(c + glm::vec2(r * 0.46f, -r * 0.46f), r * 0.14f, r * 0.05f, 4, 0, kLemon);
        p.FillStar(c + glm::vec2(-r * 0.5f, r * 0.4f), r * 0.1f, r * 0.035f, 4, 0, kLemon);
    }
}

void ArrowGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col, bool right) {
    // Mirrors the x values: the tip is at +0.2 r for right and -0.2 r for left, the ends at 0.14 r
    // on the other side. The extra parameter keeps this glyph from fitting the `round` helper in
    // Register, so its two buttons are added by hand.
    const float s = right ? 1.0f : -1.0f;
    p.StrokePolyline({c + glm::vec2(-s * r * 0.14f, -r * 0.34f), c + glm::vec2(s * r * 0.2f, 0),
                      c + glm::vec2(-s * r * 0.14f, r * 0.34f)},
                     r * 0.2f, col);
}

void GearGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col) {
    // Eight teeth, 45 degrees apart. They start inside the disc, which has a radius of 0.38 r, and
    // stick out of it to 0.5 r.
    for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4;
        const glm::vec2 d(std::cos(a), std::sin(a));
        p.Line(c + d * r * 0.2f, c + d * r * 0.5f, r * 0.2f, col);
    }
    p.FillCircle(c, r * 0.38f, col);
    // Not a real hole but a dot in the colour that Register gives the icon_gear button. If one
    // changes, the other has to follow, or the hole becomes a visible spot.
    p.FillCircle(c, r * 0.15f, Hex("#9AA7C8"));
}

void CollectButton(Painter& p) {
    // A big lemon button with a coin-drop tray: the most important control on the screen.
    glm::vec2 c;
    float r;
    FA::Badge(p, Hex("#FFC94A"), c, r);
    p.Ring(c, r * 0.86f, r * 0.05f, WithAlpha(kWhite, 0.6f));
    // The coin spans -0.54 r to 0.06 r, so it fills the upper part of the button and leaves the
    // lower part free.
    Coin(p, c + glm::vec2(0, -r * 0.24f), r * 0.3f);
    // The step of 2 skips 0 and gives a sparkle on the left and one on the right of the coin.
    for (int i = -1; i <= 1; i += 2)
        p.FillStar(c + glm::vec2(i * r * 0.46f, -r * 0.4f), r * 0.09f, r * 0.03f, 4, 0, kWhite);
}

// --- bars, pills and small pieces --------------------------------------------------------

void TopBar(Painter& p) {
    // On the 64-pixel canvas the bar itself ends at 48, with a light line on its last 6 pixels;
    // the remaining 16 are a shadow fading to nothing. Line and shadow take the lowest 22 pixels,
    // less than the 24 in the border Register passes.
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.FillRect({0, 0}, {w, h - 16},
               Paint::Linear({0, 0}, Hex("#FFC7D6"), {0, h - 16}, Hex("#FFB3C7")));
    p.FillRect({0, h - 22}, {w, h - 16}, WithAlpha(kWhite, 0.5f));
    p.FillRect({0, h - 16}, {w, h},
               Paint::Linear({0, h - 16}, WithAlpha(kChocolate, 0.22f), {0, h},
                             WithAlpha(kChocolate, 0.0f)));
}

void BottomBar(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    // The shadow is shifted up by 4, as this bar lies at the bottom and its edge faces the scene
    // above.
    p.DropShadow({8, 14}, {w - 8, h}, 60, 10, {0, -4}, WithAlpha(kChocolate, 0.3f));
    p.FillRoundRect({8, 16}, {w - 8, h}, 60, Hex("#EBC3A1"));
    // Inset by 6 with a radius smaller by 6, so the rim keeps the same thickness around the
    // corners.
    p.FillRoundRect({14, 22}, {w - 14, h}, 54,
                    Paint::Linear({0, 22}, Hex("#FFFDF8"), {0, h}, Hex("#FFEBD3")));
    p.FillRoundRect({40, 30}, {w - 40, 44}, 7, WithAlpha(kWhite, 0.8f));
}

void Pill(Painter& p, const glm::vec4& fill, const glm::vec4& edge) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    // Nearly half the height, which makes the ends round. For a pill 96 high it is 42; with the
    // margin of 4 the curve ends at x = 46, the same as the slice border these sprites get, so
    // stretching leaves the ends alone.
    const float rr = (h - 12) * 0.5f;
    p.DropShadow({6, 8}, {w - 6, h - 2}, rr, 4, {0, 2}, WithAlpha(kChocolate, 0.28f));
    p.FillRoundRect({4, 4}, {w - 4, h - 6}, rr, edge);
    // The edge colour lies under the whole pill, not just around it, so a fill with some
    // transparency is tinted by it.
    p.FillRoundRect({8, 8}, {w - 8, h - 10}, rr - 4, fill);
    // The gloss takes 0.3 of the inner height, and its radius is half of that, so its ends are
    // round as well. At 96 high it is 22.8 tall with a radius of 11.4.
    p.FillRoundRect({20, 12}, {w - 20, 12 + (h - 20) * 0.3f}, (h - 20) * 0.15f,
                    WithAlpha(kWhite, 0.35f));
}

void Plus(Painter& p) {
    glm::vec2 c;
    float r;
    FA::Badge(p, Hex("#6FD39F"), c, r);
    // Both bars of the plus add the offset o to their ends; a bar without it would stay put while
    // the other casts its shadow.
    Shadowed(Hex("#6FD39F"), r * 0.08f, [&](glm::vec2 o, const glm::vec4& col, bool) {
        p.Line(c + o + glm::vec2(-r * 0.45f, 0), c + o + glm::vec2(r * 0.45f, 0), r * 0.26f, col);
        p.Line(c + o + glm::vec2(0, -r * 0.45f), c + o + glm::vec2(0, r * 0.45f), r * 0.26f, col);
    });
}

void RedBadge(Painter& p) {
    const float w = static_cast<float>(p.width());
    // Slightly above the middle to leave room for the shadow. At 72 pixels the shadow's lower edge
    // is 34.6 + 31.7 + 3 = 69.2, still on the canvas.
    const glm::vec2 c{w * 0.5f, w * 0.48f};
    p.FillCircle(c + glm::vec2(0, 3), w * 0.44f, WithAlpha(kChocolate, 0.3f));
    p.FillCircle(c, w * 0.44f, kWhite);
    // Smaller than the white disc by 0.07 of the width, which leaves a white ring of about 5
    // pixels.
    p.FillCircle(c, w * 0.37f,
                 Paint::Linear(c - glm::vec2(0, w * 0.37f), Hex("#FF8A8A"),
                               c + glm::vec2(0, w * 0.37f), Hex("#F0465E")));
    Gloss(p, c + glm::vec2(0, -w * 0.2f), {w * 0.2f, w * 0.08f}, 0.5f);
}

void FlyGlow(Painter& p) {
    const float w = static_cast<float>(p.width());
    const glm::vec2 c{w * 0.5f, w * 0.5f};
    Glow(p, c, w * 0.5f, Hex("#FFF3B0"), 0.85f);
    // Twelve rays, 30 degrees apart. d points along the ray and n across it, so each ray is a
    // four-cornered shape that widens from 0.03 to 0.07 of the width on either side and fades out
    // at its far end.
    for (int i = 0; i < 12; ++i) {
        const float a = i * kPi / 6;
        const glm::vec2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
        p.FillPolygon(
            {c + n * w * 0.03f, c + d * w * 0.48f + n * w * 0.07f,
             c + d * w * 0.48f - n * w * 0.07f, c - n * w * 0.03f},
            Paint::Linear(c, WithAlpha(kWhite, 0.5f), c + d * w * 0.48f, WithAlpha(kWhite, 0.0f)));
    }
}

void AdScreen(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    // Two gradients because the backdrop has three colours. Both use the same colour at half
    // height; if they differ there, a line shows across the screen.
    p.FillRect({0, 0}, {w, h * 0.5f},
               Paint::Linear({0, 0}, Hex("#3B2C5E"), {0, h * 0.5f}, Hex("#5B3F7E")));
    p.FillRect({0, h * 0.5f}, {w, h},
               Paint::Linear({0, h * 0.5f}, Hex("#5B3F7E"), {0, h}, Hex("#8C4F84")));
}

void RateHeart(Painter& p) {
    const float w = static_cast<float>(p.width());
    // Shadow, rim and face are the same heart. The shadow is 0.05 lower, and the face is drawn at
    // 0.8 instead of 0.9, which leaves the rim.
    p.FillHeart({w * 0.5f, w * 0.55f}, w * 0.9f, WithAlpha(FA::Darker(kPink, 0.6f), 0.4f));
    p.FillHeart({w * 0.5f, w * 0.5f}, w * 0.9f, FA::Darker(kPink, 0.4f));
    p.FillHeart(
        {w * 0.5f, w * 0.5f}, w * 0.8f,
        Paint::Linear({0, w * 0.1f}, FA::Lighter(kPink, 0.3f), {0, w * 0.9f}, Hex("#FF6F96")));
    p.FillStar({w * 0.5f, w * 0.46f}, w * 0.2f, w * 0.08f, 5, 0, kWhite);
    Gloss(p, {w * 0.32f, w * 0.3f}, {w * 0.12f, w * 0.06f}, 0.7f);
}
}  // namespace

// Prepares the shared framework art first and then adds this screen's sprites. The size given here
// is the canvas the painter sees through width() and height(), so painters that read only the
// width need two equal numbers.
void MainSprites::Register() {
    FA::Register();
    // Centred 2 pixels above the middle: a radius of 42 then reaches from 4 to 88 and leaves 8
    // pixels below.
    FA::Add("coin_02", 96, 96, [](Painter& p) { Coin(p, {48, 46}, 42); });
    FA::Add("diamond_11", 96, 96, [](Painter& p) { Diamond(p, {48, 46}, 42); });
    FA::Add("coin_34", 256, 256, CashPile);
    FA::Add("Bonus_5B", 256, 256, Magnet);
    FA::Add("energy", 256, 256, Energy);
    FA::Add("ads06", 96, 96, [](Painter& p) { AdMark(p, true); });
    FA::Add("tip!03", 128, 128, Bulb);
    FA::Add("chest_16", 128, 128, Chest);
    FA::Add("upgradeGoldLollipop@2x", 128, 128, GoldLollipop);
    FA::Add("iconNews", 128, 128, News);

    // Entry i belongs to "ceo_" plus i + 1. Each row gives badge, skin and hair colour and the
    // style number that PaintFace reads.
    const Face faces[10] = {
        {Hex("#FFB3C7"), Hex("#FFD9B8"), Hex("#7B4B3A"), 1},
        {Hex("#FFD970"), Hex("#F2C39A"), Hex("#C2703D"), 2},
        {Hex("#A8E6CF"), Hex("#FFE0C4"), Hex("#E86A8E"), 3},
        {Hex("#9AD0F5"), Hex("#E8B48C"), Hex("#F2A91C"), 2},
        {Hex("#C3B1E1"), Hex("#FFD9B8"), Hex("#3FAE86"), 0},
        {Hex("#FFC08A"), Hex("#F2C39A"), Hex("#8C5A3C"), 4},
        {Hex("#FFB3C7"), Hex("#D9A07A"), Hex("#5B3F7E"), 3},
        {Hex("#B8E0A0"), Hex("#FFE0C4"), Hex("#3B2C2C"), 0},
        {Hex("#F5C6E8"), Hex("#E8B48C"), Hex("#9A5A3A"), 1},
        {Hex("#C9E7F7"), Hex("#FFD9B8"), Hex("#EDEDED"), 4},
    };
    // Walls and roofs are matched by index with each other and with the loop below, which runs to
    // 10; adding a building means extending these tables, the faces and the loop together.
    const glm::vec4 walls[10] = {kPink,          kLemon,        kMint,          kSky,
                                 kLavender,      kPeach,        Hex("#F5C6E8"), Hex("#B8E0A0"),
                                 Hex("#E8C39E"), Hex("#C9E7F7")};
    const glm::vec4 roofs[10] = {Hex("#E86A8E"), Hex("#C2703D"), Hex("#3FAE86"), Hex("#4E8FC7"),
                                 Hex("#8F76C6"), Hex("#E8725C"), Hex("#B04F8E"), Hex("#5E9E4A"),
                                 Hex("#8C5A3C"), Hex("#6F9FC8")};
    for (int i = 0; i < 10; ++i) {
        char ceo[16], building[32];
        // Numbers start at 1 and have two digits: i = 0 gives "ceo_01" and i = 9 gives "ceo_10".
        // The longest building name has 18 characters, well within its buffer.
        std::snprintf(ceo, sizeof ceo, "ceo_%02d", i + 1);
        std::snprintf(building, sizeof building, "iconBuilding_%02d@2x", i + 1);
        // Copied so that the painter holds its own values; a reference into `faces` would dangle
        // once Register returns.
        const Face f = faces[i];
        FA::Add(ceo, 128, 128, [f](Painter& p) { PaintFace(p, f); });
        const glm::vec4 wall = walls[i], roof = roofs[i];
        FA::Add(building, 128, 128,
                [wall, roof, i](Painter& p) { PaintBuilding(p, wall, roof, i); });
    }

    // Takes a plain function pointer, so it accepts glyphs with exactly these four parameters. The
    // outer lambda copies colour and glyph because it is kept for later, while the inner one may
    // use references, as it is called while the painter is still running.
    auto round = [](const char* name, int size, glm::vec4 colour,
                    void (*glyph)(Painter&, glm::vec2, float, const glm::vec4&)) {
        FA::Add(name, size, size, [colour, glyph](Painter& p) {
            RoundButton(p, colour,
                        [&](glm::vec2 c, float r, const glm::vec4& col) { glyph(p, c, r, col); });
        });
    };
    round("main_shop", 180, Hex("#FF8FB0"), ShopGlyph);
    round("main_task", 180, Hex("#9C86D6"), TaskGlyph);
    round("main_research", 180, Hex("#6FC3EE"), FlaskGlyph);
    round("main_achievement", 180, Hex("#F5B33C"), TrophyGlyph);
    round("main_spin", 180, Hex("#B58BE0"), WheelGlyph);
    round("main_boost", 160, Hex("#FF9A6B"), BoostGlyph);
    round("main_farm", 160, Hex("#79CF84"), FarmGlyph);
    round("main_ceo", 160, Hex("#F58FB3"), CeoGlyph);
    round("main_portal", 200, Hex("#A77BE6"), PortalGlyph);
    // This colour is repeated for the hole in GearGlyph.
    round("icon_gear", 140, Hex("#9AA7C8"), GearGlyph);
    // The same button as the next one, apart from the last argument, which picks the direction.
    FA::Add("main_arrow_right", 150, 150, [](Painter& p) {
        RoundButton(p, Hex("#7FBDEB"), [&](glm::vec2 c, float r, const glm::vec4& col) {
            ArrowGlyph(p, c, r, col, true);
        });
    });
    FA::Add("main_arrow_left", 150, 150, [](Painter& p) {
        RoundButton(p, Hex("#7FBDEB"), [&](glm::vec2 c, float r, const glm::vec4& col) {
            ArrowGlyph(p, c, r, col, false);
        });
    });
    FA::Add("main_collect", 300, 300, CollectButton);
    FA::Add("main_up", 80, 80, [](Painter& p) {
        const glm::vec4 shade = WithAlpha(FA::Darker(Hex("#7ED9A6"), 0.6f), 0.6f);
        // Coordinates are pixels of this 80 by 80 canvas. The first pass is the shadow, 5 pixels
        // lower, reaching y = 77; the second is the white arrow.
        for (int pass = 0; pass < 2; ++pass) {
            const glm::vec2 o = pass == 0 ? glm::vec2(0, 5) : glm::vec2(0);
            const glm::vec4 col = pass == 0 ? shade : kWhite;
            p.FillPolygon({glm::vec2(40, 6) + o, glm::vec2(74, 42) + o, glm::vec2(6, 42) + o}, col);
            // The shaft starts at 36, inside the head that ends at 42, so its rounded upper
            // corners stay hidden.
            p.FillRoundRect(glm::vec2(27, 36) + o, glm::vec2(53, 72) + o, 6, col);
        }
    });
    FA::Add("btn_plus", 96, 96, Plus);
    FA::Add("badge_red", 72, 72, RedBadge);

    // The last argument is the slice border. Sprites added without one have no border given here.
    FA::Add("bar_top", 64, 64, TopBar, glm::vec4(0, 24, 0, 8));
    FA::Add("bar_bottom", 256, 160, BottomBar, glm::vec4(80, 20, 80, 80));
    FA::Add(
        "pill_counter", 160, 96, [](Painter& p) { Pill(p, Hex("#5A3A4EC8"), Hex("#FFFFFFE0")); },
        glm::vec4(46, 46, 46, 46));
    FA::Add(
        "pill_timer", 160, 96, [](Painter& p) { Pill(p, Hex("#FFF6E5"), Hex("#E9B9A0")); },
        glm::vec4(46, 46, 46, 46));
    FA::Add(
        "pill_newfloor", 160, 110, [](Painter& p) { Pill(p, Hex("#7ED9A6"), Hex("#3FAE86")); },
        glm::vec4(52, 52, 52, 52));
    FA::Add("tip_bubble", 150, 150, [](Painter& p) {
        glm::vec2 c;
        float r;
        FA::Badge(p, Hex("#FFF6E5"), c, r);
        // A ring 5 wide on a radius of r - 2, so it runs along the badge's edge, mostly inside it.
        p.Ring(c, r - 2, 5, Hex("#F5C07A"));
    });
    FA::Add("fly_glow", 256, 256, FlyGlow);
    // Colours change only from top to bottom, so a narrow strip 32 pixels wide is enough to be
    // stretched sideways.
    FA::Add("ad_screen", 32, 512, AdScreen);
    // The border of 24 is the margin of 2 plus the corner radius of 22, so the round ends keep
    // their shape when the bar is stretched.
    FA::Add(
        "ad_bar_track", 96, 48,
        [](Painter& p) {
            p.FillRoundRect({2, 2}, {94, 46}, 22, Hex("#00000055"));
        },
        glm::vec4(24));
    FA::Add(
        "ad_bar_fill", 96, 48,
        [](Painter& p) {
            // The same rectangle, radius and border as the track, so that at equal size the fill
            // covers the track exactly. Change both together.
            p.FillRoundRect({2, 2}, {94, 46}, 22,
                            Paint::Linear({0, 2}, Hex("#FFE58F"), {0, 46}, Hex("#FFB020")));
            p.FillRoundRect({12, 8}, {84, 18}, 5, WithAlpha(kWhite, 0.5f));
        },
        glm::vec4(24));
    FA::Add("rate_heart", 256, 256, RateHeart);
}
