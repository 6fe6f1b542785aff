/*
 * Paints the shop, prize wheel, mission and purchase wait sprites, which Register adds to the
 * atlas by name. Parts such as Gem, Coin, Rocket and Hourglass draw around a centre and radius;
 * the sprite painters place them back to front, since later shapes cover earlier ones. Pictures
 * are measured in fractions of the sprite's width or of the radius FA::Badge returns, and painters
 * that read only the width expect a square sprite. The stretchable plates use pixel corners that
 * have to fit the margins given in Register. y grows downwards and angles grow clockwise, with -90
 * at the top.
 */
#include "ui/art/ShopSprites.h"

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

// --- money ------------------------------------------------------------------------------

// A cut gem: crown, table and pavilion facets; `tint` shifts the blue for variety.
void Gem(Painter& p, glm::vec2 c, float r, const glm::vec4& base = kGem) {
    // All five tones come from base, so a caller picks one colour and gets a matching shadow, rim
    // and facets. The names in the braces must stay in the order in which the struct declares
    // them.
    CutGem(p, c, r,
           {.shadow = WithAlpha(FA::Darker(base, 0.6f), 0.45f),
            .rim = FA::Darker(base, 0.35f),
            .top = FA::Lighter(base, 0.5f),
            .bottom = FA::Darker(base, 0.12f),
            .facet = WithAlpha(FA::Darker(base, 0.25f), 0.5f)});
    p.Line(c + glm::vec2(-r * 0.2f, -r * 0.27f), c + glm::vec2(0, r * 0.7f), r * 0.05f,
           WithAlpha(kWhite, 0.45f));
}

void Coin(Painter& p, glm::vec2 c, float r) {
    CoinBlank(p, c, r);
    p.FillStar(c, r * 0.5f, r * 0.22f, 5, 0, Hex("#FFE98A"));
    Gloss(p, c + glm::vec2(-r * 0.2f, -r * 0.45f), glm::vec2(r * 0.4f, r * 0.18f), 0.6f);
}

// w is the width the pile may fill and base the centre of its bottom row. That row has four gems
// of radius 0.15 w, 1.55 radii apart; with a full radius at both ends it spans 2 * (1.5 * 1.55 +
// 1) * 0.15 w, about w.
void GemPile(Painter& p, glm::vec2 base, float w, int count) {
    // Gems stacked in rows from the bottom, each row narrower.
    const glm::vec4 tints[] = {kGem, Hex("#8FE0FF"), Hex("#5CC4EE"), Hex("#9EE7F8")};
    int drawn = 0;
    // count decides when to stop, also in the middle of a row; 0 draws nothing. A count of 9 fills
    // rows of 4, 3 and 2.
    for (int row = 0; drawn < count; ++row) {
        const int inRow = std::max(1, 4 - row);
        const float r = w * (0.15f - row * 0.012f);
        for (int i = 0; i < inRow && drawn < count; ++i, ++drawn) {
            // A row is centred on its planned size: for inRow = 4 the gems stand at -1.5, -0.5,
            // 0.5 and 1.5 steps. With 6 gems the second row fills two of its three places, the
            // left and the middle one.
            const float x = base.x + (i - (inRow - 1) * 0.5f) * r * 1.55f;
            const float y = base.y - row * r * 1.15f;
            Gem(p, {x, y}, r, tints[(drawn + row) % 4]);
        }
    }
}

void Pack1(Painter& p) {
    const float w = static_cast<float>(p.width());
    // Glow and ground shadow go first so that the gem stands in front of them; the sparkle goes
    // last to lie on top.
    Glow(p, {w * 0.5f, w * 0.5f}, w * 0.48f, Hex("#BDF0FF"));
    GroundShadow(p, {w * 0.5f, w * 0.86f}, {w * 0.26f, w * 0.05f});
    Gem(p, {w * 0.5f, w * 0.48f}, w * 0.34f);
    Sparkle(p, {w * 0.78f, w * 0.22f}, w * 0.07f);
}

void Pack2(Painter& p) {
    const float w = static_cast<float>(p.width());
    Glow(p, {w * 0.5f, w * 0.5f}, w * 0.48f, Hex("#BDF0FF"));
    GroundShadow(p, {w * 0.5f, w * 0.86f}, {w * 0.36f, w * 0.05f});
    // The side gems come before the middle one, which is bigger and stands in front of them.
    Gem(p, {w * 0.3f, w * 0.6f}, w * 0.2f, Hex("#8FE0FF"));
    Gem(p, {w * 0.7f, w * 0.6f}, w * 0.2f, Hex("#5CC4EE"));
    Gem(p, {w * 0.5f, w * 0.42f}, w * 0.26f);
    Sparkle(p, {w * 0.8f, w * 0.2f}, w * 0.07f);
    Sparkle(p, {w * 0.18f, w * 0.3f}, w * 0.05f);
}

void Pack3(Painter& p) {
    const float w = static_cast<float>(p.width());
    Glow(p, {w * 0.5f, w * 0.52f}, w * 0.5f, Hex("#BDF0FF"));
    GroundShadow(p, {w * 0.5f, w * 0.86f}, {w * 0.42f, w * 0.06f});
    GemPile(p, {w * 0.5f, w * 0.74f}, w, 9);
    Sparkle(p, {w * 0.82f, w * 0.2f}, w * 0.07f);
    Sparkle(p, {w * 0.16f, w * 0.34f}, w * 0.05f);
}

