/*
 * Renders glyphs on first request, copies them into shared atlas pages and returns the cached
 * record afterwards. Find looks in the map, then asks the face for a bitmap and the packer for
 * room, and stores the Glyph under its face, index, size and outline. Blank or failed results are
 * cached the same way, with a null page.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <functional>

#include "engine/text/FontFace.h"

namespace engine {

GlyphAtlas& GlyphAtlas::Get() {
    static GlyphAtlas atlas;
    return atlas;
}

size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.face);
    h ^= (static_cast<size_t>(k.gid) << 20) ^ (static_cast<size_t>(k.size) << 4) ^ k.outline;
    return h * 0x9E3779B97F4A7C15ull;
}

const Glyph& GlyphAtlas::Find(FontFace* face, uint32_t glyphIndex, int pixelSize, int outlinePx) {
    // Clamping comes before the key is built, so both values fit its 16-bit fields and size 2000
    // shares the entry for 1024.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    outlinePx = std::clamp(outlinePx, 0, 64);
    const Key key{face, glyphIndex, static_cast<uint16_t>(pixelSize),
                  static_cast<uint16_t>(outlinePx)};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    Glyph g;
    GlyphBitmap bm;
    if (face && face->Render(glyphIndex, pixelSize, outlinePx, bm) && bm.width > 0 &&
        bm.height > 0) {
        AtlasPacker::Slot slot;
        if (packer_.Allocate(bm.width, bm.height, slot)) {
            Image& img = *slot.page;
            for (int y = 0; y < bm.height; ++y)
                for (int x = 0; x < bm.width; ++x) {
                    uint8_t* p = img.At(slot.x + x, slot.y + y);
                    p[0] = p[1] = p[2] = 255;
                    p[3] = bm.coverage[static_cast<size_t>(y) * bm.width + x];
                }
            ++img.version;
            // One factor serves both axes, so pages must be square.
            const float inv = 1.0f / static_cast<float>(img.width);
            g.page = &img;
            g.x = slot.x;
            g.y = slot.y;
            g.uv0 = {slot.x * inv, slot.y * inv};
            g.uv1 = {(slot.x + bm.width) * inv, (slot.y + bm.height) * inv};
        }
        g.width = bm.width;
        g.height = bm.height;
        g.left = bm.left;
        g.top = bm.top;
    }
    // Later insertions do not move map elements, so the returned reference stays valid.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
