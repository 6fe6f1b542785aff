#pragma once
// A font as the UI asks for it: an ordered chain of faces. Each codepoint is drawn by the
// first face of the chain that has it (the rounded Latin face, then the CJK face), then by
// whatever system face fontconfig finds for it.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FontFace;

class Font {
  public:
    Font(std::string name, std::vector<FontFace*> faces);

    const std::string& name() const { return name_; }
    // False when no face could be loaded: such a font measures and draws nothing.
    bool valid() const { return !faces_.empty(); }
    FontFace* primary() const { return faces_.empty() ? nullptr : faces_.front(); }
    const std::vector<FontFace*>& faces() const { return faces_; }

    // The face that draws the codepoint; the primary face (its missing-glyph box) when no
    // face at all has it.
    FontFace* FaceFor(uint32_t codepoint);

    // Line metrics of the primary face in em units.
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }  // negative
    float lineHeight() const { return lineHeight_; }

  private:
    std::string name_;
    std::vector<FontFace*> faces_;  // owned by FontLibrary
    std::unordered_map<uint32_t, FontFace*> cache_;
    float ascender_ = 0.8f, descender_ = -0.2f, lineHeight_ = 1.0f;
};

}  // namespace engine
