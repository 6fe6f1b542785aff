/*
 * Paints clouds and arrows from circles, rounded boxes and polygons, and registers the drawing
 * functions under their sprite names. Each function draws from back to front, so the order of its
 * calls decides what covers what. The coordinates are written for the pixel sizes given in
 * Register, and y grows downwards; a change of size needs new coordinates too.
 */
#include "ui/art/CloudSaveSprites.h"

#include "ui/art/SpriteKit.h"
#include "ui/framework/FrameworkArt.h"

using engine::Paint;
using engine::Painter;
using FA = FrameworkArt;
using namespace SpriteKit;

namespace {
const glm::vec4 kSkyInk = Hex("#5A9FD6");

// A puffy cloud filling [min, max] of the region, drawn with `paint`.
void CloudShape(Painter& p, glm::vec2 min, glm::vec2 max, const Paint& paint) {
    const glm::vec2 s = max - min;
    // Turns fractions of the region into points. For {20, 24} to {340, 236}, s is {320, 212}, so
    // at(0.3, 0.56) is {116, 142.72}. Radii use the height alone, so the puffs stay round in a
    // wide region.
    auto at = [&](float x, float y) { return min + glm::vec2(x * s.x, y * s.y); };
    p.FillCircle(at(0.3f, 0.56f), s.y * 0.3f, paint);
    p.FillCircle(at(0.52f, 0.4f), s.y * 0.4f, paint);
    p.FillCircle(at(0.74f, 0.58f), s.y * 0.28f, paint);
    p.FillRoundRect(at(0.1f, 0.55f), at(0.9f, 1.0f), s.y * 0.22f, paint);
}

// An arrow up (or down) with a short shaft, centred on c.
void Arrow(Painter& p, glm::vec2 c, float size, bool up, const glm::vec4& col) {
    // Up is negative because y grows downwards.
    const float d = up ? -1.0f : 1.0f;
    p.FillPolygon({c + glm::vec2(0, d * size * 0.5f), c + glm::vec2(size * 0.42f, d * size * 0.02f),
                   c + glm::vec2(-size * 0.42f, d * size * 0.02f)},
                  col);
    // The shaft begins inside the head, so no gap shows. At size 96 pointing up, the head ends
    // 1.92 above c and the shaft starts 5.76 above it.
    p.FillRoundRect(c + glm::vec2(-size * 0.15f, up ? -size * 0.06f : -size * 0.5f),
                    c + glm::vec2(size * 0.15f, up ? size * 0.5f : size * 0.06f), size * 0.05f,
                    col);
}

void CloudSave(Painter& p) {
    const glm::vec2 min{20, 24}, max{340, 236};
    CloudShape(p, min + glm::vec2(0, 10), max + glm::vec2(0, 10),
               WithAlpha(FA::Darker(kSky, 0.5f), 0.35f));
    // Five units larger on each side than the white cloud drawn next, so it remains visible as a
    // rim.
    CloudShape(p, min - glm::vec2(5), max + glm::vec2(5), Hex("#B9DDF7"));
    CloudShape(p, min, max, Paint::Linear({0, 24}, kWhite, {0, 236}, Hex("#E6F3FD")));
    // Up and down: the factory goes to the cloud and comes back.
    Arrow(p, {150, 150}, 96, true, kMint);
    // The centres are only 64 apart and each head is about 81 wide, but the heads don't touch: the
    // upper one ends near y 148 and the lower one starts near 158.
    Arrow(p, {214, 156}, 96, false, kSkyInk);
    p.FillEllipse({126, 80}, {60, 16}, WithAlpha(kWhite, 0.8f));
}

void ButtonIcon(Painter& p, bool up) {
    const glm::vec4 ink = up ? Hex("#3A9A77") : Hex("#3F7FB5");
    CloudShape(p, {8, 28}, {112, 100}, WithAlpha(FA::Darker(ink, 0.3f), 0.4f));
    CloudShape(p, {8, 22}, {112, 94}, kWhite);
    Arrow(p, {60, 66}, 44, up, ink);
}
}  // namespace

void CloudSaveSprites::Register() {
    FA::Register();
    FA::Add("cloud_save", 360, 260, CloudSave);
    // The wrapper fixes the direction, since a drawing function receives only the painter.
    FA::Add("icon_upload", 120, 120, [](Painter& p) { ButtonIcon(p, true); });
    FA::Add("icon_download", 120, 120, [](Painter& p) { ButtonIcon(p, false); });
}