// A drawstring pouch with gems spilling over the top.
void Pack4(Painter& p) {
    const float w = static_cast<float>(p.width());
    Glow(p, {w * 0.5f, w * 0.5f}, w * 0.5f, Hex("#FFE9B8"));
    GroundShadow(p, {w * 0.5f, w * 0.9f}, {w * 0.4f, w * 0.06f});
    const glm::vec4 cloth = Hex("#B98CE0");
    // An outline here is a bigger, darker copy under the face: half-widths of 0.36 w and 0.33 w
    // leave a rim of 0.03 w. Many shapes below are paired in the same way.
    p.FillEllipse({w * 0.5f, w * 0.64f}, {w * 0.36f, w * 0.27f}, FA::Darker(cloth, 0.45f));
    p.FillEllipse({w * 0.5f, w * 0.63f}, {w * 0.33f, w * 0.24f},
                  Paint::Linear({0, w * 0.4f}, FA::Lighter(cloth, 0.3f), {0, w * 0.88f}, cloth));
    p.FillRoundRect({w * 0.3f, w * 0.36f}, {w * 0.7f, w * 0.46f}, w * 0.05f,
                    FA::Darker(cloth, 0.3f));
    p.FillRoundRect({w * 0.28f, w * 0.4f}, {w * 0.72f, w * 0.47f}, w * 0.03f, kGold);
    // Painted after the neck and the cord so that the gems lie over the pouch's edge; the middle
    // one is last and in front.
    Gem(p, {w * 0.36f, w * 0.3f}, w * 0.13f, Hex("#8FE0FF"));
    Gem(p, {w * 0.64f, w * 0.3f}, w * 0.13f, Hex("#5CC4EE"));
    Gem(p, {w * 0.5f, w * 0.24f}, w * 0.16f);
    p.FillStar({w * 0.5f, w * 0.66f}, w * 0.11f, w * 0.05f, 5, 0, Hex("#FFE98A"));
    Gloss(p, {w * 0.38f, w * 0.52f}, {w * 0.1f, w * 0.05f}, 0.5f);
    Sparkle(p, {w * 0.84f, w * 0.2f}, w * 0.07f);
}

// A wooden chest with its lid open and gems inside; `gold` makes it the royal one.
void Chest(Painter& p, bool gold) {
    const float w = static_cast<float>(p.width());
    Glow(p, {w * 0.5f, w * 0.5f}, w * 0.5f, gold ? Hex("#FFE58F") : Hex("#BDF0FF"));
    if (gold)
        for (int i = 0; i < 12; ++i) {
            // Ray i points along d, 30 degrees on from the one before, and n is d turned by a
            // quarter, used for the width. A ray grows from 0.04 w at the centre to 0.12 w at its
            // end while its white fades to nothing.
            const glm::vec2 c{w * 0.5f, w * 0.46f};
            const glm::vec2 d = Dir(i * 30.0f), n(-d.y, d.x);
            p.FillPolygon({c + n * w * 0.02f, c + d * w * 0.5f + n * w * 0.06f,
                           c + d * w * 0.5f - n * w * 0.06f, c - n * w * 0.02f},
                          Paint::Linear(c, WithAlpha(kWhite, 0.55f), c + d * w * 0.5f,
                                        WithAlpha(kWhite, 0.0f)));
        }
    GroundShadow(p, {w * 0.5f, w * 0.9f}, {w * 0.42f, w * 0.06f});
    const glm::vec4 wood = gold ? Hex("#E85A8A") : Hex("#E59A5C");
    const glm::vec4 band = kGold;
    // The lid, tipped back.
    p.FillRoundRect({w * 0.14f, w * 0.2f}, {w * 0.86f, w * 0.44f}, w * 0.1f,
                    FA::Darker(wood, 0.5f));
    p.FillRoundRect({w * 0.17f, w * 0.23f}, {w * 0.83f, w * 0.42f}, w * 0.08f,
                    Paint::Linear({0, w * 0.23f}, FA::Lighter(wood, 0.2f), {0, w * 0.42f},
                                  FA::Darker(wood, 0.15f)));
    // The treasure.
    GemPile(p, {w * 0.5f, w * 0.52f}, w * 0.9f, gold ? 9 : 6);
    // The coin is centred on the box's upper edge at 0.5 w, so the front box, painted next, hides
    // its lower half, as it hides the foot of the gem pile.
    if (gold) Coin(p, {w * 0.26f, w * 0.5f}, w * 0.08f);
    // The box in front.
    p.FillRoundRect({w * 0.12f, w * 0.5f}, {w * 0.88f, w * 0.88f}, w * 0.06f,
                    FA::Darker(wood, 0.5f));
    p.FillRoundRect({w * 0.15f, w * 0.53f}, {w * 0.85f, w * 0.85f}, w * 0.05f,
                    Paint::Linear({0, w * 0.53f}, FA::Lighter(wood, 0.25f), {0, w * 0.85f}, wood));
    for (float x : {0.3f, 0.7f}) {
        p.FillRect({w * (x - 0.045f), w * 0.51f}, {w * (x + 0.045f), w * 0.86f},
                   FA::Darker(band, 0.3f));
        p.FillRect({w * (x - 0.03f), w * 0.51f}, {w * (x + 0.03f), w * 0.86f}, band);
    }
    p.FillRoundRect({w * 0.42f, w * 0.56f}, {w * 0.58f, w * 0.72f}, w * 0.04f,
                    FA::Darker(band, 0.35f));
    p.FillRoundRect({w * 0.44f, w * 0.58f}, {w * 0.56f, w * 0.7f}, w * 0.03f, band);
    p.FillCircle({w * 0.5f, w * 0.64f}, w * 0.022f, FA::Darker(band, 0.6f));
    Gloss(p, {w * 0.36f, w * 0.58f}, {w * 0.12f, w * 0.025f}, 0.5f);
    Sparkle(p, {w * 0.84f, w * 0.16f}, w * 0.08f);
    Sparkle(p, {w * 0.14f, w * 0.26f}, w * 0.05f);
}

// --- ad removal ---------------------------------------------------------------------------

