#pragma once
// The reference tables that could not be read: missing, empty, blanked or zero-filled (no
// rows), holding NUL bytes (a block of the file overwritten), or without their field names
// or key column. Each is logged by name when it is loaded; the loading screen tells the
// player that the game data is damaged, and the game goes on with what it could read.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "refdata/ParsedTable.h"

class TableDamage {
  public:
    struct Entry {
        std::string table;
        std::string reason;
    };

    // Checks one table as it was loaded (`text` is nothing when the file is missing) and
    // records it, logged, when it is damaged. A table loaded twice is recorded once.
    static void Check(const ParsedTable& parsed, const std::optional<std::string>& text,
                      std::string_view keyColumn);

    static const std::vector<Entry>& Damaged();
    // "floor, shop": the damaged tables' names in the order they were found.
    static std::string Names();
};
