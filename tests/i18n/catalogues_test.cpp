// The shipped catalogues against the sources: the template holds exactly the texts the
// code, the layouts and the tables show; every language translates every one of them,
// keeps the composite arguments of its source and reads as a valid PO file to gettext's
// own checker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/Log.h"
#include "base/PoFile.h"
#include "base/StringFormat.h"
#include "base/WholeFile.h"
#include "i18n/MessageTemplate.h"

namespace fs = std::filesystem;

namespace {

// The build must define this macro as the source tree's root. kFolder is built from kRoot and has
// to stay below it.
const fs::path kRoot = BRIGHTMILL_SOURCE_DIR;
const fs::path kFolder = kRoot / "assets" / "i18n";

using Key = std::pair<std::string, std::string>;  // context, source text

std::string Show(const Key& k) {
    return (k.first.empty() ? "" : "[" + k.first + "] ") + "\"" + k.second + "\"";
}

// Failures here are non-fatal, because gtest's ASSERT macros need a void function. After a failed
// read the caller still gets a PoFile and goes on, so further failures may follow from the first.
base::PoFile Read(const fs::path& file) {
    std::string text;
    EXPECT_TRUE(base::WholeFile::Read(file.string(), text)) << file;
    base::PoFile po = base::PoFile::Parse(text);
    for (const base::PoError& e : po.errors) ADD_FAILURE() << file << ":" << e.line << ": " << e.message;
    return po;
}

// The entries by (context, source text); they point into `entries`, which must outlive them.
std::map<Key, const base::PoEntry*> ByKey(const std::vector<base::PoEntry>& entries) {
    std::map<Key, const base::PoEntry*> out;
    // A repeated key overwrites the earlier entry, so the map hides duplicates; the language test
    // looks for them in the entry list itself.
    for (const base::PoEntry& e : entries) out[{e.context, e.id}] = &e;
    return out;
}

std::vector<fs::path> Translations() {
    std::vector<fs::path> out;
    for (const auto& item : fs::directory_iterator(kFolder))
        if (item.path().extension() == ".po") out.push_back(item.path());
    // Directory order is unspecified; sorting keeps the order of reports the same on each machine.
    std::sort(out.begin(), out.end());
    return out;
}

// The placeholders of a composite format, as written ("{0}", "{1:0%}", "{0,5}"), sorted;
// "{{" and "}}" are braces, not placeholders.
std::multiset<std::string> Placeholders(const std::string& format) {
    // A multiset, so a placeholder used twice in the source must appear twice in the translation,
    // though in whatever order its grammar needs. For example "{{x}} {0} {1:0%}" gives "{0}" and
    // "{1:0%}": the doubled braces are stepped over in pairs.
    std::multiset<std::string> out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 2, "{{") == 0 || format.compare(i, 2, "}}") == 0) {
            ++i;
            continue;
        }
        if (format[i] != '{') continue;
        const size_t end = format.find('}', i);
        // No closing brace is left in the rest of the text, so no later placeholder could be
        // complete either.
        if (end == std::string::npos) break;
        out.insert(format.substr(i, end - i + 1));
        i = end;
    }
    return out;
}

// Asks the shell whether the program is on the path; exit status 0 means found. The name goes into
// the command as it is, so pass a plain program name.
bool HasTool(const char* name) {
    return std::system((std::string("command -v ") + name + " > /dev/null 2>&1").c_str()) == 0;
}

TEST(Catalogues, TheTemplateHoldsExactlyTheTextsTheGameShows) {
    if (!HasTool("xgettext")) GTEST_SKIP() << "xgettext (the gettext package) is not installed";
    i18n::MessageTemplate fresh;
    std::string error;
    ASSERT_TRUE(fresh.Gather(kRoot.string(), error)) << error;
    const auto now = ByKey(fresh.entries());
    // Needs a name of its own: the map below points into its entries.
    const base::PoFile committed = Read(kFolder / "brightmill.pot");
    const auto shipped = ByKey(committed.entries);
    // The two loops check one direction each, and only together do they prove that both sets are
    // equal.
    for (const auto& [key, entry] : now)
        EXPECT_TRUE(shipped.count(key)) << Show(key) << " (" << entry->references.front()
                                        << ") is missing from brightmill.pot: run make messages";
    for (const auto& [key, entry] : shipped)
        EXPECT_TRUE(now.count(key)) << Show(key) << " is in brightmill.pot but no code, layout or "
                                    << "table uses it: run make messages";
}