// A phone showing a play mark, crossed out; the "plus" one carries a gold crown.
void NoAds(Painter& p, bool plus) {
    const float w = static_cast<float>(p.width());
    const glm::vec4 body = plus ? Hex("#B7A2DD") : Hex("#7FBDEB");
    Glow(p, {w * 0.5f, w * 0.52f}, w * 0.5f, plus ? Hex("#FFE58F") : Hex("#D6EEFF"));
    GroundShadow(p, {w * 0.5f, w * 0.9f}, {w * 0.3f, w * 0.05f});
    p.FillRoundRect({w * 0.26f, w * 0.16f}, {w * 0.74f, w * 0.88f}, w * 0.08f,
                    FA::Darker(body, 0.5f));
    p.FillRoundRect({w * 0.28f, w * 0.18f}, {w * 0.72f, w * 0.85f}, w * 0.07f,
                    Paint::Linear({0, w * 0.18f}, FA::Lighter(body, 0.3f), {0, w * 0.85f}, body));
    p.FillRoundRect({w * 0.32f, w * 0.25f}, {w * 0.68f, w * 0.76f}, w * 0.03f, Hex("#FFF8EE"));
    p.FillCircle({w * 0.5f, w * 0.81f}, w * 0.025f, FA::Lighter(body, 0.5f));
    // "AD" on the screen.
    p.DrawText("AD", {w * 0.32f, w * 0.36f}, {w * 0.68f, w * 0.62f}, w * 0.2f, kPinkInk,
               engine::TextAnchor::MiddleCenter);
    // The slash.
    const glm::vec2 a{w * 0.2f, w * 0.78f}, b{w * 0.8f, w * 0.26f};
    // Three strokes along one line: a soft shadow 0.02 w lower, a white one, and a red one 0.035 w
    // narrower, so white shows by 0.0175 w on both sides. They come after the screen so that they
    // cross it out.
    p.Line(a + glm::vec2(0, w * 0.02f), b + glm::vec2(0, w * 0.02f), w * 0.1f,
           WithAlpha(FA::Darker(Hex("#E8506A"), 0.6f), 0.4f));
    p.Line(a, b, w * 0.1f, kWhite);
    p.Line(a, b, w * 0.065f, Hex("#E8506A"));
    if (plus) {
        const glm::vec2 c{w * 0.72f, w * 0.2f};
        const float s = w * 0.16f;
        const std::vector<glm::vec2> crown = {
            c + glm::vec2(-s, s * 0.5f),         c + glm::vec2(-s, -s * 0.35f),
            c + glm::vec2(-s * 0.5f, s * 0.05f), c + glm::vec2(0, -s * 0.6f),
            c + glm::vec2(s * 0.5f, s * 0.05f),  c + glm::vec2(s, -s * 0.35f),
            c + glm::vec2(s, s * 0.5f)};
        std::vector<glm::vec2> edge = crown;
        // Scaling a copy by 1.18 about c makes the outline: at a width of 256, s is about 41
        // pixels, and a point that far from c moves out to about 48.
        for (auto& v : edge) v = c + (v - c) * 1.18f;
        p.FillPolygon(edge, FA::Darker(kGold, 0.5f));
        p.FillPolygon(crown, Paint::Linear(c - glm::vec2(0, s), Hex("#FFF1A8"), c + glm::vec2(0, s),
                                           Hex("#F5A623")));
        p.FillCircle(c + glm::vec2(0, s * 0.2f), s * 0.14f, kPinkInk);
    }
}

// --- boosts and time warps ----------------------------------------------------------------

void Rocket(Painter& p, glm::vec2 c, float r, const glm::vec4& accent) {
    // The rocket reaches from 0.58 r above c to 0.96 r below it, where the flame ends, so it is
    // not centred on c. Flame and fins are painted before the body, which covers their inner ends.
    const glm::vec4 body = Hex("#FFF8EE");
    const glm::vec4 edge = FA::Darker(accent, 0.55f);
    // Flame.
    p.FillEllipse(c + glm::vec2(0, r * 0.66f), {r * 0.17f, r * 0.3f}, Hex("#FF8A3D"));
    p.FillEllipse(c + glm::vec2(0, r * 0.6f), {r * 0.1f, r * 0.2f}, Hex("#FFE27A"));
    // Fins.
    for (float s : {-1.0f, 1.0f}) {
        // s mirrors the x values, so one list of points serves both fins. The inner edge at 0.14 r
        // lies inside the body's outline, which leaves no gap between them.
        p.FillPolygon(
            {c + glm::vec2(s * r * 0.14f, 0), c + glm::vec2(s * r * 0.5f, r * 0.42f),
             c + glm::vec2(s * r * 0.46f, r * 0.56f), c + glm::vec2(s * r * 0.14f, r * 0.4f)},
            edge);
        p.FillPolygon(
            {c + glm::vec2(s * r * 0.15f, r * 0.06f), c + glm::vec2(s * r * 0.44f, r * 0.42f),
             c + glm::vec2(s * r * 0.42f, r * 0.5f), c + glm::vec2(s * r * 0.15f, r * 0.36f)},
            Hex("#FF6F8F"));
    }
    // Body with its outline, a red nose and a round window.
    p.FillEllipse(c + glm::vec2(0, -r * 0.02f), {r * 0.27f, r * 0.56f}, edge);
    p.FillEllipse(c + glm::vec2(0, -r * 0.03f), {r * 0.23f, r * 0.52f},
                  Paint::Linear(c - glm::vec2(r * 0.23f, 0), kWhite, c + glm::vec2(r * 0.23f, 0),
                                FA::Darker(body, 0.12f)));
    p.FillEllipse(c + glm::vec2(0, -r * 0.42f), {r * 0.15f, r * 0.14f}, Hex("#FF6F8F"));
    p.FillRect(c + glm::vec2(-r * 0.2f, r * 0.32f), c + glm::vec2(r * 0.2f, r * 0.4f), edge);
    p.FillCircle(c + glm::vec2(0, -r * 0.06f), r * 0.13f, edge);
    p.FillCircle(c + glm::vec2(0, -r * 0.06f), r * 0.095f, Hex("#8FD8FF"));
    p.FillCircle(c + glm::vec2(-r * 0.03f, -r * 0.09f), r * 0.035f, WithAlpha(kWhite, 0.9f));
}

