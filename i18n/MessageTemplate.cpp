/*
 * Collects the game's translatable messages into one template from three sources under a root
 * folder: calls in the C++ code, found by xgettext, texts in the JSON layouts, and chosen columns
 * of the reference tables. Gather takes them in that order and stops at the first failure, keeping
 * what was added before it. Every source ends in Add, which merges on context and id, so a message
 * met twice is one entry with both references. Write turns the gathered entries into catalogue
 * text.
 */
#include "i18n/MessageTemplate.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <set>

#include "base/Translations.h"
#include "base/WholeFile.h"

namespace i18n {
namespace fs = std::filesystem;

// AddTable compares both names exactly, and Gather reads one file for each distinct table named
// here, so a table without a file under assets/refdata makes Gather fail.
const std::vector<TableColumn>& PlayerTableColumns() {
    static const std::vector<TableColumn> columns = {
        {"achievement", "Desc"}, {"ceo", "Name"},      {"ceo", "Desc"},       {"ceo", "BuildingName"},
        {"ceoskill", "Desc"},    {"farm", "Desc"},     {"mission", "Desc"},   {"shop", "Desc"},
        {"tipgift", "Desc"},     {"tipguide", "Desc"}, {"tipnews", "Title"},  {"tipnews", "Desc"},
        {"upgrade", "Name"},     {"upgrade", "Desc"},
    };
    return columns;
}

namespace {

// Folders of the source tree that hold no game code.
const std::set<std::string> kNotCode = {"build", "tests", "fuzz", "bench", "docs", "assets",
                                         "scripts", "cmake", "packaging", "i18n"};

// Stripping \r as well lets tables with Windows line ends match their field names. A text of
// blanks alone gives an empty one.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Empty cells are kept, so a cell's index matches its field's index in the header: "a\t\tb" gives
// "a", "" and "b".
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        out.push_back(Trim(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
        if (tab == std::string::npos) return out;
        start = tab + 1;
    }
}

// Makes s one word for the shell. Single quotes cannot be escaped inside single quotes, so each
// one closes the text, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

bool RunXgettext(const std::string& root, const std::vector<std::string>& files, std::string& output,
                 std::string& error) {
    // The process id keeps two runs at the same time from writing the same list.
    const fs::path list = fs::temp_directory_path() / ("brightmill-sources-" + std::to_string(::getpid()));
    if (FILE* f = std::fopen(list.c_str(), "w")) {
        for (const std::string& file : files) std::fprintf(f, "%s\n", file.c_str());
        std::fclose(f);
    } else {
        error = "cannot write " + list.string();
        return false;
    }
    // The listed paths are relative to root, hence the cd. The bare -k turns off xgettext's
    // default keywords; Tr with one argument gives an id, with two a context and then an id. Error
    // output joins the pipe so that the failure message below can quote it.
    const std::string command =
        "cd " + Quoted(root) +
        " && xgettext --language=C++ --from-code=UTF-8 --no-wrap --add-location=file"
        " --add-comments=TRANSLATORS: -k -kTr:1,1t -kTr:1c,2,2t -kMsgId:1 -kShowTip:1"
        " --files-from=" + Quoted(list.string()) + " --output=- 2>&1";
    output.clear();
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        error = "cannot run xgettext";
        return false;
    }
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) output.append(buf.data(), n);
    const int status = ::pclose(pipe);
    fs::remove(list);
    if (status != 0) {
        error = "xgettext failed (is the gettext package installed?): " + output;
        return false;
    }
    return true;
}

// Visits a node before its children, so messages come out in document order. Only a node of kind
// "text" with a look object can give one, and a look without "translate" counts as translatable.
void WalkLayout(const nlohmann::json& node, const std::string& reference, MessageTemplate& out,
                std::vector<base::PoEntry>& found) {
    if (!node.is_object()) return;
    if (node.value("kind", std::string()) == "text") {
        const auto look = node.find("look");
        if (look != node.end() && look->is_object()) {
            const std::string text = look->value("text", std::string());
            if (look->value("translate", true) && base::Translations::IsMessage(text)) {
                base::PoEntry e;
                e.id = text;
                e.context = look->value("context", std::string());
                e.hasContext = !e.context.empty();
                e.references = {reference};
                found.push_back(std::move(e));
            }
        }
    }
    if (const auto children = node.find("children"); children != node.end() && children->is_array())
        for (const nlohmann::json& child : *children) WalkLayout(child, reference, out, found);
}

}  // namespace

