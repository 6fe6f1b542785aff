#pragma once
// A write-ahead log file read the way the database engine replays it: the 32-byte header,
// then frames of (24-byte frame header, one page image), each carrying a running checksum
// and the two salts of its log generation. The committed state is every frame of the valid
// prefix up to its last commit frame. Unlike the engine, which silently drops whatever
// follows the valid prefix, this also says when committed work is lost: a non-empty log
// whose header does not check out, frames that do not belong to the header they follow, or
// a whole commit frame of this generation behind a frame that fails its checksum.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class WalLog {
  public:
    static constexpr size_t kHeaderSize = 32;
    static constexpr size_t kFrameHeaderSize = 24;

    // Parses the whole content of a log file; the view must outlive the result.
    static WalLog Parse(std::string_view bytes);

    bool empty = true;          // no bytes at all
    bool headerValid = false;
    uint32_t pageSize = 0;
    // Committed pages: page number -> offset of the page image's first byte in the log.
    std::map<uint32_t, size_t> pages;
    uint32_t databasePages = 0;  // database size after the last valid commit (0: none)
    int commits = 0;
    // What was lost, empty when the log is whole: a readable reason for the log.
    std::string damage;

    bool lostCommits() const { return !damage.empty(); }
};

}  // namespace engine