void BoostIcon(Painter& p, const glm::vec4& colour, const std::string& label) {
    const float w = static_cast<float>(p.width());
    // Badge fills in c and r, and the ring, the rocket and the ribbon's height are all placed by
    // them, so it must run first.
    glm::vec2 c;
    float r;
    FA::Badge(p, colour, c, r);
    p.Ring(c, r * 0.84f, r * 0.05f, WithAlpha(kWhite, 0.5f));
    // Speed lines behind the rocket.
    for (float x : {-0.42f, 0.42f})
        p.Line(c + glm::vec2(r * x, r * 0.05f), c + glm::vec2(r * x, r * 0.3f), r * 0.06f,
               WithAlpha(kWhite, 0.6f));
    // The shift up keeps the body above the ribbon, its lower end at 0.95 * 0.54 - 0.14, about
    // 0.37 r. The flame reaches about 0.77 r and goes behind the ribbon, which starts at 0.46 r
    // and is painted later.
    Rocket(p, c + glm::vec2(0, -r * 0.14f), r * 0.95f, colour);
    // The factor on a ribbon across the bottom of the badge.
    const glm::vec2 lo{w * 0.16f, c.y + r * 0.46f}, hi{w * 0.84f, c.y + r * 0.92f};
    p.FillRoundRect(lo + glm::vec2(0, 4), hi + glm::vec2(0, 4), r * 0.2f,
                    WithAlpha(kChocolate, 0.3f));
    p.FillRoundRect(lo, hi, r * 0.2f, FA::Darker(colour, 0.5f));
    p.FillRoundRect(lo + glm::vec2(4, 4), hi - glm::vec2(4, 4), r * 0.16f,
                    Paint::Linear(lo, FA::Lighter(colour, 0.25f), hi, FA::Darker(colour, 0.1f)));
    // Labels of five or more characters get smaller type to fit the ribbon: x1000 takes 0.34 r,
    // x500 still 0.42 r.
    const float size = label.size() > 4 ? r * 0.34f : r * 0.42f;
    p.DrawText(label, lo, hi, size, kWhite, engine::TextAnchor::MiddleCenter, 3.0f,
               FA::Darker(colour, 0.65f));
}

void Hourglass(Painter& p, glm::vec2 c, float r, const glm::vec4& frame) {
    const glm::vec4 glass = WithAlpha(Hex("#E8F7FF"), 0.95f);
    const glm::vec4 sand = Hex("#FFC94A");
    // Glass bulbs.
    p.FillPolygon({c + glm::vec2(-r * 0.42f, -r * 0.62f), c + glm::vec2(r * 0.42f, -r * 0.62f),
                   c + glm::vec2(r * 0.06f, 0), c + glm::vec2(r * 0.42f, r * 0.62f),
                   c + glm::vec2(-r * 0.42f, r * 0.62f), c + glm::vec2(-r * 0.06f, 0)},
                  FA::Darker(glass, 0.3f));
    // The same six-point shape with smaller offsets, so the darker one below shows as the edge of
    // the glass. Both bulbs are a single polygon that narrows to a waist at c.
    p.FillPolygon({c + glm::vec2(-r * 0.36f, -r * 0.58f), c + glm::vec2(r * 0.36f, -r * 0.58f),
                   c + glm::vec2(r * 0.04f, 0), c + glm::vec2(r * 0.36f, r * 0.58f),
                   c + glm::vec2(-r * 0.36f, r * 0.58f), c + glm::vec2(-r * 0.04f, 0)},
                  glass);
    // Sand: a little left on top, a heap below, a thin stream between.
    p.FillPolygon({c + glm::vec2(-r * 0.18f, -r * 0.3f), c + glm::vec2(r * 0.18f, -r * 0.3f),
                   c + glm::vec2(0, -r * 0.04f)},
                  sand);
    // The stream starts inside the upper sand and ends at 0.42 r, inside the heap whose peak is at
    // 0.26 r, so no gap shows at either end.
    p.Line(c + glm::vec2(0, -r * 0.06f), c + glm::vec2(0, r * 0.42f), r * 0.04f, sand);
    p.FillPolygon({c + glm::vec2(-r * 0.34f, r * 0.56f), c + glm::vec2(0, r * 0.26f),
                   c + glm::vec2(r * 0.34f, r * 0.56f)},
                  sand);
    Gloss(p, c + glm::vec2(-r * 0.16f, -r * 0.4f), {r * 0.06f, r * 0.12f}, 0.7f);
    // Frame plates and posts.
    for (float y : {-0.7f, 0.7f}) {
        p.FillRoundRect(c + glm::vec2(-r * 0.56f, r * (y - 0.1f)),
                        c + glm::vec2(r * 0.56f, r * (y + 0.1f)), r * 0.08f,
                        FA::Darker(frame, 0.4f));
        p.FillRoundRect(c + glm::vec2(-r * 0.52f, r * (y - 0.07f)),
                        c + glm::vec2(r * 0.52f, r * (y + 0.06f)), r * 0.06f, frame);
    }
    // The posts stand just outside the glass, at 0.46 r against its 0.42 r, and run 0.02 r into
    // the plates, which begin at 0.6 r.
    for (float x : {-0.46f, 0.46f})
        p.Line(c + glm::vec2(r * x, -r * 0.62f), c + glm::vec2(r * x, r * 0.62f), r * 0.07f,
               FA::Darker(frame, 0.25f));
}

