#pragma once
// The palette and the small painting recipes the code-drawn sprite files share (gloss, glow,
// shadows, the two-pass white glyph, coin blanks, cut gems, the ad mark), so that every icon in the
// "UI" atlas is drawn the same way. Region pixels as in engine::Painter (origin top-left, +y down);
// for lighter and darker tints use FrameworkArt::Lighter and FrameworkArt::Darker.
#include <glm/glm.hpp>

#include <cmath>
#include <vector>

#include "engine/ui/Painter.h"
#include "ui/framework/FrameworkArt.h"

namespace SpriteKit {

constexpr float kPi = 3.14159265358979f;

// "#RRGGBB" or "#RRGGBBAA"; opaque magenta for a typo, so it shows at once.
inline glm::vec4 Hex(const char* hex) {
    return engine::Painter::Hex(hex);
}
// The colour with its alpha replaced.
inline glm::vec4 WithAlpha(glm::vec4 c, float a) {
    c.a = a;
    return c;
}
// The unit vector `degrees` clockwise from +x (clockwise on screen, as +y is down).
inline glm::vec2 Dir(float degrees) {
    const float a = degrees * kPi / 180.0f;
    return {std::cos(a), std::sin(a)};
}

// --- palette ------------------------------------------------------------------------------

// Highlights, outlines' ink and soft shadows.
inline const glm::vec4 kWhite{1, 1, 1, 1};
inline const glm::vec4 kChocolate = Hex("#7B4B3A");
inline const glm::vec4 kCream = Hex("#FFF6E5");
// Coins, bands and stars; the blue of a cut gem.
inline const glm::vec4 kGold = Hex("#FFCB45");
inline const glm::vec4 kGem = Hex("#6FD3F5");
// The candy colours of badges and buttons.
inline const glm::vec4 kPink = Hex("#FF9DBA");
inline const glm::vec4 kMint = Hex("#7FD6B2");
inline const glm::vec4 kSky = Hex("#7FBDEB");
inline const glm::vec4 kLemon = Hex("#FFD970");
inline const glm::vec4 kLavender = Hex("#B7A2DD");
inline const glm::vec4 kPeach = Hex("#FFB38A");
// A deeper pink for small details drawn on white.
inline const glm::vec4 kPinkInk = Hex("#FF7FA5");

// --- recipes ------------------------------------------------------------------------------

// A white highlight ellipse fading downwards from `alpha` to `fade`.
inline void Gloss(engine::Painter& p, glm::vec2 c, glm::vec2 r, float alpha = 0.45f,
                  float fade = 0.05f) {
    p.FillEllipse(c, r,
                  engine::Paint::Linear(c - glm::vec2(0, r.y), WithAlpha(kWhite, alpha),
                                        c + glm::vec2(0, r.y), WithAlpha(kWhite, fade)));
}

// A soft round glow of `colour`, strongest (`alpha`) at the centre, gone at radius r.
inline void Glow(engine::Painter& p, glm::vec2 c, float r, const glm::vec4& colour,
                 float alpha = 0.7f) {
    p.FillCircle(c, r,
                 engine::Paint::Radial(c, r, WithAlpha(colour, alpha), WithAlpha(colour, 0.0f)));
}

// A four-pointed white twinkle.
inline void Sparkle(engine::Painter& p, glm::vec2 c, float r, float alpha = 1.0f) {
    p.FillStar(c, r, r * 0.28f, 4, 0, WithAlpha(kWhite, alpha));
}

// The flat shadow ellipse an icon's subject stands on.
inline void GroundShadow(engine::Painter& p, glm::vec2 c, glm::vec2 r, float alpha = 0.2f) {
    p.FillEllipse(c, r, WithAlpha(kChocolate, alpha));
}

// A blank gold coin: its edge showing below, the rim and the shaded face; the caller stamps
// and glosses it.
void CoinBlank(engine::Painter& p, glm::vec2 c, float r);

// The outline of a cut gem of radius r: two table corners, two crown corners, the tip below.
std::vector<glm::vec2> CutGemOutline(glm::vec2 c, float r);
// The colours of a cut gem's drop shadow, rim, face (top to bottom) and lower facet.
struct GemPaint {
    glm::vec4 shadow, rim, top, bottom, facet;
};
// A cut gem: shadow, rim, shaded face, the darker lower facet and a white table highlight.
void CutGem(engine::Painter& p, glm::vec2 c, float r, const GemPaint& paint);

// The ad mark on reward buttons, filling the region: a pink screen with a white play
// triangle, with or without a gloss along its top.
void AdMark(engine::Painter& p, bool gloss);

// A white glyph over a coloured badge, drawn twice: first as a soft copy of `under` darkened by
// `depth`, `drop` pixels lower, then in white. draw(offset, colour, face) paints the glyph
// moved by offset; face is true on the white pass, which may add coloured details.
template <typename Draw>
void Shadowed(const glm::vec4& under, float drop, Draw&& draw, float depth = 0.55f) {
    draw(glm::vec2(0, drop), WithAlpha(FrameworkArt::Darker(under, depth), 0.45f), false);
    draw(glm::vec2(0), kWhite, true);
}

}  // namespace SpriteKit
