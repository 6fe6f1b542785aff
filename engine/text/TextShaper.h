#pragma once
// Turns a UTF-8 string into positioned glyphs with HarfBuzz, one run per face of the font's
// chain. The result is size-independent (em units), so a label shapes once per string and
// lays out at any size; it also carries the line-break opportunities the layout needs.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Font;
class FontFace;

struct ShapedGlyph {
    enum Flags : uint8_t {
        kBreakAfter = 1,  // a line may end after this glyph
        kSpace = 2,       // white space: dropped at line ends
        kNewline = 4,     // a forced line break (no glyph drawn)
    };
    FontFace* face = nullptr;
    uint32_t gid = 0;
    float advance = 0;  // em units
    float xOffset = 0, yOffset = 0;
    uint32_t cluster = 0;  // byte offset of the source character
    uint8_t flags = 0;
};

struct ShapedText {
    std::vector<ShapedGlyph> glyphs;
    Font* font = nullptr;
    void Clear() {
        glyphs.clear();
        font = nullptr;
    }
};

class TextShaper {
  public:
    // Replaces out's content (its storage is reused). An invalid font gives no glyphs.
    static void Shape(Font& font, std::string_view utf8, ShapedText& out);
    // Decodes one UTF-8 character at text[i], advancing i; malformed bytes give U+FFFD.
    static uint32_t NextCodepoint(std::string_view text, size_t& i);
};

}  // namespace engine
