/*
 * Picks the face for a codepoint from the chain, then the library's fallback, then the first face,
 * and takes the line metrics from that first face.
 */
#include "engine/text/Font.h"

#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"

namespace engine {

Font::Font(std::string name, std::vector<FontFace*> faces)
    : name_(std::move(name)), faces_(std::move(faces)) {
    if (FontFace* p = primary()) {
        ascender_ = p->ascender();
        descender_ = p->descender();
        lineHeight_ = p->ascender() - p->descender() + p->lineGap();
        if (lineHeight_ <= 0) lineHeight_ = 1.2f;
    }
}

FontFace* Font::FaceFor(uint32_t codepoint) {
    if (faces_.empty()) return nullptr;
    if (auto it = cache_.find(codepoint); it != cache_.end()) return it->second;
    FontFace* found = nullptr;
    for (FontFace* f : faces_)
        if (f->GlyphIndex(codepoint) != 0) {
            found = f;
            break;
        }
    if (!found) found = FontLibrary::Get().FallbackFor(codepoint);
    if (!found) found = faces_.front();
    // The last resort is cached too, so the library is asked at most once per codepoint by each
    // font.
    cache_.emplace(codepoint, found);
    return found;
}

}  // namespace engine
