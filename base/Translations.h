#pragma once
// The game's texts in the player's language. Every text a player reads is written in the
// code, the window layouts and the tables in English (the source text) and shown through
// Tr, which gives its translation in the language in use, or the source text itself in
// English and wherever a catalogue has no translation (logged once per text):
//
//   label->text = base::Tr("Not enough diamonds");
//   label->text = base::Format(base::Tr("Stage {0}"), stage);
//   label->text = base::Tr("upgrade", row.Name);     // a table text: the table is the context
//
// The catalogues are the PO files of one folder, one per language, named after it
// ("de.po", "zh_CN.po"); the template they are made from is "brightmill.pot" beside them.
// Source texts written in one place and shown in another are marked with MsgId so that
// the template finds them. Stored values, store keys, log lines and analytics events never
// go through Tr.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/PoFile.h"

namespace base {

class Translations {
  public:
    static constexpr std::string_view kSourceLanguage = "en";

    // Reads every "<language>.po" of the folder; a damaged line is logged with the file and
    // line and its entry left out. A folder without catalogues leaves English alone.
    static void LoadFolder(const std::string& dir);
    // A catalogue from a PO file already read (tests, tools).
    static void Add(const std::string& language, const PoFile& po);

    // English first, then every language with a catalogue, in name order.
    static std::vector<std::string> Languages();
    static bool Has(std::string_view language);
    // Shows the language from now on; one without a catalogue shows English. Returns the
    // language now shown.
    static const std::string& Use(std::string_view language);
    static const std::string& Current();

    // The text for (context, source text) in the language in use; the empty context is the
    // one of texts without msgctxt. The string returned stays valid until Reset.
    static const std::string& Text(std::string_view context, std::string_view id);

    // Whether a layout's text is a message to translate: it holds a word (two letters in a
    // row, in any script). Numbers and signs ("0", "+20%", "x2", "10:00") are not.
    static bool IsMessage(std::string_view text);

    // Whether a text on screen is a source text left in English: the language in use has
    // its own words for it.
    static bool IsUntranslated(std::string_view shown);

    // Back to English with no catalogues (tests).
    static void Reset();

    // Every (context, source text) looked up since Reset that the language then in use had
    // no translation for (English has them all).
    struct Key {
        std::string language, context, id;
        auto operator<=>(const Key&) const = default;
    };
    static const std::set<Key>& Missing();
};

inline const std::string& Tr(std::string_view id) {
    return Translations::Text({}, id);
}
inline const std::string& Tr(std::string_view context, std::string_view id) {
    return Translations::Text(context, id);
}

// Marks a source text for the template where it is written; Tr looks it up where it is
// shown.
constexpr const char* MsgId(const char* id) {
    return id;
}

}  // namespace base
