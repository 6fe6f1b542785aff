#pragma once
// A label: a UTF-8 string in the game's font (any script: the font falls back per run),
// with size, colour, alignment, wrapping, line breaks, best fit and an outline and/or drop
// shadow that keep numbers readable over the 3D scene. Shaping is cached until the string
// or the font changes, layout until the size or the rectangle changes.
//
// A label may show a message of the catalogue (a layout's text): it keeps the message's
// source text so that, when the player changes the language, it shows the message again in
// the new one, unless the game has written a text of its own into it since.
#include <string>
#include <string_view>

#include "engine/text/TextLayout.h"
#include "engine/text/TextShaper.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Font;

class Text : public Graphic {
  public:
    Text();

    std::string text;
    float fontSize = 40;  // canvas pixels per em
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;  // false: lines run past the rect's width
    bool bestFit = false;
    float minSize = 10, maxSize = 0;  // best fit range; maxSize 0 = fontSize
    float lineSpacing = 1.0f;
    std::string font;  // fontconfig family; empty = the game's font

    bool outline = false;
    glm::vec4 outlineColor{0, 0, 0, 0.6f};
    float outlineWidth = 3;  // canvas pixels
    bool shadow = false;
    glm::vec4 shadowColor{0, 0, 0, 0.35f};
    glm::vec2 shadowOffset{2, -3};  // canvas pixels, +y up

    // Natural size of the text: unwrapped width, and height when wrapped at maxWidth
    // (<= 0: unwrapped). Uses fontSize (not the best-fit size).
    glm::vec2 PreferredSize(float maxWidth = 0);
    float preferredWidth() { return PreferredSize(0).x; }
    float preferredHeight();  // wrapped at the current rect width when wrap is on
    // The layout for the current rect (glyph positions, lines, measured size, size used).
    const TextLayoutResult& layout();
    // The laid-out text leaves its rect (wider when not wrapping, or taller), or a word had
    // to be cut in two to fit, even after best fit.
    bool Overflows();
    // Size after best fit (fontSize when best fit is off).
    float renderedFontSize() { return layout().fontSize; }
    size_t glyphCount() { return layout().glyphs.size(); }

    glm::vec4 SourceColor(int source) const override;

    // Shows the catalogue's text for (context, source text) in the language in use.
    void SetMessage(std::string_view context, std::string_view source);
    const std::string& messageSource() const { return messageSource_; }
    const std::string& messageContext() const { return messageContext_; }
    // After a language change: the message again, in the language now in use. False (and
    // nothing changed) without a message or when the text is no longer the message's.
    bool ShowMessageAgain();
    // ShowMessageAgain on every label of the scene, hidden ones included.
    static void ShowMessagesAgain();

  protected:
    void OnPopulateMesh(UIMesh& mesh, const Rect& rect, float pixelScale) override;
    bool MeshInputsChanged() override;

  private:
    std::string messageSource_, messageContext_, messageShown_;

    Font* ResolveFont();
    void EnsureShaped();
    bool EnsureLayout(glm::vec2 extents);  // true when it laid out again

    ShapedText shaped_;
    std::string shapedString_;
    std::string shapedFontName_;
    Font* shapedFont_ = nullptr;
    bool shapedValid_ = false;

    TextLayoutResult layout_;
    TextLayoutSettings layoutSettings_;
    bool layoutValid_ = false;
    std::vector<TextLine> scratchLines_;

    struct Look {
        bool outline = false, shadow = false;
        float outlineWidth = 0;
        glm::vec2 shadowOffset{0};
        bool operator==(const Look&) const = default;
    };
    Look lastLook_;
};

}  // namespace engine
