#pragma once
// The process-wide font service: FreeType, fontconfig lookup and the loaded faces. The
// game's font is a bold rounded Latin face (Quicksand, else Comfortaa) with Noto Sans CJK
// behind it; system fonts fill in any other script. Fonts live for the whole process.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;

namespace engine {

class Font;
class FontFace;

class FontLibrary {
  public:
    static FontLibrary& Get();
    ~FontLibrary();

    // The game's default font (name "Default"). When none of its faces is installed it is
    // invalid: one error line is logged and text draws nothing.
    Font* Default();
    // A font by fontconfig family name ("Comfortaa", "Noto Sans CJK SC"), bold when
    // available, with the default chain behind it. Empty or "Default" = Default().
    // nullptr, logged once per name, when the family is not installed.
    Font* Find(std::string_view family);

    // A system face that has the codepoint (cached), nullptr when none has it.
    FontFace* FallbackFor(uint32_t codepoint);

  private:
    FontLibrary();
    FontFace* LoadFamily(std::string_view family, bool bold);
    FontFace* LoadFile(const std::string& file, int index);

    FT_LibraryRec_* ft_ = nullptr;
    std::vector<std::unique_ptr<FontFace>> faces_;
    std::map<std::string, FontFace*, std::less<>> byFile_;
    std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts_;
    std::set<std::string, std::less<>> missing_;
    std::unordered_map<uint32_t, FontFace*> fallback_;
    std::unique_ptr<Font> default_;
    bool defaultTried_ = false;
};

}  // namespace engine
