/*
 * Opens one font file twice, with FreeType for metrics and bitmaps and with HarfBuzz for shaping,
 * and scales the metrics to em fractions. Render draws a glyph by its index, not its codepoint,
 * and passes the coverage through Dilate when an outline is wanted. The pixel size is state of the
 * FreeType face, shared by successive Render calls.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<FontFace> FontFace::Load(FT_LibraryRec_* library, const std::string& file,
                                         int index) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &face) != 0 || !face) return nullptr;
    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(index));
    // HarfBuzz objects are reference counted: the face holds the blob and the font holds the face,
    // so dropping these local references leaves hb_ as the one to release.
    hb_blob_destroy(blob);
    hb_font_t* hb = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    // Shaping in font units: advances divide by units-per-em into em fractions.
    const int upem = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    hb_font_set_scale(hb, upem, upem);
    hb_ot_font_set_funcs(hb);

    auto f = std::unique_ptr<FontFace>(new FontFace());
    f->face_ = face;
    f->hb_ = hb;
    f->file_ = file;
    f->family_ = face->family_name ? face->family_name : "";
    f->upem_ = static_cast<float>(upem);
    f->ascender_ = static_cast<float>(face->ascender) / upem;
    f->descender_ = static_cast<float>(face->descender) / upem;
    // The descender is negative, so adding it subtracts its depth: height 1200, ascender 900,
    // descender -200 and 1000 units per em leave a gap of 0.1. A negative gap becomes 0.
    f->lineGap_ =
        std::max(0.0f, static_cast<float>(face->height - face->ascender + face->descender) / upem);
    return f;
}

FontFace::~FontFace() {
    if (hb_) hb_font_destroy(hb_);
    if (face_) FT_Done_Face(face_);
}

uint32_t FontFace::GlyphIndex(uint32_t codepoint) const {
    return FT_Get_Char_Index(face_, codepoint);
}

namespace {
// Grows coverage by r pixels with a round brush: each pixel takes the largest coverage
// found within the radius, weighted at the rim so the outline stays smooth.
void Dilate(const std::vector<uint8_t>& src, int w, int h, int r, std::vector<uint8_t>& dst,
            int& dw, int& dh) {
    dw = w + r * 2;
    dh = h + r * 2;
    dst.assign(static_cast<size_t>(dw) * dh, 0);
    const float rr = static_cast<float>(r) + 0.5f;
    for (int y = 0; y < dh; ++y) {
        for (int x = 0; x < dw; ++x) {
            float best = 0;
            for (int oy = -r; oy <= r; ++oy) {
                const int sy = y - r + oy;
                if (sy < 0 || sy >= h) continue;
                for (int ox = -r; ox <= r; ++ox) {
                    const int sx = x - r + ox;
                    if (sx < 0 || sx >= w) continue;
                    const float d = std::sqrt(static_cast<float>(ox * ox + oy * oy));
                    // For r = 2, rr is 2.5: distance 1 has full weight, distance 2 has half, and
                    // the corner at 2.83 has none, which rounds the brush.
                    const float weight = std::clamp(rr - d, 0.0f, 1.0f);
                    const float v = src[static_cast<size_t>(sy) * w + sx] * weight;
                    if (v > best) best = v;
                }
            }
            dst[static_cast<size_t>(y) * dw + x] =
                static_cast<uint8_t>(std::min(255.0f, best + 0.5f));
        }
    }
}
}  // namespace

bool FontFace::Render(uint32_t gid, int pixelSize, int outlinePx, GlyphBitmap& out) {
    if (pixelSize != currentSize_) {
        if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
        // Stored only after success, so a size that was refused is tried again on the next call.
        currentSize_ = pixelSize;
    }
    if (FT_Load_Glyph(face_, gid, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return false;
    if (FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bm = face_->glyph->bitmap;
    GlyphBitmap plain;
    plain.width = static_cast<int>(bm.width);
    plain.height = static_cast<int>(bm.rows);
    plain.left = face_->glyph->bitmap_left;
    plain.top = face_->glyph->bitmap_top;
    plain.coverage.resize(static_cast<size_t>(plain.width) * plain.height);
    for (int y = 0; y < plain.height; ++y) {
        // Rows lie pitch bytes apart, which may be more than the width, so they are copied one by
        // one into a tightly packed array.
        const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        std::copy(row, row + plain.width,
                  plain.coverage.begin() + static_cast<ptrdiff_t>(y) * plain.width);
    }
    // A blank glyph such as a space succeeds with an empty bitmap and gets no outline box.
    if (outlinePx <= 0 || plain.width == 0) {
        out = std::move(plain);
        return true;
    }
    // The bitmap grows by outlinePx on every side and top counts upward, so left 1 and top 10 with
    // an outline of 2 become -1 and 12.
    out.left = plain.left - outlinePx;
    out.top = plain.top + outlinePx;
    Dilate(plain.coverage, plain.width, plain.height, outlinePx, out.coverage, out.width,
           out.height);
    return true;
}

}  // namespace engine
