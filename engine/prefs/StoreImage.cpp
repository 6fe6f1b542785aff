/*
 * Builds a store's content in memory from its main file and log, and notes the first inconsistency
 * between them. Read loads both files, checks the main header, settles the page size and page
 * count, then copies the main pages and lays the log's pages on top. Damage does not stop the work
 * as long as a page size is known, so salvage still gets the bytes. A read error does stop it,
 * leaving readErrno set and no pages.
 */
#include "engine/prefs/StoreImage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/prefs/WalLog.h"

namespace engine {
namespace {
constexpr char kMagic[] = "SQLite format 3";  // and its terminating zero: 16 bytes

uint32_t Big32(const char* p) {
    // Plain char may be signed, and a byte of 0x80 or more would then spread its sign bit over the
    // result.
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (uint32_t{u[0]} << 24) | (uint32_t{u[1]} << 16) | (uint32_t{u[2]} << 8) | uint32_t{u[3]};
}

// Reads a whole file. False with errno set when it exists but cannot be read; a missing
// file reads as absent (exists = false) and empty.
bool ReadFile(const std::string& path, std::string& out, bool& exists, double* writtenAt = nullptr) {
    out.clear();
    exists = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        exists = errno != ENOENT && errno != ENOTDIR;
        return !exists;
    }
    exists = true;
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        // The size is a hint for the allocation; the loop below reads until the end of the file,
        // whatever its length.
        if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
        if (writtenAt) *writtenAt = static_cast<double>(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec * 1e-9;
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // close() may change errno, which the caller reads.
            const int err = errno;
            ::close(fd);
            errno = err;
            return false;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}
}  // namespace

StoreImage StoreImage::Read(const std::string& path) {
    StoreImage image;
    std::string main, wal;
    bool walExists = false;
    if (!ReadFile(path, main, image.mainExists, &image.mainWrittenAt) || !ReadFile(path + "-wal", wal, walExists)) {
        image.readErrno = errno;
        return image;
    }
    image.mainSize = main.size();
    const WalLog log = WalLog::Parse(wal);
    image.logHasCommits = log.commits > 0;
    image.logLost = log.lostCommits();
    auto note = [&](const std::string& what) {
        if (image.damage.empty()) image.damage = what;
    };

    uint32_t mainPages = 0;
    if (!main.empty()) {
        if (main.size() < 100 || std::memcmp(main.data(), kMagic, sizeof kMagic) != 0) {
            note("the file is not a store");
        } else {
            const auto* u = reinterpret_cast<const unsigned char*>(main.data());
            // The page size is two big-endian bytes, so 0x10 0x00 is 4096. 65536 does not fit and
            // is stored as 1.
            const uint32_t raw = (uint32_t{u[16]} << 8) | u[17];
            image.pageSize = raw == 1 ? 65536 : raw;
            // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1000
            // & 999 is 992.
            if (image.pageSize < 512 || (image.pageSize & (image.pageSize - 1)) != 0) {
                note("the file's header is damaged");
                // Zero lets the log supply the page size below. mainPages stays 0 too, so nothing
                // from the main file is copied.
                image.pageSize = 0;
            } else {
                mainPages = static_cast<uint32_t>(main.size() / image.pageSize);
                // The size in the header counts only when the header says it is current.
                const uint32_t headerPages = Big32(main.data() + 28);
                // The change counter at 24 is repeated at 92 by writers that keep the page count
                // up to date.
                const bool headerSizeValid = Big32(main.data() + 24) == Big32(main.data() + 92);
                // (A checkpoint cut short may leave the file shorter than its header while
                // the log still holds the pages.)
                if (main.size() % image.pageSize != 0 ||
                    (headerSizeValid && headerPages > mainPages && log.commits == 0))
                    note("the file is truncated");
            }
        }
    }
    if (log.headerValid) {
        if (image.pageSize == 0) image.pageSize = log.pageSize;
        else if (log.pageSize != image.pageSize) note("the write-ahead log does not belong to the file");
    }
    if (log.lostCommits()) note(log.damage);
    if (main.empty() && log.commits > 0)
        note(image.mainExists ? "the file is empty beside its write-ahead log" : "the file is missing beside its write-ahead log");

    if (image.pageSize == 0) return image;
    // The last commit in the log sets the size. With 10 pages in the main file and 12 in the log's
    // count, pages 11 and 12 start as zeros; with 8, the last two are dropped.
    image.pageCount = log.commits > 0 && log.pageSize == image.pageSize ? log.databasePages : mainPages;
    image.bytes.assign(static_cast<size_t>(image.pageCount) * image.pageSize, '\0');
    const size_t fromMain = std::min(image.bytes.size(), static_cast<size_t>(mainPages) * image.pageSize);
    std::memcpy(image.bytes.data(), main.data(), fromMain);
    // Pages count from 1, so page 3 of 4096 bytes lands at offset 8192. Pages beyond the count are
    // skipped, as they would be written past the buffer.
    if (log.pageSize == image.pageSize)
        for (const auto& [page, at] : log.pages)
            if (page <= image.pageCount)
                std::memcpy(image.bytes.data() + static_cast<size_t>(page - 1) * image.pageSize, wal.data() + at,
                            image.pageSize);
    return image;
}

}  // namespace engine
