/*
 * Reads and writes PO translation files. Parse cuts the text into lines and feeds them to a
 * Reader, which gathers one entry at a time and closes it when a later line shows that the next
 * has begun, or when Parse calls Finish at the end. Problems are collected as errors with line
 * numbers, and reading goes on. The entry with an empty id and no context becomes the header map
 * instead of an entry. Write goes the other way, using Quote for the escapes that Unquote undoes.
 */
#include "base/PoFile.h"

#include <algorithm>

namespace base {
namespace {

bool IsBlank(char c) {
    // The carriage return counts as blank because lines are cut at '\n' only; Trim then removes
    // the rest of a Windows line ending.
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The text of one quoted string ("..." and nothing after it but blanks); false when the
// quotes or an escape are wrong.
bool Unquote(std::string_view s, std::string& out, std::string& why) {
    // Text is appended to `out`, never cleared, which lets continued strings build up one value.
    // On false, `out` may already hold the part before the mistake.
    s = Trim(s);
    // The size test matters for a lone quote, which would otherwise pass as both the opening and
    // the closing one.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
        why = "a string must stand between double quotes";
        return false;
    }
    s = s.substr(1, s.size() - 2);
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            why = "a double quote inside a string must be written \\\"";
            return false;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // With the outer quotes gone, "abc\" leaves a backslash as the last character, with
        // nothing to escape.
        if (++i == s.size()) {
            why = "a string ends in a lone backslash";
            return false;
        }
        switch (s[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'v': out += '\v'; break;
            case '"': out += '"'; break;
            case '\'': out += '\''; break;
            case '?': out += '?'; break;
            case '\\': out += '\\'; break;
            default:
                why = std::string("unknown escape \\") + s[i];
                return false;
        }
    }
    return true;
}

std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find(sep, start);
        if (end == std::string_view::npos) end = s.size();
        const std::string_view item = Trim(s.substr(start, end - start));
        // Empty items are dropped, so "fuzzy, , c-format" gives two flags and a trailing comma
        // adds none.
        if (!item.empty()) out.emplace_back(item);
        start = end + 1;
    }
    return out;
}

std::vector<std::string> SplitWords(std::string_view s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsBlank(s[i])) ++i;
        size_t j = i;
        while (j < s.size() && !IsBlank(s[j])) ++j;
        if (j > i) out.emplace_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// Holds the entry being read. `field_` points at the string that continued lines extend, inside
// `entry_` or at `scratch_`, and is null until a keyword has been seen.
class Reader {
  public:
    explicit Reader(PoFile& file) : file_(file) {}

    void Line(std::string_view raw, int number) {
        const std::string_view line = Trim(raw);
        if (line.empty()) return;  // white space between the keywords, as anywhere else
        if (line.substr(0, 2) == "#~") return;  // an obsolete entry
        if (line.front() == '#') {
            // A comment after a msgstr belongs to the next entry, so the current one is closed
            // first. Before the msgstr, a comment joins the entry being read.
            if (sawStr_) Finish();
            Comment(line);
            return;
        }
        if (line.front() == '"') {
            if (!field_) return Error(number, "a continued string without a keyword before it");
            std::string why;
            if (!Unquote(line, *field_, why)) Error(number, why);
            return;
        }
        const size_t space = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, space);
        const std::string_view rest = space == std::string_view::npos ? "" : line.substr(space);
        std::string* target = nullptr;
        if (keyword == "msgctxt") {
            // A context opens a new entry. The msgid that follows finds neither flag set, so it
            // does not call Finish and the context stays with it.
            if (sawStr_ || sawId_) Finish();
            entry_.hasContext = true;
            target = &entry_.context;
        } else if (keyword == "msgid") {
            // A second msgid without a msgstr between them also ends here, and Finish then reports
            // the first.
            if (sawStr_ || sawId_) Finish();
            sawId_ = true;
            entry_.line = number;
            target = &entry_.id;
        } else if (keyword == "msgid_plural") {
            target = &scratch_;
        } else if (keyword == "msgstr" || keyword == "msgstr[0]") {
            // Of the plural forms only msgstr[0] is kept, as the translation. The others go to
            // `scratch_` but are still unquoted, so a mistake in them rejects the entry too.
            if (!sawId_) return Error(number, "msgstr without a msgid before it");
            sawStr_ = true;
            target = &entry_.str;
        } else if (keyword.substr(0, 7) == "msgstr[") {
            target = &scratch_;
        } else {
            return Error(number, "unknown keyword " + std::string(keyword));
        }
        // Needed because Unquote appends: `scratch_` would otherwise still hold the previous
        // plural form.
        target->clear();
        // Set before the string is checked, so lines continuing a faulty string still have a
        // target and add no errors about a missing keyword.
        field_ = target;
        std::string why;
        if (!Unquote(rest, *target, why)) Error(number, why);
    }

    void Finish() {
        // Reported at the msgid's line, as the gap is noticed only later. Error sets `bad_`, which
        // keeps the entry out of the list.
        if (sawId_ && !sawStr_) Error(entry_.line, "msgid without a msgstr");
        if (sawId_ && sawStr_ && !bad_) {
            if (entry_.id.empty() && !entry_.hasContext) {
                ReadHeader(entry_.str);
            } else {
                file_.entries.push_back(std::move(entry_));
            }
        }
        // `entry_` may have been moved from, so a fresh one is assigned before the next lines fill
        // it.
        entry_ = PoEntry{};
        field_ = nullptr;
        sawId_ = sawStr_ = bad_ = false;
    }

  private:
    void Comment(std::string_view line) {
        const std::string_view body = line.size() > 2 ? Trim(line.substr(2)) : std::string_view();
        // Only these three kinds of comment are kept; a plain "# text" line matches none of them
        // and is dropped.
        if (line.substr(0, 2) == "#.") {
            entry_.comments.emplace_back(body);
        } else if (line.substr(0, 2) == "#:") {
            for (std::string& r : SplitWords(body)) entry_.references.push_back(std::move(r));
        } else if (line.substr(0, 2) == "#,") {
            for (std::string& f : Split(body, ',')) entry_.flags.push_back(std::move(f));
        }
    }

    void ReadHeader(std::string_view text) {
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view line = text.substr(start, end - start);
            // Only the first colon divides, so "X: a:b" gives the name "X" and the value "a:b".
            // Lines without a colon are passed over, and a repeated name keeps its last value.
            if (const size_t colon = line.find(':'); colon != std::string_view::npos)
                file_.header[std::string(Trim(line.substr(0, colon)))] =
                    std::string(Trim(line.substr(colon + 1)));
            start = end + 1;
        }
    }

    void Error(int line, std::string message) {
        file_.errors.push_back({line, std::move(message)});
        bad_ = true;
    }

    PoFile& file_;
    PoEntry entry_;
    std::string* field_ = nullptr;
    std::string scratch_;  // plural forms: read, not used
    bool sawId_ = false, sawStr_ = false, bad_ = false;
};

}  // namespace

