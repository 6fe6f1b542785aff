#include "ui/art/AppIconArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ImageScale.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "ui/art/SpriteKit.h"
#include "ui/framework/FrameworkArt.h"

using engine::Image;
using engine::Paint;
using engine::Painter;
using namespace SpriteKit;

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 96, 128, 256, 512};

// Where things go on a master of `side` pixels. Large icons show the whole loading-screen
// picture; small ones (32 px and below) drop the cloud and the twinkle, let the factory fill
// the tile and thicken the outline, so that the silhouette still reads at 16 px.
struct Layout {
    int side = 0;
    float margin = 0, corner = 0, border = 0;
    glm::ivec2 factory{0};
    bool decorations = false;
};

Layout LayoutFor(int size) {
    Layout l;
    if (size > 32) {
        l.side = AppIconArt::kMasterSize;
        l.margin = 26;
        l.corner = 170;
        l.factory = {(l.side - 640) / 2, 150};
        l.decorations = true;
    } else {
        l.side = 704;
        l.margin = 0;
        l.corner = 150;
        l.factory = {(l.side - 640) / 2, 62};
    }
    // The chocolate outline of the game's panels, at least about a pixel and a quarter wide
    // in the final icon.
    l.border = std::max(14.0f, 1.25f * static_cast<float>(l.side) / static_cast<float>(size));
    return l;
}

// Straight-alpha "over" of one sprite of the "UI" atlas, its top-left corner at (x, y).
void Stamp(Image& dst, const char* spriteName, int x, int y) {
    const engine::Sprite* sprite = engine::SpriteAtlas::GetOrCreate("UI").GetSprite(spriteName);
    if (!sprite || !sprite->texture) return;
    const Image& page = *sprite->texture;
    const int sx = static_cast<int>(std::lround(sprite->uvMin.x * page.width));
    const int sy = static_cast<int>(std::lround(sprite->uvMin.y * page.height));
    const int w = static_cast<int>(sprite->size.x), h = static_cast<int>(sprite->size.y);
    for (int j = 0; j < h; ++j) {
        const int ty = y + j;
        if (ty < 0 || ty >= dst.height) continue;
        for (int i = 0; i < w; ++i) {
            const int tx = x + i;
            if (tx < 0 || tx >= dst.width) continue;
            const uint8_t* s = page.At(sx + i, sy + j);
            uint8_t* d = dst.At(tx, ty);
            const float sa = s[3] / 255.0f, da = d[3] / 255.0f;
            const float a = sa + da * (1 - sa);
            if (a <= 0) continue;
            for (int c = 0; c < 3; ++c) {
                const float v = (s[c] * sa + d[c] * da * (1 - sa)) / a;
                d[c] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
            }
            d[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
        }
    }
}

void PaintTile(Painter& p, const Layout& l) {
    const glm::vec2 lo{l.margin}, hi = p.size() - glm::vec2(l.margin);
    p.FillRoundRect(lo, hi, l.corner, kChocolate);
    // The loading screen's sky, from its blue top through lavender to its pink floor.
    p.FillRoundRect(lo + glm::vec2(l.border), hi - glm::vec2(l.border), l.corner - l.border,
                    Paint::Linear(lo, Hex("#A6D6F7"), hi, Hex("#FFC6D6")));
}

}  // namespace

std::span<const int> AppIconArt::Sizes() {
    return kSizes;
}

Image AppIconArt::Master(int size) {
    FrameworkArt::Register();
    const Layout l = LayoutFor(size);
    Image master;
    master.Resize(l.side, l.side);
    Painter tile(master, 0, 0, l.side, l.side);
    PaintTile(tile, l);
    // The loading screen's factory (640 x 600) sits low on the tile, its smoke rising to the
    // upper right; a cloud drifts behind it on the left.
    if (l.decorations) Stamp(master, "cloud", 48, 120);
    Stamp(master, "loading_factory", l.factory.x, l.factory.y);
    if (l.decorations) Stamp(master, "sparkle", 150, 96);
    return master;
}

Image AppIconArt::Paint(int size) {
    return engine::ResampleImage(Master(size), size, size);
}
