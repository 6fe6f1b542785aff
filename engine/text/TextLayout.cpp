/*
 * Breaks shaped glyphs into lines and places them inside a rectangle. Measure splits the glyph
 * sequence into index ranges and derives the block's size from them. Layout settles on a font
 * size, calling Measure for each candidate when best fit is on, then walks the final ranges to set
 * pen positions. The search and the result share one line vector, so the lines must be rebuilt at
 * the chosen size before any glyph is placed.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Font.h"

namespace engine {

namespace {

float LineBox(const ShapedText& t, float size) {
    return t.font ? t.font->lineHeight() * size : size * 1.2f;
}

// Trailing spaces count towards the range but not the width, so alignment ignores them while the
// next line can still start exactly at `last`.
void EmitLine(const ShapedText& t, uint32_t first, uint32_t last, float size,
              std::vector<TextLine>& lines, bool cutsWord = false) {
    uint32_t end = last;
    while (end > first && (t.glyphs[end - 1].flags & (ShapedGlyph::kSpace | ShapedGlyph::kNewline)))
        --end;
    float w = 0;
    for (uint32_t i = first; i < end; ++i) w += t.glyphs[i].advance * size;
    lines.push_back(TextLine{first, last, w, cutsWord});
}

void BreakLines(const ShapedText& t, float size, float maxWidth, std::vector<TextLine>& lines) {
    lines.clear();
    const auto& gs = t.glyphs;
    const uint32_t n = static_cast<uint32_t>(gs.size());
    uint32_t start = 0;
    float width = 0;
    // Signed and wider than the glyph index, so -1 can mean "no break yet" while 0 stays a valid
    // break position.
    int64_t lastBreak = -1;
    const bool wrap = maxWidth > 0;
    for (uint32_t i = 0; i < n; ++i) {
        const ShapedGlyph& g = gs[i];
        if (g.flags & ShapedGlyph::kNewline) {
            EmitLine(t, start, i, size, lines);
            start = i + 1;
            width = 0;
            lastBreak = -1;
            continue;
        }
        const float adv = g.advance * size;
        // A space never starts a wrap; it hangs past the edge. `i > start` keeps at least one
        // glyph on a line however narrow the rectangle, so the loop always advances.
        if (wrap && !(g.flags & ShapedGlyph::kSpace) && width + adv > maxWidth + 0.01f &&
            i > start) {
            uint32_t cut;
            bool cutsWord = false;
            if (lastBreak >= static_cast<int64_t>(start)) {
                // With glyphs 10 wide and maxWidth 35, "ab cd" overflows at 'c' (30 + 10). The
                // last break is the space at 2, so cut is 3 and the line [0, 3) has width 20.
                cut = static_cast<uint32_t>(lastBreak + 1);
            } else {
                // One word wider than the line: cut it between characters.
                cut = i;
                while (cut > start + 1 && gs[cut].cluster == gs[cut - 1].cluster) --cut;
                // The cut has been moved back to a cluster boundary so glyphs of one character
                // stay together, but never as far as `start`, which would emit an empty line.
                cutsWord = true;
            }
            EmitLine(t, start, cut, size, lines, cutsWord);
            start = cut;
            width = 0;
            // Glyphs between the cut and i have already been passed, so their width must be
            // counted again for the new line.
            for (uint32_t k = start; k < i; ++k) width += gs[k].advance * size;
            lastBreak = -1;
            for (uint32_t k = start; k < i; ++k)
                if (gs[k].flags & ShapedGlyph::kBreakAfter) lastBreak = k;
        }
        width += adv;
        if (g.flags & ShapedGlyph::kBreakAfter) lastBreak = i;
    }
    // Runs even when nothing is left: "a" plus a newline yields [0, 1) and the empty line [2, 2),
    // which still adds height.
    EmitLine(t, start, n, size, lines);
}

glm::vec2 BlockSize(const ShapedText& t, float size, float lineSpacing,
                    const std::vector<TextLine>& lines) {
    float w = 0;
    for (const TextLine& l : lines) w = std::max(w, l.width);
    const float box = LineBox(t, size);
    // Spacing scales only the steps between lines: three lines with box 20 and spacing 1.5 give 20
    // + 2 * 20 * 1.5 = 80.
    const float h = lines.empty() ? 0 : box + (lines.size() - 1) * box * lineSpacing;
    return {w, h};
}

}  // namespace

glm::vec2 TextLayout::Measure(const ShapedText& text, float fontSize, float maxWidth,
                              float lineSpacing, std::vector<TextLine>& lines) {
    if (text.glyphs.empty() || !text.font || !text.font->valid()) {
        lines.clear();
        return {0, 0};
    }
    BreakLines(text, fontSize, maxWidth, lines);
    return BlockSize(text, fontSize, lineSpacing, lines);
}

void TextLayout::Layout(const ShapedText& text, const TextLayoutSettings& s,
                        TextLayoutResult& out) {
    out.Clear();
    out.fontSize = s.fontSize;
    if (text.glyphs.empty() || !text.font || !text.font->valid()) return;
    const float wrapWidth = s.wrap ? s.extents.x : 0;

    float size = s.fontSize;
    glm::vec2 block{0};
    if (s.bestFit) {
        const auto fits = [&](float sz) {
            const glm::vec2 b = Measure(text, sz, wrapWidth, s.lineSpacing, out.lines);
            const bool wholeWords = std::none_of(out.lines.begin(), out.lines.end(),
                                                 [](const TextLine& l) { return l.cutsWord; });
            // When wrapping, width is not tested; the whole-word condition rejects sizes at which
            // a word had to be cut.
            return b.y <= s.extents.y + 0.5f && (s.wrap || b.x <= s.extents.x + 0.5f) && wholeWords;
        };
        const int hi = static_cast<int>(std::floor(s.maxSize > 0 ? s.maxSize : s.fontSize));
        // Candidates are whole sizes, so 9.5 to 32.7 becomes 10 to 32. A minimum above the maximum
        // is lowered to it.
        const int lo = std::min(hi, static_cast<int>(std::ceil(std::max(1.0f, s.minSize))));
        // If no size fits, the smallest one is used and the text may overflow.
        int best = lo;
        if (fits(static_cast<float>(hi))) {
            best = hi;
        } else {
            // Binary search, relying on smaller sizes fitting whenever a larger one does. For 10
            // to 19 with 15 the largest fit, it tries 14, 17, 15, 16 and keeps 15.
            int a = lo, b = hi - 1;  // the largest size in [a, b] that fits
            while (a <= b) {
                const int mid = (a + b) / 2;
                if (fits(static_cast<float>(mid))) {
                    best = mid;
                    a = mid + 1;
                } else {
                    b = mid - 1;
                }
            }
        }
        size = static_cast<float>(best);
    }
    // The last size probed need not be the best one, so the lines are rebuilt here.
    block = Measure(text, size, wrapWidth, s.lineSpacing, out.lines);
    out.fontSize = size;
    out.size = block;

    // Depends on TextAnchor's order, three columns per row: MiddleRight is 5, giving column 2 and
    // row 1.
    const int col = static_cast<int>(s.alignment) % 3;
    const int row = static_cast<int>(s.alignment) / 3;
    const float top = row == 0   ? 0
                      : row == 1 ? (s.extents.y - block.y) * 0.5f
                                 : s.extents.y - block.y;
    const Font& font = *text.font;
    const float box = LineBox(text, size);
    // Splits the line height left over by the glyphs equally above and below. With ascender 0.8,
    // descender -0.2 and line height 1.2, the baseline sits 0.9 em below the line's top.
    const float ascent =
        (font.ascender() + (font.lineHeight() - (font.ascender() - font.descender())) * 0.5f) *
        size;
    float blockLeft = s.extents.x;
    for (size_t li = 0; li < out.lines.size(); ++li) {
        const TextLine& line = out.lines[li];
        const float x = col == 0   ? 0
                        : col == 1 ? (s.extents.x - line.width) * 0.5f
                                   : s.extents.x - line.width;
        blockLeft = std::min(blockLeft, x);
        const float baseline = top + li * box * s.lineSpacing + ascent;
        float pen = x;
        for (uint32_t i = line.first; i < line.last; ++i) {
            const ShapedGlyph& g = text.glyphs[i];
            if (g.flags & ShapedGlyph::kNewline) continue;
            // Offsets shift only this glyph, not the pen. yOffset is subtracted because it points
            // up while layout y points down.
            out.glyphs.push_back(PlacedGlyph{
                g.face, g.gid, {pen + g.xOffset * size, baseline - g.yOffset * size}, g.cluster});
            pen += g.advance * size;
        }
    }
    out.origin = {out.lines.empty() ? 0 : blockLeft, top};
}

}  // namespace engine
