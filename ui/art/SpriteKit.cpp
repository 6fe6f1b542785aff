/*
 * Paints the shared coin, gem and ad mark by stacking fills, so the order of the calls is the
 * depth order: shadow or lower edge first, highlight last. Sizes are fractions of the radius or
 * the region width, which lets one recipe serve icons of different sizes. Nothing is kept between
 * calls.
 */
#include "ui/art/SpriteKit.h"

using engine::Paint;
using engine::Painter;
using FA = FrameworkArt;

namespace SpriteKit {

// The darkest disc sits r * 0.1 lower, so the coin reaches 1.1 r below c: 55 pixels for r = 50.
void CoinBlank(Painter& p, glm::vec2 c, float r) {
    p.FillCircle(c + glm::vec2(0, r * 0.1f), r, FA::Darker(kGold, 0.45f));
    p.FillCircle(c, r, FA::Darker(kGold, 0.3f));
    p.FillCircle(c, r * 0.88f,
                 Paint::Linear(c - glm::vec2(0, r), FA::Lighter(kGold, 0.45f), c + glm::vec2(0, r),
                               Hex("#F5A623")));
}

std::vector<glm::vec2> CutGemOutline(glm::vec2 c, float r) {
    return {c + glm::vec2(-r, -r * 0.3f), c + glm::vec2(-r * 0.5f, -r * 0.8f),
            c + glm::vec2(r * 0.5f, -r * 0.8f), c + glm::vec2(r, -r * 0.3f),
            c + glm::vec2(0, r * 0.95f)};
}

void CutGem(Painter& p, glm::vec2 c, float r, const GemPaint& paint) {
    const std::vector<glm::vec2> outer = CutGemOutline(c, r);
    std::vector<glm::vec2> shadow = outer;
    for (auto& v : shadow) v += glm::vec2(0, r * 0.1f);
    p.FillPolygon(shadow, paint.shadow);
    p.FillPolygon(outer, paint.rim);
    std::vector<glm::vec2> inner;
    for (const auto& v : outer) inner.push_back(c + (v - c) * 0.88f);
    p.FillPolygon(inner,
                  Paint::Linear(c - glm::vec2(0, r), paint.top, c + glm::vec2(0, r), paint.bottom));
    // These corners follow the inner outline: 0.3 * 0.88 = 0.264 and 0.95 * 0.88 = 0.836. Change
    // them together with the 0.88 above.
    p.FillPolygon({c + glm::vec2(-r * 0.88f, -r * 0.27f), c + glm::vec2(r * 0.88f, -r * 0.27f),
                   c + glm::vec2(0, r * 0.83f)},
                  paint.facet);
    p.FillPolygon({c + glm::vec2(-r * 0.42f, -r * 0.7f), c + glm::vec2(r * 0.42f, -r * 0.7f),
                   c + glm::vec2(0, -r * 0.27f)},
                  WithAlpha(kWhite, 0.6f));
}

void AdMark(Painter& p, bool gloss) {
    const float w = static_cast<float>(p.width());
    const glm::vec4 c = kPinkInk;
    p.FillRoundRect({w * 0.06f, w * 0.2f}, {w * 0.94f, w * 0.86f}, w * 0.16f, FA::Darker(c, 0.45f));
    p.FillRoundRect({w * 0.06f, w * 0.14f}, {w * 0.94f, w * 0.8f}, w * 0.16f,
                    Paint::Linear({0, w * 0.14f}, FA::Lighter(c, 0.3f), {0, w * 0.8f}, c));
    p.FillPolygon({{w * 0.4f, w * 0.28f}, {w * 0.7f, w * 0.47f}, {w * 0.4f, w * 0.66f}}, kWhite);
    if (gloss) Gloss(p, {w * 0.5f, w * 0.24f}, {w * 0.3f, w * 0.06f}, 0.5f);
}

}  // namespace SpriteKit
