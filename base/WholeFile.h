#pragma once
// Reads a whole file into memory byte for byte, the counterpart of AtomicFile's writes.
#include <string>

namespace base {

class WholeFile {
  public:
    // False when the file cannot be opened (missing, a folder, no permission); `out` is then
    // left as it was.
    static bool Read(const std::string& path, std::string& out);
};

}  // namespace base