// Entries stay in order of first arrival. A repeat adds only the references and comments not yet
// there: "OK" found in two layouts without a context becomes one entry with two references.
void MessageTemplate::Add(base::PoEntry entry) {
    for (base::PoEntry& e : entries_) {
        if (e.context != entry.context || e.id != entry.id) continue;
        for (std::string& r : entry.references)
            if (std::find(e.references.begin(), e.references.end(), r) == e.references.end())
                e.references.push_back(std::move(r));
        for (std::string& c : entry.comments)
            if (std::find(e.comments.begin(), e.comments.end(), c) == e.comments.end())
                e.comments.push_back(std::move(c));
        return;
    }
    entry.str.clear();
    entry.flags.clear();  // xgettext guesses format kinds the game does not use
    entries_.push_back(std::move(entry));
}

void MessageTemplate::AddCode(const base::PoFile& extracted) {
    for (const base::PoEntry& e : extracted.entries) Add(e);
}

void MessageTemplate::AddLayout(const std::string& reference, const std::string& json, std::string& error) {
    nlohmann::json doc;
    try {
        // The last two arguments make the parser throw on bad text and accept comments in the
        // JSON.
        doc = nlohmann::json::parse(json, nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {
        error = reference + ": " + e.what();
        return;
    }
    std::vector<base::PoEntry> found;
    WalkLayout(doc, reference, *this, found);
    for (base::PoEntry& e : found) Add(std::move(e));
}

// The first line is skipped, the second names the fields, and rows start at the third. The table's
// name becomes the context, so the same text in two tables stays two entries that can be
// translated differently.
void MessageTemplate::AddTable(const std::string& reference, const std::string& table,
                               const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (lines.size() < 2) return;
    const std::vector<std::string> fields = SplitTabs(lines[1]);
    std::vector<size_t> shown;
    for (const TableColumn& c : PlayerTableColumns())
        if (table == c.table)
            for (size_t i = 0; i < fields.size(); ++i)
                if (fields[i] == c.field) shown.push_back(i);
    for (size_t l = 2; l < lines.size(); ++l) {
        const std::vector<std::string> cells = SplitTabs(lines[l]);
        for (size_t i : shown) {
            // A row may be shorter than the header. Empty cells give no entry, since in a
            // catalogue the empty id belongs to the header.
            if (i >= cells.size() || cells[i].empty()) continue;
            base::PoEntry e;
            e.context = table;
            e.hasContext = true;
            e.id = cells[i];
            e.references = {reference + ":" + fields[i]};
            Add(std::move(e));
        }
    }
}

bool MessageTemplate::Gather(const std::string& root, std::string& error) {
    std::vector<std::string> code;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path rel = fs::relative(it->path(), root);
        const std::string top = rel.begin()->string();
        // Only folders directly under root are left out; one named "docs" further down is still
        // searched.
        if (it->is_directory() && it.depth() == 0 && (kNotCode.count(top) || top.rfind("build", 0) == 0 || top[0] == '.')) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (it->is_regular_file() && (ext == ".cpp" || ext == ".h")) code.push_back(rel.string());
    }
    // Directory order is unspecified, so sorting keeps the template the same from run to run.
    std::sort(code.begin(), code.end());
    std::string extracted;
    if (!RunXgettext(root, code, extracted, error)) return false;
    AddCode(base::PoFile::Parse(extracted));

    std::vector<fs::path> layouts;
    for (const char* dir : {"assets/ui", "assets/ui/prefab"})
        for (const auto& item : fs::directory_iterator(fs::path(root) / dir, ec))
            if (item.path().extension() == ".json") layouts.push_back(item.path());
    std::sort(layouts.begin(), layouts.end());
    for (const fs::path& file : layouts) {
        std::string text;
        if (!base::WholeFile::Read(file.string(), text)) {
            error = "cannot read " + file.string();
            return false;
        }
        AddLayout(fs::relative(file, root).string(), text, error);
        // AddLayout reports failure only through error, so the caller must pass it in empty; old
        // text in it would stop the run at the first layout.
        if (!error.empty()) return false;
    }

    // The set reads each table once, though "ceo" alone has three columns in the list.
    std::set<std::string> tables;
    for (const TableColumn& c : PlayerTableColumns()) tables.insert(c.table);
    for (const std::string& table : tables) {
        const fs::path file = fs::path(root) / "assets/refdata" / (table + ".txt");
        std::string text;
        if (!base::WholeFile::Read(file.string(), text)) {
            error = "cannot read " + file.string();
            return false;
        }
        AddTable(fs::relative(file, root).string(), table, text);
    }
    return true;
}

std::string MessageTemplate::Write() const {
    return base::PoFile::Write({{"Project-Id-Version", "Brightmill"},
                                {"Language", ""},
                                {"MIME-Version", "1.0"},
                                {"Content-Type", "text/plain; charset=UTF-8"},
                                {"Content-Transfer-Encoding", "8bit"}},
                               entries_);
}

}  // namespace i18n
