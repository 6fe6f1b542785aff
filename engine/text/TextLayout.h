#pragma once
// Lays shaped text into a rectangle: line breaks ("\n" and wrapping at the rectangle's
// width), alignment (left / centre / right x top / middle / bottom), line spacing and an
// optional best fit that shrinks the size until the text fits. Coordinates are relative to
// the rectangle's top-left corner with +y down (the way lines are stacked).
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/text/TextShaper.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextLayoutSettings {
    float fontSize = 32;      // pixels per em
    glm::vec2 extents{0, 0};  // the rectangle
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;                 // break lines at extents.x (when it is > 0)
    bool bestFit = false;             // shrink from maxSize down to minSize until it fits
                                      // (in height, in width when not wrapping, and without
                                      // a word cut in two where a smaller size avoids it)
    float minSize = 10, maxSize = 0;  // maxSize 0 = fontSize
    float lineSpacing = 1.0f;         // multiple of the font's line height
};

struct PlacedGlyph {
    FontFace* face = nullptr;
    uint32_t gid = 0;
    glm::vec2 pen{0};  // pen position on the baseline
    uint32_t cluster = 0;
};

struct TextLine {
    uint32_t first = 0, last = 0;  // glyph range [first, last) of the shaped text
    float width = 0;               // without trailing spaces
    bool cutsWord = false;         // ends inside a word that was wider than the line
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    glm::vec2 size{0};    // the widest line and the height of all lines
    glm::vec2 origin{0};  // top-left of the text block after alignment
    float fontSize = 0;   // the size used (best fit may have shrunk it)
    void Clear() {
        glyphs.clear();
        lines.clear();
        size = origin = glm::vec2(0);
        fontSize = 0;
    }
};

class TextLayout {
  public:
    static void Layout(const ShapedText& text, const TextLayoutSettings& settings,
                       TextLayoutResult& out);
    // The size the text takes at fontSize; maxWidth <= 0 = one line per paragraph. `lines`
    // is scratch storage (and receives the line ranges).
    static glm::vec2 Measure(const ShapedText& text, float fontSize, float maxWidth,
                             float lineSpacing, std::vector<TextLine>& lines);
};

}  // namespace engine
