/*
 * Decodes UTF-8 into characters, gives each a face and line-break flags, then shapes runs of equal
 * face with HarfBuzz. Break rules are settled on characters first, because shaping may merge or
 * split them into a different number of glyphs. The flags are then carried over to glyphs by
 * matching byte offsets with HarfBuzz clusters. Newlines bypass shaping and become marker glyphs.
 * The character list and HarfBuzz buffer are shared by all calls, so calls to Shape must not
 * overlap.
 */
#include "engine/text/TextShaper.h"

#include <hb.h>

#include "engine/text/Font.h"
#include "engine/text/FontFace.h"

namespace engine {

// The caller must ensure i < s.size(). The lead byte gives the number of continuation bytes, each
// adding six bits: E3 81 82 goes 0x3, 0xC1, 0x3042. Each call advances i by at least one, so
// decoding loops end on malformed input too.
uint32_t TextShaper::NextCodepoint(std::string_view s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t c = b(i);
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        // A stray continuation byte or an impossible lead byte is skipped alone, so decoding can
        // resume at the next byte.
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= s.size() || (b(i + k) & 0xC0) != 0x80) {
            // Stops on the offending byte without consuming it: E4 followed by 'A' gives U+FFFD
            // and then 'A'. For a truncated sequence, i lands exactly on the end of the text.
            i += k;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

namespace {

bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0;
}

// Scripts written without spaces between words: a line may break between any two of
// their characters.
bool IsIdeographic(uint32_t cp) {
    // Hangul syllables lie outside these ranges, so Korean text breaks at its spaces.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0x20000 && cp <= 0x2FFFF) ||
           (cp >= 0x3040 && cp <= 0x30FF);
}

// Punctuation that must not start a line (it sticks to the character before it)...
bool NoBreakBefore(uint32_t cp) {
    switch (cp) {
        case ',':
        case '.':
        case '!':
        case '?':
        case ':':
        case ';':
        case ')':
        case ']':
        case '}':
        case '%':
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x3009:
        case 0x300B:
        case 0x2026:
        case 0x30FC:
            return true;
        default:
            return false;
    }
}
// ...and punctuation that must not end one.
bool NoBreakAfter(uint32_t cp) {
    switch (cp) {
        case '(':
        case '[':
        case '{':
        case 0xFF08:
        case 0x300C:
        case 0x300E:
        case 0x3010:
        case 0x3008:
        case 0x300A:
            return true;
        default:
            return false;
    }
}

// Besides combining marks, this accepts the zero-width joiner and variation selectors, which also
// modify their neighbours and must not be separated from the character before them.
bool IsMark(uint32_t cp) {
    const hb_unicode_general_category_t cat =
        hb_unicode_general_category(hb_unicode_funcs_get_default(), cp);
    return cat == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           cat == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           cat == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || cp == 0x200D ||
           (cp >= 0xFE00 && cp <= 0xFE0F);
}

// One decoded character before shaping. `offset` is its byte position in the whole text, the same
// scale as HarfBuzz's cluster values, which is what lets glyphs be matched back to characters.
struct Char {
    uint32_t cp;
    uint32_t offset;
    FontFace* face;
    uint8_t flags;
};

// Owns the HarfBuzz buffer and keeps the vector's capacity from one call to the next.
struct ShapeScratch {
    std::vector<Char> chars;
    hb_buffer_t* buffer = nullptr;
    ~ShapeScratch() {
        if (buffer) hb_buffer_destroy(buffer);
    }
};

ShapeScratch& Scratch() {
    static ShapeScratch s;
    if (!s.buffer) s.buffer = hb_buffer_create();
    return s;
}

}  // namespace

void TextShaper::Shape(Font& font, std::string_view text, ShapedText& out) {
    out.glyphs.clear();
    // Set before the early return, so empty text still names its font. This is a plain pointer:
    // the font must outlive the use of `out`.
    out.font = &font;
    if (!font.valid() || text.empty()) return;
    ShapeScratch& sc = Scratch();
    std::vector<Char>& chars = sc.chars;
    chars.clear();

    // Characters with their face and break class.
    for (size_t i = 0; i < text.size();) {
        // Taken before decoding moves i, so it points at the character's first byte.
        const uint32_t off = static_cast<uint32_t>(i);
        const uint32_t cp = NextCodepoint(text, i);
        Char c{cp, off, nullptr, 0};
        if (cp == '\n') {
            c.flags = ShapedGlyph::kNewline;
        } else if (cp == '\r') {
            // Dropping the carriage return makes "\r\n" count as one line break.
            continue;
        } else {
            if (IsMark(cp) && !chars.empty() && chars.back().face) {
                // A mark from another face would start a new run, and HarfBuzz could not position
                // it on its base. After a newline there is no face to inherit, so the mark gets
                // its own lookup.
                c.face = chars.back().face;
            } else {
                c.face = font.FaceFor(cp);
            }
            if (IsSpace(cp)) c.flags |= ShapedGlyph::kSpace | ShapedGlyph::kBreakAfter;
            if (cp == '-' || cp == '/') c.flags |= ShapedGlyph::kBreakAfter;
        }
        chars.push_back(c);
    }
    // Breaks between ideographs (and around them), except where punctuation forbids it.
    for (size_t k = 0; k + 1 < chars.size(); ++k) {
        const uint32_t a = chars[k].cp, b = chars[k + 1].cp;
        // Either side being ideographic is enough, so a break is also possible where Latin text
        // meets Chinese. In 中国。 a line may end after 中 but not after 国, because 。 must not start a
        // line.
        if ((IsIdeographic(a) || IsIdeographic(b)) && !NoBreakBefore(b) && !NoBreakAfter(a) &&
            !IsMark(b))
            chars[k].flags |= ShapedGlyph::kBreakAfter;
        // Comes after the flags above so that it can also cancel a hyphen's or slash's break, as
        // in "-,". A break after a space is kept.
        if (NoBreakBefore(b) && !(chars[k].flags & ShapedGlyph::kSpace))
            chars[k].flags &= ~ShapedGlyph::kBreakAfter;
        // A minus sign stays with its number ("-6.25%"), a range with its end ("1-5").
        if (a == '-' && b >= '0' && b <= '9') chars[k].flags &= ~ShapedGlyph::kBreakAfter;
    }

    hb_buffer_t* buf = sc.buffer;
    size_t k = 0;
    while (k < chars.size()) {
        if (chars[k].flags & ShapedGlyph::kNewline) {
            ShapedGlyph g;
            // The marker keeps a null face and zero advance; only its flag and source offset
            // matter.
            g.cluster = chars[k].offset;
            g.flags = ShapedGlyph::kNewline;
            out.glyphs.push_back(g);
            ++k;
            continue;
        }
        // A run: consecutive characters of one face, up to a line break.
        size_t end = k;
        // The character at k always matches its own face, so a run is never empty and the outer
        // loop always moves on.
        FontFace* face = chars[k].face;
        while (end < chars.size() && chars[end].face == face &&
               !(chars[end].flags & ShapedGlyph::kNewline))
            ++end;
        const uint32_t runStart = chars[k].offset;
        const uint32_t runEnd =
            end < chars.size() ? chars[end].offset : static_cast<uint32_t>(text.size());

        hb_buffer_clear_contents(buf);
        // Passing the whole text with a run range lets HarfBuzz see the neighbouring characters as
        // context, and makes clusters byte offsets into the whole text rather than into the run.
        hb_buffer_add_utf8(buf, text.data(), static_cast<int>(text.size()), runStart,
                           static_cast<int>(runEnd - runStart));
        // Script and direction are guessed from the buffer's contents, so this must follow the add
        // and precede hb_shape.
        hb_buffer_guess_segment_properties(buf);
        hb_shape(face->hbFont(), buf, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
        // Converts font units to ems: an advance of 1024 in a face with 2048 units per em becomes
        // 0.5, which is 16 pixels at size 32.
        const float inv = 1.0f / face->unitsPerEm();
        const size_t first = out.glyphs.size();
        for (unsigned g = 0; g < count; ++g) {
            ShapedGlyph sg;
            sg.face = face;
            sg.gid = info[g].codepoint;
            sg.advance = pos[g].x_advance * inv;
            sg.xOffset = pos[g].x_offset * inv;
            sg.yOffset = pos[g].y_offset * inv;
            sg.cluster = info[g].cluster;
            out.glyphs.push_back(sg);
        }
        // Flags belong to the last glyph of each character's cluster.
        size_t c = k;
        // Walks glyphs and characters side by side. `c` only moves forward, to the last character
        // starting at or before the glyph's cluster, so this relies on clusters not decreasing
        // along the run.
        for (size_t g = first; g < out.glyphs.size(); ++g) {
            ShapedGlyph& sg = out.glyphs[g];
            while (c + 1 < end && chars[c + 1].offset <= sg.cluster) ++c;
            // Only a cluster's final glyph may carry the break; otherwise a line could end between
            // a base and its mark.
            const bool lastOfCluster =
                g + 1 == out.glyphs.size() || out.glyphs[g + 1].cluster != sg.cluster;
            if (chars[c].flags & ShapedGlyph::kSpace) sg.flags |= ShapedGlyph::kSpace;
            if (lastOfCluster) {
                // The cluster may span several characters (ligatures): take the last one's break.
                size_t last = c;
                // For an "fi" ligature at offset 0 followed by a glyph at cluster 2, `last` moves
                // from 'f' to 'i', since offset 1 is below 2. The run's last glyph takes all
                // remaining characters.
                while (last + 1 < end && (g + 1 == out.glyphs.size() ||
                                          chars[last + 1].offset < out.glyphs[g + 1].cluster))
                    ++last;
                sg.flags |= chars[last].flags & ShapedGlyph::kBreakAfter;
            }
        }
        k = end;
    }
}

}  // namespace engine
