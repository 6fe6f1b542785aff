#pragma once
// The bytes of a store as the database engine would read them: the main file with the
// committed pages of its write-ahead log laid over it. Read with plain file reads, so it
// needs neither write access nor the shared-memory file: it works on a full disk and in a
// read-only folder. Says what looks wrong with the files before the engine touches them
// (the engine deletes a log that sits beside an empty main file, and silently drops the
// part of a log that no longer checks out).
#include <cstdint>
#include <string>

namespace engine {

class StoreImage {
  public:
    // Reads `path` and `path-wal`.
    static StoreImage Read(const std::string& path);

    std::string bytes;       // pageCount * pageSize bytes (pages no file holds are zero)
    uint32_t pageSize = 0;
    uint32_t pageCount = 0;
    bool mainExists = false;
    uint64_t mainSize = 0;
    double mainWrittenAt = 0;  // the main file's last change, Unix seconds
    bool logHasCommits = false;
    // errno of a file that exists but could not be read (0: both read).
    int readErrno = 0;
    // The first thing found wrong with the content, for the log; empty when nothing was.
    std::string damage;
    // The log held committed work that cannot be read back: what the main file holds is
    // older than what the game last wrote.
    bool logLost = false;

    bool damaged() const { return !damage.empty(); }
    // Nothing stored yet: no file, or an empty one with an empty log.
    bool fresh() const { return pageCount == 0 && !damaged() && readErrno == 0; }
};

}  // namespace engine
