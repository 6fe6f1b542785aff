/*
 * Turns a label's string into textured quads in three steps: shaping into glyphs, layout within a
 * box, and mesh building. EnsureLayout runs EnsureShaped first, and reshaping drops the old
 * layout, so the steps keep their order whichever method asks. Measuring for PreferredSize
 * branches off after shaping and leaves the laid-out result alone. Catalogue messages are a
 * separate matter: they only write the string, which the next shaping then picks up.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <vector>

#include "base/Translations.h"
#include "engine/scene/Scene.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

Text::Text() {
    raycastTarget = false;
}

void Text::SetMessage(std::string_view context, std::string_view source) {
    messageContext_ = context;
    messageSource_ = source;
    // Both strings get the same value here. ShowMessageAgain compares them later, and a difference
    // means the game has written its own text, which must stay.
    text = messageShown_ = base::Tr(context, source);
}

bool Text::ShowMessageAgain() {
    if (messageSource_.empty() || text != messageShown_) return false;
    text = messageShown_ = base::Tr(messageContext_, messageSource_);
    return true;
}

void Text::ShowMessagesAgain() {
    std::vector<Text*> labels;
    Scene& scene = Scene::Get();
    for (Node* root : {scene.root(), scene.persistentRoot()})
        if (root) root->GetComponentsInChildren<Text>(labels, true);
    for (Text* t : labels) t->ShowMessageAgain();
}

Font* Text::ResolveFont() {
    return FontLibrary::Get().Find(font);
}

void Text::EnsureShaped() {
    if (shapedValid_ && shapedString_ == text && shapedFontName_ == font) return;
    shapedString_ = text;
    shapedFontName_ = font;
    shapedFont_ = ResolveFont();
    if (shapedFont_) {
        TextShaper::Shape(*shapedFont_, text, shaped_);
    } else {
        // Without a font the glyphs of the previous string must go, or they would be laid out as
        // if they were this one's.
        shaped_.Clear();
    }
    shapedValid_ = true;
    // New glyphs outdate the layout even when size, alignment and box are unchanged, which
    // EnsureLayout's comparison alone would not notice.
    layoutValid_ = false;
}

bool Text::EnsureLayout(glm::vec2 extents) {
    EnsureShaped();
    TextLayoutSettings s;
    s.fontSize = fontSize;
    s.extents = extents;
    s.alignment = alignment;
    s.wrap = wrap;
    s.bestFit = bestFit;
    s.minSize = minSize;
    s.maxSize = maxSize;
    s.lineSpacing = lineSpacing;
    const TextLayoutSettings& o = layoutSettings_;
    const bool same = layoutValid_ && o.fontSize == s.fontSize && o.extents == s.extents &&
                      o.alignment == s.alignment && o.wrap == s.wrap && o.bestFit == s.bestFit &&
                      o.minSize == s.minSize && o.maxSize == s.maxSize &&
                      o.lineSpacing == s.lineSpacing;
    if (same) return false;
    layoutSettings_ = s;
    TextLayout::Layout(shaped_, s, layout_);
    layoutValid_ = true;
    return true;
}

const TextLayoutResult& Text::layout() {
    const glm::vec2 size = node() && node()->rect() ? node()->rect()->size() : glm::vec2(0);
    EnsureLayout(size);
    return layout_;
}

bool Text::Overflows() {
    const TextLayoutResult& l = layout();
    if (l.glyphs.empty()) return false;
    const glm::vec2 box = node() && node()->rect() ? node()->rect()->size() : glm::vec2(0);
    constexpr float kSlack = 1.0f;  // canvas pixels of rounding
    for (const TextLine& line : l.lines)
        if (line.cutsWord) return true;
    // Width counts only without wrapping. In a box 100 wide, an unwrapped line of 100.8 still fits
    // and one of 101.5 overflows.
    return l.size.y > box.y + kSlack || (!wrap && l.size.x > box.x + kSlack);
}

glm::vec2 Text::PreferredSize(float maxWidth) {
    EnsureShaped();
    return TextLayout::Measure(shaped_, fontSize, maxWidth, lineSpacing, scratchLines_);
}

float Text::preferredHeight() {
    const float w = wrap && node() && node()->rect() ? node()->rect()->size().x : 0;
    return PreferredSize(w).y;
}

glm::vec4 Text::SourceColor(int source) const {
    // The label's own alpha scales the outline and shadow too, so they fade with the fill: 0.6 at
    // half alpha gives 0.3.
    if (source == 1)
        return {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a};
    if (source == 2) return {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * color.a};
    return color;
}

bool Text::MeshInputsChanged() {
    const glm::vec2 size = node() && node()->rect() ? node()->rect()->size() : glm::vec2(0);
    const bool relaid = EnsureLayout(size);
    // Colours are left out because SourceColor supplies them at drawing time; these four values
    // change the quads themselves.
    const Look look{outline, shadow, outlineWidth, shadowOffset};
    const bool lookChanged = !(look == lastLook_);
    lastLook_ = look;
    return relaid || lookChanged;
}

void Text::OnPopulateMesh(UIMesh& m, const Rect& rect, float pixelScale) {
    EnsureLayout({rect.width, rect.height});
    if (layout_.glyphs.empty()) return;
    const float size = layout_.fontSize;
    const float scale = pixelScale > 0 ? pixelScale : 1.0f;
    // Glyphs are rasterised at the canvas scale and shrunk back by k. Size 40 at scale 1.5 gives
    // 60 bitmap pixels and k = 2/3, so a bitmap 30 wide covers 20 canvas pixels.
    const int rasterPx = std::max(1, static_cast<int>(std::lround(size * scale)));
    const float k = size / static_cast<float>(rasterPx);  // canvas pixels per bitmap pixel
    const int outlinePx =
        outline ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
    GlyphAtlas& atlas = GlyphAtlas::Get();
    const float top = rect.y + rect.height;

    // Back to front: shadow, outline, fill.
    const auto emit = [&](int outlineW, glm::vec2 offset, uint8_t source) {
        for (const PlacedGlyph& g : layout_.glyphs) {
            const Glyph& gl = atlas.Find(g.face, g.gid, rasterPx, outlineW);
            if (!gl.page) continue;
            m.UseTexture(gl.page);
            const float x0 = rect.x + g.pen.x + gl.left * k + offset.x;
            // The pen runs down from the rect's top while canvas y runs up. With top 100, pen 40,
            // bitmap top 45 and k = 2/3, the quad's upper edge is at 90.
            const float y1 = top - (g.pen.y - gl.top * k) + offset.y;
            const float x1 = x0 + gl.width * k;
            const float y0 = y1 - gl.height * k;
            m.AddQuad({x0, y0}, {x1, y1}, {gl.uv0.x, gl.uv1.y}, {gl.uv1.x, gl.uv0.y}, source);
        }
    };
    // The shadow uses the outline's width, so it matches the outlined shape; without an outline
    // that width is 0.
    if (shadow) emit(outlinePx, shadowOffset, 2);
    if (outline) emit(outlinePx, {0, 0}, 1);
    emit(0, {0, 0}, 0);
}

}  // namespace engine
