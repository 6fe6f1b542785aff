/*
 * Replaces a file by filling a temporary one beside it and renaming that over the target. Both
 * public writers go through WriteFile and differ only in the `sync` flag.
 */
#include "base/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace base {

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string& error) {
    return WriteFile(path, bytes, true, error);
}

bool AtomicFile::WriteUnsynced(const std::string& path, std::string_view bytes,
                               std::string& error) {
    return WriteFile(path, bytes, false, error);
}

bool AtomicFile::WriteFile(const std::string& path, std::string_view bytes, bool sync,
                           std::string& error) {
    std::string name = path + ".tmpXXXXXX";
    std::vector<char> tmpl(name.begin(), name.end());
    // mkostemp writes the chosen name over the six X's, so it needs a writable buffer that ends in
    // a null.
    tmpl.push_back('\0');
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const std::string tmp(tmpl.data());
    auto fail = [&](int fdToClose) {
        // The reason is read first, because close and unlink may overwrite errno.
        error = std::strerror(errno);
        if (fdToClose >= 0) ::close(fdToClose);
        ::unlink(tmp.c_str());
        return false;
    };
    // mkostemp makes the file readable by its owner only; the game's files are 0644.
    if (::fchmod(fd, 0644) != 0) return fail(fd);
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the data: if 4096 of 10000 bytes go out, the next turn
        // sends the remaining 5904 from offset 4096.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(fd);
        }
        done += static_cast<size_t>(n);
    }
    if (sync && ::fsync(fd) != 0) return fail(fd);
    // Passes -1 on failure so that the descriptor is not closed a second time.
    if (::close(fd) != 0) return fail(-1);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail(-1);
    if (!sync) return true;
    // The rename itself is durable only once the folder is synced.
    const std::string dir = std::filesystem::path(path).parent_path().string();
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace base
