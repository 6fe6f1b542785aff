/*
 * Keeps the catalogues, the language in use and the record of misses in one process-wide state,
 * and answers text lookups from it. LoadFolder parses the files and hands them to Add, while Use
 * picks which catalogue is active. Text asks the active catalogue first and falls back to a kept
 * copy of the source text, logging the miss when the language is not English. The strings it
 * returns by reference live in this state.
 */
#include "base/Translations.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

#include "base/Catalogue.h"
#include "base/Log.h"
#include "base/WholeFile.h"

namespace base {
namespace {

struct State {
    std::map<std::string, Catalogue, std::less<>> catalogues;
    std::string current{Translations::kSourceLanguage};
    // Points into catalogues, or null when the current language has none. Map nodes stay put, so
    // adding another language leaves it valid.
    const Catalogue* active = nullptr;
    // Source texts handed out as they are (English, or no translation): kept so that the
    // strings Text hands out stay valid.
    std::set<std::string, std::less<>> sources;
    std::set<Translations::Key> missing;  // each logged once
};

State& S() {
    static State s;
    return s;
}

// Set nodes do not move on later inserts, so references returned earlier still hold.
const std::string& Source(std::string_view id) {
    auto& sources = S().sources;
    auto it = sources.find(id);
    if (it == sources.end()) it = sources.emplace(id).first;
    return *it;
}

}  // namespace

void Translations::LoadFolder(const std::string& dir) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(dir, ec))
        if (item.path().extension() == ".po") files.push_back(item.path());
    if (ec) {
        Log::Warning("No translations in " + dir + ": " + ec.message());
        return;
    }
    // Directory order is unspecified; sorting keeps the log order the same from run to run.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        std::string text;
        if (!WholeFile::Read(file.string(), text)) {
            Log::Error("Cannot read the translations " + file.string());
            continue;
        }
        const PoFile po = PoFile::Parse(text);
        for (const PoError& e : po.errors)
            Log::Error("Translations " + file.string() + ", line " + std::to_string(e.line) + ": " +
                       e.message);
        Add(file.stem().string(), po);
    }
}

void Translations::Add(const std::string& language, const PoFile& po) {
    State& s = S();
    s.catalogues.insert_or_assign(language, Catalogue(po));
    // Covers a catalogue that arrives after its language was chosen, such as an en.po while
    // English is current.
    if (s.current == language) s.active = &s.catalogues.find(language)->second;
}

std::vector<std::string> Translations::Languages() {
    std::vector<std::string> out{std::string(kSourceLanguage)};
    // Without this test an en.po would list English twice.
    for (const auto& [language, catalogue] : S().catalogues)
        if (language != kSourceLanguage) out.push_back(language);
    return out;
}

bool Translations::Has(std::string_view language) {
    return language == kSourceLanguage || S().catalogues.count(language) > 0;
}

// The lookup finishes before current is overwritten, so passing Current() back in works.
const std::string& Translations::Use(std::string_view language) {
    State& s = S();
    const auto it = s.catalogues.find(language);
    if (it != s.catalogues.end()) {
        s.current = it->first;
        s.active = &it->second;
    } else {
        s.current = kSourceLanguage;
        s.active = nullptr;
    }
    return s.current;
}

const std::string& Translations::Current() {
    return S().current;
}

const std::string& Translations::Text(std::string_view context, std::string_view id) {
    State& s = S();
    if (s.active)
        if (const std::string* t = s.active->Find(context, id)) return *t;
    if (s.current != kSourceLanguage) {
        // insert reports true only for a new key, so a text shown every frame is logged once per
        // language.
        if (s.missing.insert(Key{s.current, std::string(context), std::string(id)}).second)
            Log::Warning("No " + s.current + " translation for \"" + std::string(id) + "\"" +
                         (context.empty() ? "" : " (" + std::string(context) + ")"));
    }
    return Source(id);
}

namespace {

bool IsLetter(uint32_t cp) {
    if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
    if (cp < 0xC0 || cp == 0xD7 || cp == 0xF7) return false;  // Latin-1 signs, × and ÷
    if (cp >= 0x2000 && cp <= 0x2BFF) return false;           // punctuation, arrows, symbols
    if (cp >= 0x3000 && cp <= 0x303F) return false;           // CJK punctuation
    if (cp >= 0xFF00 && cp <= 0xFF20) return false;           // full-width signs and digits
    return true;
}

// Needs i inside the text and moves it by at least one byte, so the caller's loop ends even on
// broken UTF-8. The bytes C3 A9 give (0x03 << 6) | 0x29 = 0xE9, which is é.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    uint32_t cp = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
    while (extra-- > 0 && i < s.size()) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

}  // namespace

bool Translations::IsMessage(std::string_view text) {
    bool previous = false;
    for (size_t i = 0; i < text.size();) {
        const bool letter = IsLetter(NextCodepoint(text, i));
        // A non-letter clears previous: "x2" never has two letters in a row, while "Lv5" passes at
        // the v.
        if (letter && previous) return true;
        previous = letter;
    }
    return false;
}

bool Translations::IsUntranslated(std::string_view shown) {
    const State& s = S();
    return s.active && s.active->Replaces(shown);
}

void Translations::Reset() {
    State& s = S();
    s.catalogues.clear();
    s.current = kSourceLanguage;
    // Must go together with the clear above, which destroyed the catalogue this pointed to.
    s.active = nullptr;
    s.missing.clear();
}

const std::set<Translations::Key>& Translations::Missing() {
    return S().missing;
}

}  // namespace base
