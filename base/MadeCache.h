#pragma once
// What the program makes for itself and can always make again (the synthesised music, the
// painted sprites), kept on disk between runs so that a start loads it instead of making
// it. Entries live in a folder of the cache directory named after the program's build id,
// the linker's hash of the whole program: whatever changes the code that makes an entry
// changes the folder, so an entry can never be stale. Each entry is written atomically
// and carries its own name, size and checksum; an entry that does not pass is ignored
// (with a log line) and the caller makes it again. The eight most recently used folders
// are kept, older ones removed.
//
// Closed until Open: every Load then misses and every Store does nothing (tests that paint
// or synthesise see their own work, never another run's).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

class MadeCache {
  public:
    // Uses dir/<build id>/ from now on. False (and closed, with a log line) when the folder
    // cannot be made.
    static bool Open(const std::string& dir);
    static void Close();
    static bool IsOpen();
    // The folder entries go to; empty while closed.
    static const std::string& Folder();

    // The bytes stored under `id`; nothing when closed, missing or damaged.
    static std::optional<std::string> Load(std::string_view id);
    // Keeps `bytes` under `id` (a failure to write is logged once per run and ignored).
    static void Store(std::string_view id, std::string_view bytes);

    // The program's build id as hexadecimal text (a hash of the executable's contents when
    // the linker wrote none).
    static const std::string& BuildId();
    // A fast 64-bit checksum of the bytes (not for security).
    static uint64_t Checksum(std::string_view bytes);

    static constexpr int kKeptBuilds = 8;
};

}  // namespace base
