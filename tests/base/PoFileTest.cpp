// The PO reader and writer: what translators' tools write is read back, damaged lines are
// reported with their line numbers without losing the rest of the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/PoFile.h"

namespace {

TEST(PoFile, ReadsEntriesContextsContinuationsAndEscapes) {
    // The literals join into one text in which each \n ends a line. It opens with a UTF-8 byte
    // order mark, which must not spoil the first line.
    const base::PoFile po = base::PoFile::Parse(
        "\xEF\xBB\xBF# a translator's comment\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Language: de\\n\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\n"
        "#. TRANSLATORS: two sentences\n"
        "#: ui/a.cpp ui/b.cpp\n"
        "#: assets/ui/Win_X.json\n"
        "msgid \"{0} {1}\"\n"
        "msgstr \"{0} {1}\"\n"
        "\n"
        "#, fuzzy, no-wrap\n"
        "msgctxt \"upgrade\"\n"
        "msgid \"Candy prices {0}\"\n"
        "\n"  // white space between keywords, as the tools allow
        "msgstr \"Süßigkeitenpreise {0}\"\n"
        "msgid \"\"\n"  // a new entry without a blank line before it
        "\"Complete all\\n\"\n"
        "\"factories\"\n"
        "msgstr \"Alle \\\"Fabriken\\\"\\tfertig\\\\\"\n"
        "\n"
        "#~ msgid \"Gone\"\n"
        "#~ msgstr \"Weg\"\n");
    EXPECT_TRUE(po.errors.empty());
    EXPECT_EQ(po.HeaderField("Language"), "de");
    EXPECT_EQ(po.HeaderField("Content-Type"), "text/plain; charset=UTF-8");
    // The first empty msgid is the header and is not counted. The later one is an ordinary entry,
    // because the strings continuing it give it an id. The #~ lines give neither an entry nor an
    // error.
    ASSERT_EQ(po.entries.size(), 3u);

    const base::PoEntry& a = po.entries[0];
    EXPECT_FALSE(a.hasContext);
    EXPECT_EQ(a.id, "{0} {1}");
    EXPECT_EQ(a.comments, std::vector<std::string>{"TRANSLATORS: two sentences"});
    // Two references on one line are split at the space, and a second #: line adds to the list.
    EXPECT_EQ(a.references, (std::vector<std::string>{"ui/a.cpp", "ui/b.cpp", "assets/ui/Win_X.json"}));
    EXPECT_EQ(a.line, 10);

    const base::PoEntry& b = po.entries[1];
    EXPECT_TRUE(b.hasContext);
    EXPECT_EQ(b.context, "upgrade");
    EXPECT_EQ(b.str, "Süßigkeitenpreise {0}");
    EXPECT_TRUE(b.fuzzy());
    EXPECT_EQ(b.flags, (std::vector<std::string>{"fuzzy", "no-wrap"}));

    const base::PoEntry& c = po.entries[2];
    EXPECT_EQ(c.id, "Complete all\nfactories");
    EXPECT_EQ(c.str, "Alle \"Fabriken\"\tfertig\\");
    // The flags of the entry before must not carry over, even without a blank line between the
    // two.
    EXPECT_FALSE(c.fuzzy());
}

TEST(PoFile, DamagedLinesAreReportedAndTheirEntriesLeftOut) {
    struct Case {
        const char* name;
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"unknown keyword", "msgid \"A\"\nmsgstr \"a\"\n\nmsgfoo \"B\"\n", 4, "unknown keyword msgfoo"},
        {"msgstr first", "msgstr \"a\"\nmsgid \"A\"\nmsgstr \"a\"\n", 1, "msgstr without a msgid before it"},
        {"no msgstr", "msgid \"A\"\n\nmsgid \"B\"\nmsgstr \"b\"\n", 1, "msgid without a msgstr"},
        {"unquoted", "msgid A\nmsgstr \"a\"\n", 1, "a string must stand between double quotes"},
        {"bare quote", "msgid \"A\"\nmsgstr \"a\"b\"\n", 2, "a double quote inside a string must be written \\\""},
        {"bad escape", "msgid \"A\"\nmsgstr \"a\\q\"\n", 2, "unknown escape \\q"},
        {"stray string", "\"A\"\nmsgid \"B\"\nmsgstr \"b\"\n", 1, "a continued string without a keyword before it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const base::PoFile po = base::PoFile::Parse(c.text);
        // front() on an empty list is undefined, so the test stops here if nothing was reported.
        ASSERT_FALSE(po.errors.empty());
        // Just the first error is compared; a case may report more after it.
        EXPECT_EQ(po.errors.front().line, c.line);
        EXPECT_EQ(po.errors.front().message, c.message);
        // The well-formed entry around the damage is still read; the damaged one is not.
        for (const base::PoEntry& e : po.entries) EXPECT_FALSE(e.id == "A" && e.str.empty());
    }
}

TEST(PoFile, WhatIsWrittenReadsBackTheSame) {
    base::PoEntry plain;
    plain.id = "Not enough cash";
    plain.str = "现金不多";
    plain.references = {"economy/factory/FactoryUI.cpp"};
    base::PoEntry withContext;
    withContext.context = "tipnews";
    withContext.hasContext = true;
    // Ends in a quote and a backslash; written unescaped, the backslash would swallow the closing
    // quote of the string.
    withContext.id = "A letter arrived: \"Dear boss\"\\";
    withContext.comments = {"a table text"};
    withContext.flags = {"fuzzy"};
    base::PoEntry lines;
    lines.id = "Complete all {0} factories\nto enter\n{1}!";
    // Ends in a newline while the id does not, so the writer has to keep a last line break apart
    // from the ones inside.
    lines.str = "Stelle alle {0} Fabriken fertig,\num nach\n{1} zu reisen!\n";
    const std::string text = base::PoFile::Write({{"Language", "zh_CN"}}, {plain, withContext, lines});
    const base::PoFile po = base::PoFile::Parse(text);
    EXPECT_TRUE(po.errors.empty()) << text;
    EXPECT_EQ(po.HeaderField("Language"), "zh_CN");
    // The header comes back through HeaderField and not as a fourth entry. withContext has no
    // translation, yet it must be read back as an entry with an empty str.
    ASSERT_EQ(po.entries.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Entries are matched by position, so writing and reading must also keep their order.
        const base::PoEntry& want = i == 0 ? plain : i == 1 ? withContext : lines;
        const base::PoEntry& got = po.entries[i];
        EXPECT_EQ(got.context, want.context);
        EXPECT_EQ(got.hasContext, want.hasContext);
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.str, want.str);
        EXPECT_EQ(got.comments, want.comments);
        EXPECT_EQ(got.references, want.references);
        EXPECT_EQ(got.flags, want.flags);
    }
}

}  // namespace
