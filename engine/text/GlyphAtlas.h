#pragma once
// The shared glyph cache: every glyph drawn by the UI (and by the icon painter) is
// rendered once per face, pixel size and outline width into RGBA pages (white, coverage in
// alpha) and reused from then on.
#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>

#include "engine/text/AtlasPacker.h"

namespace engine {

class FontFace;

struct Glyph {
    const Image* page = nullptr;  // nullptr for blank glyphs (spaces)
    glm::vec2 uv0{0}, uv1{0};     // top-left and bottom-right texture coordinates
    int x = 0, y = 0;             // bitmap position in the page, pixels
    int width = 0, height = 0;    // bitmap size, pixels
    int left = 0, top = 0;        // offset from the pen position: right, and up from the baseline
};

class GlyphAtlas {
  public:
    static GlyphAtlas& Get();

    // The glyph at pixelSize pixels per em (rendered on first request). Never null.
    const Glyph& Find(FontFace* face, uint32_t glyphIndex, int pixelSize, int outlinePx = 0);

    size_t pageCount() const { return packer_.pageCount(); }
    const Image* page(size_t index) const { return packer_.page(index); }
    size_t glyphCount() const { return glyphs_.size(); }

  private:
    GlyphAtlas() : packer_(1024, 2, 0x00FFFFFFu) {}
    struct Key {
        const FontFace* face;
        uint32_t gid;
        uint16_t size;
        uint16_t outline;
        bool operator==(const Key& o) const {
            return face == o.face && gid == o.gid && size == o.size && outline == o.outline;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    AtlasPacker packer_;
    std::unordered_map<Key, Glyph, KeyHash> glyphs_;
};

}  // namespace engine