void TimeWarp(Painter& p, int tier) {
    const float w = static_cast<float>(p.width());
    // tier indexes this array, so it has to be 0, 1 or 2; Register passes exactly those.
    const glm::vec4 colours[] = {kSky, kLavender, kPeach};
    const glm::vec4 colour = colours[tier];
    glm::vec2 c;
    float r;
    FA::Badge(p, colour, c, r);
    p.Ring(c, r * 0.84f, r * 0.05f, WithAlpha(kWhite, 0.5f));
    // Coins pile up beside the glass: the longer the warp, the bigger the pile.
    const int coins = 2 + tier * 2;
    // Coins go in two columns, from the bottom up: i % 2 picks the column and the whole-number i /
    // 2 the row. Tier 2 gives 2 + 2 * 2 = 6 coins; the last, i = 5, stands 0.5 r right of the
    // centre and 0.24 r below it.
    for (int i = 0; i < coins; ++i) {
        const float x = c.x + r * (0.34f + 0.16f * (i % 2));
        const float y = c.y + r * (0.5f - 0.13f * (i / 2));
        Coin(p, {x, y}, r * 0.17f);
    }
    Hourglass(p, c + glm::vec2(-r * 0.12f, -r * 0.02f), r * 0.7f, FA::Darker(colour, 0.2f));
    if (tier == 2) Sparkle(p, {w * 0.8f, w * 0.2f}, w * 0.07f);
}

// --- shop cards -----------------------------------------------------------------------------

void Card(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    // These are pixels, not fractions, because the corners have to keep their shape when the card
    // is stretched. The bottom inset is 12 against 6 at the top, which leaves room for the shadow
    // that falls 5 pixels.
    p.RoundPanel({8, 6}, {w - 8, h - 12}, 34,
                 Paint::Linear({0, 6}, Hex("#FFFFFF"), {0, h - 12}, Hex("#FFF1E0")), 4,
                 Hex("#EBC3A1"), 8, {0, 5}, WithAlpha(kChocolate, 0.25f));
}

void Plate(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.FillRoundRect({2, 2}, {w - 2, h - 2}, 28,
                    Paint::Linear({0, 2}, Hex("#FDE7EF"), {0, h - 2}, Hex("#F6D5E2")));
    p.StrokeRoundRect({2, 2}, {w - 2, h - 2}, 28, 3, Hex("#F0C2D3"));
}

void Banner(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.DropShadow({10, 10}, {w - 10, h - 4}, (h - 20) * 0.5f, 5, {0, 3},
                 WithAlpha(kChocolate, 0.25f));
    // From here on each radius is half the height of its own rectangle, which makes fully round
    // ends: from 6 to h - 8 is h - 14 high. Apart from the shadow, the layers hold only white and
    // grey.
    p.FillRoundRect({6, 6}, {w - 6, h - 8}, (h - 14) * 0.5f, Hex("#C8C8C8"));
    p.FillRoundRect({10, 10}, {w - 10, h - 12}, (h - 22) * 0.5f,
                    Paint::Linear({0, 10}, kWhite, {0, h - 12}, Hex("#E6E6E6")));
    p.FillRoundRect({30, 14}, {w - 30, 14 + (h - 28) * 0.32f}, (h - 28) * 0.16f,
                    WithAlpha(kWhite, 0.7f));
}

void Tag(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.FillRoundRect({3, 5}, {w - 3, h - 1}, (h - 6) * 0.5f, WithAlpha(Hex("#555555"), 0.35f));
    p.FillRoundRect({3, 2}, {w - 3, h - 4}, (h - 6) * 0.5f, kWhite);
}

void Owned(Painter& p) {
    glm::vec2 c;
    float r;
    FA::Badge(p, Hex("#6FD39F"), c, r);
    const std::vector<glm::vec2> tick = {c + glm::vec2(-r * 0.42f, 0),
                                         c + glm::vec2(-r * 0.1f, r * 0.32f),
                                         c + glm::vec2(r * 0.46f, -r * 0.34f)};
    std::vector<glm::vec2> shadow = tick;
    for (auto& v : shadow) v += glm::vec2(0, r * 0.08f);
    p.StrokePolyline(shadow, r * 0.22f, WithAlpha(FA::Darker(Hex("#6FD39F"), 0.6f), 0.5f));
    p.StrokePolyline(tick, r * 0.22f, kWhite);
}

// --- the prize wheel ----------------------------------------------------------------------

// Eight wedges, the first centred straight up, in alternating candy colours.
void Wheel(Painter& p) {
    const float w = static_cast<float>(p.width());
    const glm::vec2 c{w * 0.5f, w * 0.5f};
    const float r = w * 0.5f - 2;
    const glm::vec4 colours[] = {Hex("#FFB3C7"), Hex("#FFF1C2"), Hex("#A8E6CF"), Hex("#FFF1C2"),
                                 Hex("#9AD0F5"), Hex("#FFF1C2"), Hex("#C3B1E1"), Hex("#FFF1C2")};
    for (int i = 0; i < 8; ++i) {
        // Wedge i is centred 45 * i degrees clockwise from the top, so wedge 2 points right. It
        // spans 22.5 degrees to both sides.
        const float mid = -90.0f + 45.0f * i;
        std::vector<glm::vec2> wedge{c};
        // Seventeen points at steps of 45 / 16 degrees, about 2.8, round off the outer edge. k =
        // 16 lands where the next wedge has k = 0, so neighbours share a border.
        for (int k = 0; k <= 16; ++k) wedge.push_back(c + Dir(mid - 22.5f + 45.0f * k / 16) * r);
        const glm::vec4 col = colours[i];
        p.FillPolygon(wedge, Paint::Radial(c, r, FA::Lighter(col, 0.5f), col));
    }
    // The borders have a loop of their own, after all the wedges: a later wedge would cover half
    // of a line drawn earlier.
    for (int i = 0; i < 8; ++i) {
        const glm::vec2 d = Dir(-90.0f + 22.5f + 45.0f * i);
        p.Line(c + d * r * 0.12f, c + d * r, w * 0.012f, WithAlpha(Hex("#E8B89A"), 0.9f));
    }
    p.Ring(c, r * 0.985f, w * 0.012f, Hex("#E8B89A"));
}

