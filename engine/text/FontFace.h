#pragma once
// One font file (face) loaded for both rasterising (FreeType) and shaping (HarfBuzz).
// Metrics are in em units so that one shaping result serves every font size.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

// A rendered glyph's coverage (0..255 per pixel, rows top to bottom) and placement.
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0;  // pixels from the pen position to the bitmap's left edge
    int top = 0;   // pixels from the baseline up to the bitmap's top edge
    std::vector<uint8_t> coverage;
};

class FontFace {
  public:
    static std::unique_ptr<FontFace> Load(FT_LibraryRec_* library, const std::string& file,
                                          int index);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& family() const { return family_; }
    const std::string& file() const { return file_; }
    // 0 when the face has no glyph for the codepoint.
    uint32_t GlyphIndex(uint32_t codepoint) const;
    hb_font_t* hbFont() const { return hb_; }
    float unitsPerEm() const { return upem_; }
    // Em units, ascender up (positive), descender down (negative).
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }
    float lineGap() const { return lineGap_; }

    // Renders glyph `gid` at pixelSize pixels per em; outlinePx > 0 widens the coverage by
    // that many pixels (the outline behind a label).
    bool Render(uint32_t gid, int pixelSize, int outlinePx, GlyphBitmap& out);

  private:
    FontFace() = default;
    FT_FaceRec_* face_ = nullptr;
    hb_font_t* hb_ = nullptr;
    std::string family_, file_;
    float upem_ = 1000, ascender_ = 0.8f, descender_ = -0.2f, lineGap_ = 0;
    int currentSize_ = 0;
};

}  // namespace engine
