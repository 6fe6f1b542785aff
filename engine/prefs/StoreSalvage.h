#pragma once
// Everything that can still be read from a store image. First through the database engine,
// on a private in-memory copy: the integrity check, then the table scanned from both ends,
// so that one unreadable page in the middle costs only its own rows. When that is not the
// whole store, the pages are read directly (PageCarver) for the rows the engine could not
// reach. A store read this way from a healthy image gives exactly its rows.
#include <string>

#include "engine/prefs/StoreImage.h"
#include "engine/prefs/StoredValue.h"

struct sqlite3;

namespace engine {

class StoreSalvage {
  public:
    struct Result {
        StoredRows rows;
        // The engine read the whole table of a store that passed its integrity check.
        bool complete = false;
        int fromPages = 0;  // rows only the direct page read found
        // What the engine reported (the integrity check's first line or the read error).
        std::string problem;
    };
    static Result Run(const StoreImage& image);

    // The engine's quick integrity check on an open database. Returns the step's result code
    // (SQLITE_ROW when the check ran); `verdict` is empty when it says "ok", else its first
    // finding on one line.
    static int IntegrityCheck(sqlite3* db, std::string& verdict);
};

}  // namespace engine