TEST(Catalogues, EveryLanguageTranslatesEveryTextOnce) {
    const base::PoFile pot = Read(kFolder / "brightmill.pot");
    const auto source = ByKey(pot.entries);
    const std::vector<fs::path> files = Translations();
    // Fatal, since with no files the loop below would pass without checking anything.
    ASSERT_GE(files.size(), 2u) << "German and Simplified Chinese at least";
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const base::PoFile po = Read(file);
        // The file name is the language code: zh_CN.po must declare zh_CN.
        EXPECT_EQ(po.HeaderField("Language"), file.stem().string());
        EXPECT_EQ(po.HeaderField("Content-Type"), "text/plain; charset=UTF-8");
        std::set<Key> seen;
        for (const base::PoEntry& e : po.entries) {
            const Key key{e.context, e.id};
            // insert reports false in second when the key was already there. The same set then
            // serves the search for missing texts after the loop.
            EXPECT_TRUE(seen.insert(key).second) << Show(key) << " twice";
            EXPECT_TRUE(source.count(key)) << Show(key) << " is not in the template";
            EXPECT_FALSE(e.str.empty()) << Show(key) << " has no translation";
            EXPECT_FALSE(e.fuzzy()) << Show(key) << " is only a guess (fuzzy)";
        }
        for (const auto& [key, entry] : source) EXPECT_TRUE(seen.count(key)) << Show(key) << " is missing";
    }
}

TEST(Catalogues, TranslationsKeepTheArgumentsOfTheirSource) {
    for (const fs::path& file : Translations()) {
        SCOPED_TRACE(file.filename().string());
        // The loop keeps the returned PoFile alive because entries is a data member; an accessor
        // returning a reference would leave it dangling.
        for (const base::PoEntry& e : Read(file).entries) {
            // An empty translation is already reported by the test above and would only fail here
            // a second time.
            if (e.str.empty()) continue;
            // "{1} / {0}" passes for "{0} of {1}", but "{0}" for "{0,5}" fails, as the width is
            // part of the compared text.
            EXPECT_EQ(Placeholders(e.str), Placeholders(e.id)) << Show({e.context, e.id}) << " -> " << e.str;
            // The translation must format as its source does: no stray brace.
            base::Log::Clear();
            // Three arguments serve {0} to {2}; a text with a higher index needs more here. The
            // log was emptied just before, so an error found in it comes from this string.
            base::Format(e.str, "a", "b", "c");
            EXPECT_FALSE(base::Log::Contains("Format error")) << e.str;
        }
    }
}

TEST(Catalogues, GettextReadsEveryFileWithoutComplaint) {
    if (!HasTool("msgfmt")) GTEST_SKIP() << "msgfmt (the gettext package) is not installed";
    for (const fs::path& file : Translations()) {
        // The quotes keep a path with spaces in one piece. The compiled catalogue is thrown away:
        // only the exit status counts, and the messages go to the test's output.
        const std::string command = "msgfmt --check --output-file=/dev/null '" + file.string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << file;
    }
}

TEST(Catalogues, SimplifiedChineseSaysWhatTheGameAlwaysSaidInChinese) {
    const base::PoFile po = Read(kFolder / "zh_CN.po");
    const auto zh = ByKey(po.entries);
    const std::pair<const char*, const char*> kept[] = {
        {"Not enough cash", "现金不多"},
        {"Not enough diamonds", "钻石不多"},
        {"Purchase failed", "购买失败"},
        {"Random gift", "随机礼物"},
    };
    for (const auto& [english, chinese] : kept) {
        // The empty context is part of the key, so an entry moved into a context would no longer
        // be found.
        const auto it = zh.find({"", english});
        // Must be fatal, as the next line dereferences the iterator.
        ASSERT_NE(it, zh.end()) << english;
        EXPECT_EQ(it->second->str, chinese);
    }
}

}  // namespace
