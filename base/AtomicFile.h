#pragma once
// Writes a whole file so that a crash at any moment leaves either the old file or the new
// one on disk, never a torn mix: temporary file in the same folder, fsync, rename, fsync of
// the folder.
#include <string>
#include <string_view>

namespace base {

class AtomicFile {
  public:
    // False with the system's reason in `error` when any step fails; the old file is then
    // untouched and no temporary file is left behind.
    static bool Write(const std::string& path, std::string_view bytes, std::string& error);
};

}  // namespace base
