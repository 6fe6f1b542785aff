/*
 * Copies the opened file through a string stream; an empty file counts as success and gives empty
 * text.
 */
#include "base/WholeFile.h"

#include <fstream>
#include <sstream>

namespace base {

bool WholeFile::Read(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace base
