#pragma once
// The last-good copy of a healthy store, "<store>.backup": taken with the database engine's
// online backup from the open store, into a temporary file in the same folder that is
// synced and then renamed over the old copy, so a crash leaves either the old backup or the
// new one. It is a plain single-file database (no write-ahead log).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/prefs/StoredValue.h"

struct sqlite3;

namespace engine {

class StoreBackup {
  public:
    static std::string PathFor(const std::string& storePath) { return storePath + ".backup"; }

    // Copies the open store `source` to `backupPath`. False with the reason in `error`; the
    // old backup is then untouched.
    static bool Write(sqlite3* source, const std::string& backupPath, std::string& error);

    struct Copy {
        StoredRows rows;
        double writtenAt = 0;  // Unix seconds of the file's last write
        bool whole = false;     // it read back completely
    };
    // What the backup holds; nothing when there is none or not a single row reads back.
    static std::optional<Copy> Read(const std::string& backupPath);
};

}  // namespace engine