bool PoEntry::fuzzy() const {
    // The flag only marks the entry: Parse keeps fuzzy entries in the list, so callers must ask.
    return std::find(flags.begin(), flags.end(), "fuzzy") != flags.end();
}

PoFile PoFile::Parse(std::string_view text) {
    PoFile file;
    Reader reader(file);
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte order mark
    int number = 0;
    size_t start = 0;
    // When the text ends in a line break, the last pass sees an empty line, which the Reader
    // ignores. Setting `start` to one past the end stops the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        reader.Line(text.substr(start, end - start), ++number);
        start = end + 1;
    }
    reader.Finish();
    return file;
}

std::string PoFile::HeaderField(std::string_view name) const {
    const auto it = header.find(name);
    // A missing field and an empty one give the same answer.
    return it == header.end() ? std::string() : it->second;
}

std::string PoFile::Quote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            // Other control characters are written as they are; Unquote copies them back
            // unchanged.
            default: out += c;
        }
    }
    return out + '"';
}

namespace {

// A string that holds line breaks is written one line per break, as the tools do.
void WriteString(std::string& out, std::string_view keyword, std::string_view text) {
    out += keyword;
    const size_t firstBreak = text.find('\n');
    // A single line stays beside its keyword even when it ends in a break. "a\nb" instead gives an
    // empty string there, then "a\n" and "b" on lines of their own, which the Reader joins again.
    if (firstBreak == std::string_view::npos || firstBreak + 1 == text.size()) {
        out += ' ' + PoFile::Quote(text) + '\n';
        return;
    }
    out += " \"\"\n";
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        out += PoFile::Quote(text.substr(start, end - start)) + '\n';
        start = end;
    }
}

}  // namespace

std::string PoFile::Write(const std::vector<std::pair<std::string, std::string>>& header,
                          const std::vector<PoEntry>& entries) {
    std::string out = "msgid \"\"\nmsgstr \"\"\n";
    // Each field ends in a break inside the quotes, which is where ReadHeader divides the text.
    for (const auto& [name, value] : header) out += Quote(name + ": " + value + "\n") + '\n';
    for (const PoEntry& e : entries) {
        out += '\n';
        for (const std::string& c : e.comments) out += "#. " + c + '\n';
        for (const std::string& r : e.references) out += "#: " + r + '\n';
        if (!e.flags.empty()) {
            out += "#,";
            for (size_t i = 0; i < e.flags.size(); ++i) out += (i ? ", " : " ") + e.flags[i];
            out += '\n';
        }
        // Decided by the flag, not by the text, so an empty context is written out and stays
        // distinct from having none.
        if (e.hasContext) WriteString(out, "msgctxt", e.context);
        WriteString(out, "msgid", e.id);
        WriteString(out, "msgstr", e.str);
    }
    return out;
}

}  // namespace base
