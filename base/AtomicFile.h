#pragma once
// Writes a whole file so that a crash at any moment leaves either the old file or the new
// one on disk, never a torn mix: a temporary file of its own in the same folder (so that two
// writers of one path never share it), fsync, rename, fsync of the folder.
#include <string>
#include <string_view>

namespace base {

class AtomicFile {
  public:
    // False with the system's reason in `error` when any step fails; the old file is then
    // untouched and no temporary file is left behind.
    static bool Write(const std::string& path, std::string_view bytes, std::string& error);
    // The same without the two fsyncs, for files that can be made again (a cache): a
    // process killed at any moment still leaves the old file or the new one, but a power
    // cut may leave an empty or torn file, which the reader must recognise.
    static bool WriteUnsynced(const std::string& path, std::string_view bytes, std::string& error);

  private:
    static bool WriteFile(const std::string& path, std::string_view bytes, bool sync,
                          std::string& error);
};

}  // namespace base
