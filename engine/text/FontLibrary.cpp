/*
 * Finds installed fonts through fontconfig, opens them with FreeType and keeps the results for
 * reuse. Default and Find turn family names into Font objects, each with an ordered list of faces,
 * by way of LoadFamily and then LoadFile; FallbackFor searches by character instead and also ends
 * in LoadFile. One file and face index therefore gives one shared FontFace, owned by faces_ and
 * referred to elsewhere by plain pointer. Failed lookups are remembered as well, so they are
 * neither repeated nor logged again.
 */
#include "engine/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <strings.h>

#include "base/Log.h"
#include "engine/text/Font.h"
#include "engine/text/FontFace.h"

namespace engine {

namespace {
// The game's chain, in order of preference. The Latin faces are alternatives: the first one
// installed leads, the other backs it up for Cyrillic and Greek.
constexpr const char* kDefaultChain[] = {"Quicksand", "Comfortaa", "Noto Sans CJK SC"};

// A font may list several family names, such as localised ones, so each is compared, ignoring
// case. The length test is needed because strncasecmp, limited to the wanted length, would also
// accept a longer name that merely starts with it.
bool SameFamily(FcPattern* match, std::string_view family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        const std::string n(reinterpret_cast<const char*>(name));
        if (n.size() == family.size() && strncasecmp(n.c_str(), family.data(), family.size()) == 0)
            return true;
    }
    return false;
}
}  // namespace

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    FcInit();
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        base::Log::Error("FreeType could not start; text is not drawn");
        // With ft_ null the service still runs: LoadFile returns null for new files, and Default
        // ends up with no faces.
        lib = nullptr;
    }
    ft_ = lib;
}

FontLibrary::~FontLibrary() {
    // FT_Done_FreeType discards faces that are still open, so the FontFace objects must be gone
    // before it runs; the Font objects that refer to them go first.
    fonts_.clear();
    default_.reset();
    faces_.clear();
    if (ft_) FT_Done_FreeType(ft_);
}

FontFace* FontLibrary::LoadFile(const std::string& file, int index) {
    // The index tells the faces of a collection file apart, so face 2 of a file is keyed as its
    // path followed by #2.
    const std::string key = file + "#" + std::to_string(index);
    if (auto it = byFile_.find(key); it != byFile_.end()) return it->second;
    FontFace* face = nullptr;
    if (ft_) {
        if (auto f = FontFace::Load(ft_, file, index)) {
            face = f.get();
            faces_.push_back(std::move(f));
        }
    }
    // A null is stored too, so a file that failed to load is not opened again.
    byFile_.emplace(key, face);
    return face;
}

FontFace* FontLibrary::LoadFamily(std::string_view family, bool bold) {
    FcPattern* pat = FcPatternCreate();
    const std::string fam(family);
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(fam.c_str()));
    if (bold) FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    FontFace* face = nullptr;
    // FcFontMatch returns the nearest font even when the family is not installed, so the name is
    // checked before the match is accepted.
    if (match && SameFamily(match, family)) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // The file string belongs to the match pattern, so it has to be used before that is
            // destroyed.
            face = LoadFile(reinterpret_cast<const char*>(file), index);
        }
    }
    if (match) FcPatternDestroy(match);
    return face;
}

Font* FontLibrary::Default() {
    if (!defaultTried_) {
        // Set before loading, so the search and its error line happen once even when no face is
        // found. The Font is created either way, so the result is not null.
        defaultTried_ = true;
        std::vector<FontFace*> faces;
        for (const char* fam : kDefaultChain)
            if (FontFace* f = LoadFamily(fam, true)) faces.push_back(f);
        if (faces.empty())
            base::Log::Error(
                "Font not found: Quicksand, Comfortaa or Noto Sans CJK; text is not drawn");
        default_ = std::make_unique<Font>("Default", std::move(faces));
    }
    return default_.get();
}

Font* FontLibrary::Find(std::string_view family) {
    if (family.empty() || family == "Default") return Default();
    if (auto it = fonts_.find(family); it != fonts_.end()) return it->second.get();
    if (missing_.count(family)) return nullptr;
    FontFace* face = LoadFamily(family, true);
    if (!face) {
        missing_.emplace(family);
        base::Log::Error("Font not found: " + std::string(family));
        return nullptr;
    }
    std::vector<FontFace*> faces{face};
    // The default faces follow as backup, without the one already in front: with all three
    // installed, "Comfortaa" gives Comfortaa, Quicksand, Noto Sans CJK SC.
    for (FontFace* f : Default()->faces())
        if (f != face) faces.push_back(f);
    auto font = std::make_unique<Font>(std::string(family), std::move(faces));
    Font* raw = font.get();
    // The key keeps the caller's spelling, so "comfortaa" and "Comfortaa" become two Font objects
    // that share one face.
    fonts_.emplace(std::string(family), std::move(font));
    return raw;
}

FontFace* FontLibrary::FallbackFor(uint32_t codepoint) {
    if (auto it = fallback_.find(codepoint); it != fallback_.end()) return it->second;
    FontFace* found = nullptr;
    FcPattern* pat = FcPatternCreate();
    FcCharSet* cs = FcCharSetCreate();
    FcCharSetAddChar(cs, codepoint);
    FcPatternAddCharSet(pat, FC_CHARSET, cs);
    FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    // FcFalse keeps the full list, nearest font first. Trimming would drop fonts that add no new
    // characters, and one of those may be needed when an earlier file does not load.
    FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &result);
    if (set) {
        for (int i = 0; i < set->nfont && !found; ++i) {
            FcCharSet* has = nullptr;
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch) continue;
            if (!FcCharSetHasChar(has, codepoint)) continue;
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
            FontFace* f = LoadFile(reinterpret_cast<const char*>(file), index);
            // The charset is only fontconfig's record, so the opened face must confirm the glyph;
            // otherwise the search goes on down the list.
            if (f && f->GlyphIndex(codepoint) != 0) found = f;
        }
        FcFontSetDestroy(set);
    }
    FcCharSetDestroy(cs);
    FcPatternDestroy(pat);
    // Control characters and the space are not reported, and warnings stop once 4096 codepoints
    // are cached, though lookups go on.
    if (!found && fallback_.size() < 4096 && codepoint > 0x20) {
        // One line per missing character is enough to find the gap without flooding the log.
        char buf[48];
        snprintf(buf, sizeof buf, "No installed font draws U+%04X", codepoint);
        base::Log::Warning(buf);
    }
    // Caching null as well is what limits the warning to one per character.
    fallback_.emplace(codepoint, found);
    return found;
}

}  // namespace engine

// fontconfig keeps a few hundred bytes of its parsed configuration unreachable for the whole
// process (a known leak of the library's XML loader). The sanitizer build would report it at
// every exit of anything that draws text; it is not ours to free.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRIGHTMILL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(BRIGHTMILL_ASAN)
// LeakSanitizer finds this hook by its unmangled name, hence extern "C". The entry hides leaks
// whose allocation stack passes through a matching library.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
