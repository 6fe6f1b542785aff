// The texts in the player's language: lookups with and without context, the fall back to
// the source text (logged once), languages without a catalogue, and which layout texts are
// messages at all.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/Log.h"
#include "base/PoFile.h"
#include "base/Translations.h"

namespace {

class TranslationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        base::Translations::Reset();
        base::Log::Clear();
        base::Log::SetEcho(false);
        base::Translations::Add("de", base::PoFile::Parse(R"(
msgid "Max"
msgstr "Max."

msgctxt "shop"
msgid "Boost"
msgstr "Verstärker"

msgid "Boost"
msgstr "Boost"

msgid "Shop"
msgstr ""

#, fuzzy
msgid "Settings"
msgstr "Einstellung"
)"));
    }
    void TearDown() override { base::Translations::Reset(); }
};

TEST_F(TranslationsTest, LooksUpByContextAndFallsBackToTheSourceOnce) {
    using base::Tr;
    EXPECT_EQ(base::Translations::Current(), "en");
    EXPECT_EQ(Tr("Max"), "Max");  // English is the source
    EXPECT_EQ(&base::Translations::Use("de"), &base::Translations::Current());
    EXPECT_EQ(base::Translations::Current(), "de");
    EXPECT_EQ(Tr("Max"), "Max.");
    EXPECT_EQ(Tr("shop", "Boost"), "Verstärker");
    EXPECT_EQ(Tr("Boost"), "Boost");
    // No translation, an empty one or a fuzzy one: the source text, with one warning each.
    for (const char* id : {"Shop", "Settings", "Never written"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Tr(id), id);
        EXPECT_EQ(Tr(id), id);
        EXPECT_EQ(base::Log::Count(std::string("No de translation for \"") + id + "\""), 1u);
    }
    EXPECT_EQ(Tr("upgrade", "Max"), "Max");  // the context is part of the key
    EXPECT_TRUE(base::Log::Contains("No de translation for \"Max\" (upgrade)"));
}

TEST_F(TranslationsTest, ALanguageWithoutACatalogueShowsEnglish) {
    EXPECT_EQ(base::Translations::Use("ja"), "en");
    EXPECT_EQ(base::Tr("Max"), "Max");
    EXPECT_TRUE(base::Translations::Has("de"));
    EXPECT_TRUE(base::Translations::Has("en"));
    EXPECT_FALSE(base::Translations::Has("ja"));
    EXPECT_EQ(base::Translations::Languages(), (std::vector<std::string>{"en", "de"}));
    EXPECT_FALSE(base::Log::Contains("translation for"));  // English misses nothing
}

TEST_F(TranslationsTest, KeepsWhatTheLanguageInUseWasMissing) {
    base::Tr("Shop");  // English misses nothing
    EXPECT_TRUE(base::Translations::Missing().empty());
    base::Translations::Use("de");
    base::Tr("Max");
    base::Tr("shop", "Boost");
    base::Tr("Shop");
    base::Tr("upgrade", "Max");
    using Key = base::Translations::Key;
    EXPECT_EQ(base::Translations::Missing(),
              (std::set<Key>{{"de", "", "Shop"}, {"de", "upgrade", "Max"}}));
}

TEST_F(TranslationsTest, AnEnglishTextOnAGermanScreenIsUntranslated) {
    EXPECT_FALSE(base::Translations::IsUntranslated("Max"));  // English in use
    base::Translations::Use("de");
    EXPECT_TRUE(base::Translations::IsUntranslated("Max"));
    EXPECT_FALSE(base::Translations::IsUntranslated("Max."));
    EXPECT_FALSE(base::Translations::IsUntranslated("Boost"));  // German says Boost too
}

TEST(TranslationsMessages, TextsWithWordsAreMessagesNumbersAndSignsAreNot) {
    struct Case {
        const char* text;
        bool message;
    };
    const Case cases[] = {
        {"Shop", true},      {"LV 1", true},  {"OK", true},        {"钻石不多", true},
        {"Süß", true},       {"x2", false},   {"0/s", false},      {"+20%", false},
        {"10:00", false},    {"!", false},    {"", false},         {"1.5K", false},
        {"× 2", false},      {"…", false},    {"！？", false},     {"a1b", false},
    };
    for (const Case& c : cases) EXPECT_EQ(base::Translations::IsMessage(c.text), c.message) << c.text;
}

}  // namespace