// The rim: a thick pink ring with lights, drawn over the turning wheel.
void Rim(Painter& p) {
    const float w = static_cast<float>(p.width());
    const glm::vec2 c{w * 0.5f, w * 0.5f};
    const float r = w * 0.5f - w * 0.06f;
    p.Ring(c + glm::vec2(0, w * 0.012f), r, w * 0.085f, WithAlpha(kChocolate, 0.25f));
    p.Ring(c, r, w * 0.085f, FA::Darker(kPink, 0.45f));
    p.Ring(c, r, w * 0.07f,
           Paint::Linear(c - glm::vec2(0, r), FA::Lighter(kPink, 0.35f), c + glm::vec2(0, r),
                         Hex("#F27A9C")));
    p.Ring(c, r - w * 0.03f, w * 0.008f, WithAlpha(kWhite, 0.5f));
    for (int i = 0; i < 16; ++i) {
        // Sixteen lights, 22.5 degrees apart, start at the top. The even ones are lit and line up
        // with the wedge centres of an unturned wheel, the odd ones with its borders.
        const glm::vec2 at = c + Dir(-90.0f + 22.5f * i) * r;
        const bool lit = i % 2 == 0;
        p.FillCircle(at, w * 0.02f, FA::Darker(kLemon, 0.4f));
        p.FillCircle(at, w * 0.016f, lit ? Hex("#FFF7C2") : kLemon);
        if (lit) Glow(p, at, w * 0.03f, Hex("#FFF7C2"));
    }
}

void Pointer(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const glm::vec4 red = Hex("#F0465E");
    // The triangle's upper corners lie 0.36 w from the middle, exactly the radius of the head, so
    // its sides start at the circle's widest points.
    const std::vector<glm::vec2> tip = {
        {w * 0.14f, h * 0.3f}, {w * 0.86f, h * 0.3f}, {w * 0.5f, h * 0.96f}};
    std::vector<glm::vec2> shadow = tip;
    for (auto& v : shadow) v += glm::vec2(0, h * 0.03f);
    p.FillPolygon(shadow, WithAlpha(kChocolate, 0.3f));
    // Both dark shapes come before both red ones. Painted pair by pair, the dark triangle would
    // cut across the red head.
    p.FillCircle({w * 0.5f, h * 0.3f}, w * 0.36f, FA::Darker(red, 0.45f));
    p.FillPolygon(tip, FA::Darker(red, 0.45f));
    std::vector<glm::vec2> inner;
    const glm::vec2 mid{w * 0.5f, h * 0.45f};
    // Shrinking about mid, which lies inside the triangle, gives the red tip a border on each
    // side: the lower point moves from 0.96 h to 0.45 h + 0.51 h * 0.84, about 0.88 h.
    for (const auto& v : tip) inner.push_back(mid + (v - mid) * 0.84f);
    p.FillCircle({w * 0.5f, h * 0.3f}, w * 0.31f,
                 Paint::Linear({0, 0}, Hex("#FF8A8A"), {0, h * 0.6f}, red));
    p.FillPolygon(inner, Paint::Linear({0, h * 0.3f}, red, {0, h}, FA::Darker(red, 0.15f)));
    p.FillCircle({w * 0.5f, h * 0.3f}, w * 0.12f, kWhite);
    Gloss(p, {w * 0.42f, h * 0.18f}, {w * 0.14f, h * 0.05f}, 0.6f);
}

void Hub(Painter& p) {
    glm::vec2 c;
    float r;
    FA::Badge(p, kGold, c, r);
    p.FillStar(c, r * 0.55f, r * 0.24f, 5, 0, Hex("#FFF4C4"));
}

// --- missions -----------------------------------------------------------------------------

template <typename Glyph>
void MissionBadge(Painter& p, const glm::vec4& colour, Glyph&& glyph) {
    glm::vec2 c;
    float r;
    FA::Badge(p, colour, c, r);
    // Shadowed wants a painter of offset, colour and flag, while a glyph takes centre, radius and
    // colour; this lambda joins the two. A glyph must paint in col alone, since it also serves as
    // its own shadow.
    auto draw = [&](glm::vec2 o, const glm::vec4& col, bool) { glyph(c + o, r, col); };
    Shadowed(colour, r * 0.06f, draw, 0.6f);
}

void FloorGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col) {
    // A little tower of three floors with a flag.
    for (int i = 0; i < 3; ++i) {
        // y is the bottom of floor i: 0.44 r, 0.14 r and -0.16 r from the centre. Steps of 0.3 r
        // with floors of 0.24 r leave gaps of 0.06 r, where the badge shows through as lines.
        const float y = c.y + r * (0.44f - 0.3f * i);
        p.FillRoundRect({c.x - r * 0.4f, y - r * 0.24f}, {c.x + r * 0.4f, y}, r * 0.05f, col);
    }
    p.Line(c + glm::vec2(r * 0.22f, -r * 0.46f), c + glm::vec2(r * 0.22f, -r * 0.74f), r * 0.06f,
           col);
    p.FillPolygon({c + glm::vec2(r * 0.22f, -r * 0.74f), c + glm::vec2(r * 0.52f, -r * 0.66f),
                   c + glm::vec2(r * 0.22f, -r * 0.56f)},
                  col);
}

void FactoryGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col) {
    // The roof line is a saw: it falls by 0.2 r to the right and jumps straight back up at x =
    // -0.2 r and x = 0.15 r.
    p.FillPolygon({c + glm::vec2(-r * 0.55f, r * 0.5f), c + glm::vec2(-r * 0.55f, -r * 0.05f),
                   c + glm::vec2(-r * 0.2f, r * 0.15f), c + glm::vec2(-r * 0.2f, -r * 0.05f),
                   c + glm::vec2(r * 0.15f, r * 0.15f), c + glm::vec2(r * 0.15f, -r * 0.05f),
                   c + glm::vec2(r * 0.55f, r * 0.15f), c + glm::vec2(r * 0.55f, r * 0.5f)},
                  col);
    p.FillRect(c + glm::vec2(r * 0.3f, -r * 0.55f), c + glm::vec2(r * 0.48f, r * 0.1f), col);
    p.FillCircle(c + glm::vec2(r * 0.26f, -r * 0.7f), r * 0.1f, col);
    p.FillCircle(c + glm::vec2(r * 0.08f, -r * 0.82f), r * 0.07f, col);
}

void ClockGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col) {
    p.Ring(c, r * 0.46f, r * 0.12f, col);
    p.Line(c, c + glm::vec2(0, -r * 0.28f), r * 0.1f, col);
    p.Line(c, c + glm::vec2(r * 0.22f, r * 0.08f), r * 0.1f, col);
    p.FillCircle(c, r * 0.08f, col);
}

void EarnGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col) {
    // A coin with an arrow up.
    p.Ring(c + glm::vec2(-r * 0.1f, r * 0.12f), r * 0.36f, r * 0.11f, col);
    p.FillStar(c + glm::vec2(-r * 0.1f, r * 0.12f), r * 0.2f, r * 0.09f, 5, 0, col);
    // The coin sits left of centre to leave this strip free: it ends near x = 0.32 r, and the
    // shaft begins at 0.36 r. The shaft runs into the arrowhead so that the two join.
    p.Line(c + glm::vec2(r * 0.42f, r * 0.2f), c + glm::vec2(r * 0.42f, -r * 0.5f), r * 0.12f, col);
    p.FillPolygon({c + glm::vec2(r * 0.2f, -r * 0.36f), c + glm::vec2(r * 0.64f, -r * 0.36f),
                   c + glm::vec2(r * 0.42f, -r * 0.66f)},
                  col);
}

void SpendGlyph(Painter& p, glm::vec2 c, float r, const glm::vec4& col) {
    // A shopping basket.
    p.Arc(c + glm::vec2(0, -r * 0.08f), r * 0.3f, r * 0.08f, 180, 180, col);
    p.FillPolygon({c + glm::vec2(-r * 0.56f, -r * 0.06f), c + glm::vec2(r * 0.56f, -r * 0.06f),
                   c + glm::vec2(r * 0.4f, r * 0.5f), c + glm::vec2(-r * 0.4f, r * 0.5f)},
                  col);
}

void PaintLock(Painter& p) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.FillRoundRect({4, 4}, {w - 4, h - 4}, 40, Hex("#A99CA6"));
    // The face is inset by 7 pixels at the top and sides but by 14 at the bottom, so the dark
    // plate shows a thicker lip below: 10 pixels against 3.
    p.FillRoundRect({7, 7}, {w - 7, h - 14}, 37,
                    Paint::Linear({0, 7}, Hex("#E2DAE0"), {0, h - 14}, Hex("#C8BDC5")));
    p.FillRoundRect({30, 12}, {w - 30, 12 + h * 0.18f}, h * 0.09f, WithAlpha(kWhite, 0.4f));
}

void Padlock(Painter& p) {
    const float w = static_cast<float>(p.width());
    const glm::vec4 body = Hex("#9A8C98");
    // The arc is the upper half of the shackle. Its ends lie at 0.28 w and 0.72 w, and the two
    // rectangles continue them downwards: 0.235 w to 0.325 w is the arc's width of 0.09 w about
    // 0.28 w. They reach past 0.48 w, where the body, painted next, covers them.
    p.Arc({w * 0.5f, w * 0.44f}, w * 0.22f, w * 0.09f, 180, 180, FA::Darker(body, 0.2f));
    p.FillRect({w * 0.235f, w * 0.44f}, {w * 0.325f, w * 0.52f}, FA::Darker(body, 0.2f));
    p.FillRect({w * 0.675f, w * 0.44f}, {w * 0.765f, w * 0.52f}, FA::Darker(body, 0.2f));
    p.FillRoundRect({w * 0.16f, w * 0.48f}, {w * 0.84f, w * 0.92f}, w * 0.1f,
                    FA::Darker(body, 0.35f));
    p.FillRoundRect({w * 0.19f, w * 0.5f}, {w * 0.81f, w * 0.88f}, w * 0.08f,
                    Paint::Linear({0, w * 0.5f}, FA::Lighter(body, 0.4f), {0, w * 0.88f}, body));
    p.FillCircle({w * 0.5f, w * 0.64f}, w * 0.07f, FA::Darker(body, 0.5f));
    p.FillRect({w * 0.47f, w * 0.66f}, {w * 0.53f, w * 0.78f}, FA::Darker(body, 0.5f));
}

// --- purchase wait ------------------------------------------------------------------------

