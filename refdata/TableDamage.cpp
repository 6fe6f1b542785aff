/*
 * Sorts a freshly parsed table into sound or damaged and keeps one list of the damaged ones for
 * the rest of the program to read. Check asks Reason for a verdict, an empty string meaning no
 * damage, then logs and records the table. Damaged and Names read the same list.
 */
#include "refdata/TableDamage.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/core/Lifetime.h"

namespace {

std::vector<TableDamage::Entry>& Entries() {
    static std::vector<TableDamage::Entry> entries;
    return entries;
}

std::string Reason(const ParsedTable& parsed, const std::optional<std::string>& text,
                   std::string_view keyColumn) {
    if (!text) return "the file is missing";
    // A file of only zero bytes passes this test, as NUL is not in the set, and is reported by the
    // next one.
    if (text->find_first_not_of(" \t\r\n") == std::string::npos) return "it is empty";
    if (text->find('\0') != std::string::npos) return "it holds NUL bytes";
    if (parsed.fields.empty()) return "it has no field names";
    if (std::find(parsed.fields.begin(), parsed.fields.end(), keyColumn) == parsed.fields.end())
        return "it has no key column " + std::string(keyColumn);
    if (parsed.rows.empty()) return "it has no rows";
    return {};
}

}  // namespace

void TableDamage::Check(const ParsedTable& parsed, const std::optional<std::string>& text,
                        std::string_view keyColumn) {
    const std::string reason = Reason(parsed, text, keyColumn);
    if (reason.empty()) return;
    std::vector<Entry>& entries = Entries();
    for (const Entry& e : entries)
        if (e.table == parsed.name) return;
    // Registered with the first entry only, so one hook clears whatever is added after it.
    if (entries.empty()) engine::Lifetime::AtTeardown([] { Entries().clear(); });
    base::Log::Error("Table " + parsed.name + " is damaged: " + reason);
    entries.push_back({parsed.name, reason});
}

const std::vector<TableDamage::Entry>& TableDamage::Damaged() {
    return Entries();
}

std::string TableDamage::Names() {
    std::string names;
    for (const Entry& e : Entries()) names += (names.empty() ? "" : ", ") + e.table;
    return names;
}
