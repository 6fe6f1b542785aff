/*
 * Parses tab-separated table text into a ParsedTable of field names and trimmed cells. LoadTable
 * handles a missing asset and passes the text to LoadTableByText, which walks it line by line: it
 * takes the names from the field line and turns later lines into rows. The helpers above them trim
 * white space and split cells on views of the text, without copying. Bad rows are logged and
 * dropped, but content without field names ends the parse.
 */
#include "refdata/D2TableMgr.h"

#include <unordered_set>

namespace {

// White space as the table authors' editors produce it: ASCII blanks and control
// separators, no-break space (U+00A0) and the ideographic space (U+3000).
size_t WhiteAt(std::string_view s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The range from tab to carriage return covers the codes 9 to 13.
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0) return 2;
    if (c == 0xE3 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
        static_cast<unsigned char>(s[i + 2]) == 0x80)
        return 3;
    return 0;
}

// Returns the byte width of the white space that finishes just before end, or 0. end must be at
// least 1, since s[end - 1] is read at once.
size_t WhiteEndingAt(std::string_view s, size_t end) {
    const unsigned char c = static_cast<unsigned char>(s[end - 1]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    if (end >= 2 && c == 0xA0 && static_cast<unsigned char>(s[end - 2]) == 0xC2) return 2;
    if (end >= 3 && c == 0x80 && static_cast<unsigned char>(s[end - 2]) == 0x80 &&
        static_cast<unsigned char>(s[end - 3]) == 0xE3)
        return 3;
    return 0;
}

// Steps by whole characters, so a multi-byte blank is never cut in half: a no-break space, "7" and
// a blank lose 2 bytes in front and 1 behind, leaving "7". Text of blanks only gives an empty
// view.
std::string_view Trim(std::string_view s) {
    size_t a = 0;
    size_t b = s.size();
    while (a < b) {
        const size_t w = WhiteAt(s, a);
        if (!w) break;
        a += w;
    }
    while (b > a) {
        const size_t w = WhiteEndingAt(s.substr(0, b), b);
        if (!w) break;
        b -= w;
    }
    return s.substr(a, b - a);
}

bool IsWhiteOnly(std::string_view s) {
    return Trim(s).empty();
}

// Calls fn(cell) for every tab-separated cell; a text without tabs is one cell.
template <typename Fn>
void ForEachCell(std::string_view line, Fn&& fn) {
    // Empty cells are kept, so columns stay aligned: "a", two tabs and "b" give "a", "" and "b",
    // and a trailing tab adds one empty last cell.
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            fn(line.substr(start));
            return;
        }
        fn(line.substr(start, tab - start));
        start = tab + 1;
    }
}

}  // namespace

ParsedTable D2TableMgr::LoadTable(const std::optional<std::string>& tableText,
                                  const std::string& tableName, int fieldLine, int contentLine) {
    if (!tableText) {
        ParsedTable empty;
        empty.name = tableName;
        return empty;
    }
    return LoadTableByText(tableName, *tableText, fieldLine, contentLine);
}

ParsedTable D2TableMgr::LoadTableByText(const std::string& tableName, std::string_view tableText,
                                        int fieldLine, int contentLine) {
    ParsedTable table;
    table.name = tableName;
    bool haveFields = false;
    std::unordered_set<std::string> keys;
    std::vector<std::string_view> cells;

    int n = 0;
    size_t pos = 0;
    // The bound includes size() so that a text ending in a line feed yields one last empty piece,
    // which is skipped. Without a further line feed, pos becomes size() + 1 and the loop ends.
    while (pos <= tableText.size()) {
        size_t lf = tableText.find('\n', pos);
        if (lf == std::string_view::npos) lf = tableText.size();
        std::string_view piece = tableText.substr(pos, lf - pos);
        pos = lf + 1;
        // A carriage return before the line feed belongs to the line break, so an empty
        // line of a CRLF file is empty too.
        if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
        if (piece.empty()) continue;
        // Counted after the empty-line test but before the white-space test. A description, an
        // empty line, the names and a row therefore get the numbers 1, none, 2 and 3.
        ++n;
        if (IsWhiteOnly(piece)) continue;

        if (n == fieldLine) {
            table.fields.clear();
            ForEachCell(piece, [&](std::string_view c) { table.fields.emplace_back(Trim(c)); });
            if (table.fields.empty()) {
                base::Log::Error(base::Format("ParseTable fieldCnt <= 0, name:{0}", tableName));
                return table;
            }
            haveFields = true;
            continue;
        }
        if (n < contentLine) continue;

        // Reached when the field line held only white space and was skipped above, for example;
        // cells cannot be matched to names then.
        if (!haveFields) {
            base::Log::Error(base::Format("ParseTable fieldCnt null(fieldLine: {0}), name: {1}",
                                          fieldLine, tableName));
            return table;
        }
        cells.clear();
        ForEachCell(piece, [&](std::string_view c) { cells.push_back(c); });
        const size_t fieldCnt = table.fields.size();
        // A lone cell is rejected only where the table has more fields; a one-column table accepts
        // it.
        if (cells.size() < 2 && cells.size() < fieldCnt) {
            base::Log::Error(base::Format("这是一个空行,表:{0} , 行:{1}", tableName, n));
            continue;
        }
        std::string key(cells[0]);
        // The first row with a key wins and later ones are dropped. The set keeps its own copy, so
        // key can be moved into the row below.
        if (!keys.insert(key).second) {
            base::Log::Error(
                base::Format("ParseTable add row failed: An item with the same key has already "
                             "been added. Key: {0}, table:{1}, "
                             "key:{0}, line:{2}",
                             key, tableName, n));
            continue;
        }
        ParsedTable::Row row;
        row.key = std::move(key);
        row.line = n;
        row.cells.reserve(fieldCnt);
        // Each row ends up with exactly fieldCnt cells: with 3 fields, a 2-cell line gets an empty
        // third, and a 5-cell line loses its last two.
        for (size_t i = 0; i < fieldCnt; ++i)
            row.cells.emplace_back(i < cells.size() ? Trim(cells[i]) : std::string_view());
        table.rows.push_back(std::move(row));
    }
    return table;
}