// A ring of candy dots fading round the circle; turned in steps it reads as busy.
void Spinner(Painter& p) {
    const float w = static_cast<float>(p.width());
    const glm::vec2 c{w * 0.5f, w * 0.5f};
    const glm::vec4 colours[] = {kPink, kLemon, kMint, kSky};
    for (int i = 0; i < 10; ++i) {
        // Ten dots stand 36 degrees apart, clockwise from the top. Turning the sprite by 36
        // degrees moves each dot onto the place of the next.
        const glm::vec2 at = c + Dir(-90.0f + 36.0f * i) * w * 0.38f;
        // 1 - i / 10 falls from 1 to 0.1, so alpha goes from 1 to 0.325 and the radius from 0.095
        // w to 0.0635 w. The divisor has to be a float: a whole-number division would give 0 for
        // each i and no fading.
        const float a = 0.25f + 0.75f * (1.0f - i / 10.0f);
        const float r = w * (0.06f + 0.035f * (1.0f - i / 10.0f));
        p.FillCircle(at + glm::vec2(0, 2), r, WithAlpha(kChocolate, 0.15f * a));
        p.FillCircle(at, r, WithAlpha(colours[i % 4], a));
        p.FillCircle(at - glm::vec2(r * 0.3f), r * 0.35f, WithAlpha(kWhite, 0.6f * a));
    }
}
}  // namespace

void ShopSprites::Register() {
    FA::Register();
    FA::Add("diamond_13", 256, 256, Pack1);
    FA::Add("diamond_14", 256, 256, Pack2);
    FA::Add("diamond_15", 256, 256, Pack3);
    FA::Add("diamond_16", 256, 256, Pack4);
    FA::Add("diamond_17", 256, 256, [](Painter& p) { Chest(p, false); });
    FA::Add("diamond_18", 256, 256, [](Painter& p) { Chest(p, true); });
    FA::Add("ads06", 96, 96, [](Painter& p) { AdMark(p, false); });
    FA::Add("shop_noads", 256, 256, [](Painter& p) { NoAds(p, false); });
    FA::Add("shop_noadsplus", 256, 256, [](Painter& p) { NoAds(p, true); });

    // One colour per tier, warming up with the factor.
    const std::pair<const char*, glm::vec4> boosts[] = {
        {"x2", Hex("#7FD6B2")},   {"x4", Hex("#7FC9D6")},   {"x5", Hex("#7FBDEB")},
        {"x10", Hex("#9AA8EE")},  {"x20", Hex("#B7A2DD")},  {"x50", Hex("#E39AD6")},
        {"x100", Hex("#FF8FB0")}, {"x500", Hex("#FFA07A")}, {"x1000", Hex("#FFC94A")},
    };
    for (const auto& [label, colour] : boosts) {
        // These are copies for the lambda to own, since boosts is gone once Register returns. The
        // text is both the end of the name, as in boost_x10, and the label on the ribbon.
        const std::string text = label;
        const glm::vec4 c = colour;
        FA::Add("boost_" + text, 192, 192, [c, text](Painter& p) { BoostIcon(p, c, text); });
    }
    // The painter captures tier by value because the loop goes on to change it. Names count from
    // 1, so tier 0 becomes timewarp_1.
    for (int tier = 0; tier < 3; ++tier)
        FA::Add("timewarp_" + std::to_string(tier + 1), 192, 192,
                [tier](Painter& p) { TimeWarp(p, tier); });

    // The last argument gives the margins kept unstretched, and the rounded corners must lie
    // inside them. For shop_plate the corners reach 2 + 28 = 30 pixels in, below its margin of 34.
    FA::Add("shop_card", 128, 128, Card, glm::vec4(48, 52, 48, 44));
    FA::Add("shop_plate", 96, 96, Plate, glm::vec4(34));
    // The round ends reach 6 + (110 - 14) / 2 = 54 pixels in, just within the side margin of 56. A
    // taller sprite would have rounder ends and need wider margins.
    FA::Add("shop_banner", 200, 110, Banner, glm::vec4(56, 50, 56, 50));
    FA::Add("shop_tag", 80, 56, Tag, glm::vec4(28, 26, 28, 26));
    FA::Add("shop_owned", 128, 128, Owned);

    FA::Add("spin_wheel", 512, 512, Wheel);
    FA::Add("spin_rim", 560, 560, Rim);
    FA::Add("spin_pointer", 120, 150, Pointer);
    FA::Add("spin_hub", 160, 160, Hub);
    FA::Add("spin_glow", 256, 256, [](Painter& p) {
        const float w = static_cast<float>(p.width());
        Glow(p, {w * 0.5f, w * 0.5f}, w * 0.5f, Hex("#FFF3B0"));
    });

    FA::Add("mission_floor", 160, 160, [](Painter& p) {
        MissionBadge(p, kSky,
                     [&](glm::vec2 c, float r, const glm::vec4& col) { FloorGlyph(p, c, r, col); });
    });
    FA::Add("mission_factory", 160, 160, [](Painter& p) {
        MissionBadge(p, kLavender, [&](glm::vec2 c, float r, const glm::vec4& col) {
            FactoryGlyph(p, c, r, col);
        });
    });
    FA::Add("mission_play", 160, 160, [](Painter& p) {
        MissionBadge(p, kMint,
                     [&](glm::vec2 c, float r, const glm::vec4& col) { ClockGlyph(p, c, r, col); });
    });
    FA::Add("mission_earn", 160, 160, [](Painter& p) {
        MissionBadge(p, Hex("#FFC94A"),
                     [&](glm::vec2 c, float r, const glm::vec4& col) { EarnGlyph(p, c, r, col); });
    });
    FA::Add("mission_spend", 160, 160, [](Painter& p) {
        MissionBadge(p, kPink,
                     [&](glm::vec2 c, float r, const glm::vec4& col) { SpendGlyph(p, c, r, col); });
    });
    FA::Add("mission_lock", 128, 136, PaintLock, glm::vec4(48, 58, 48, 48));
    FA::Add("mission_padlock", 96, 96, Padlock);
    FA::Add("wait_spinner", 192, 192, Spinner);
}
