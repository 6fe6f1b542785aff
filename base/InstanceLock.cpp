/*
 * Keeps a second process off a data directory by means of flock on a file inside it. Acquire has
 * three results: a held lock, an unheld one when locking is not possible, and null when another
 * holder exists. Callers must keep the object alive, since its destructor releases the lock.
 */
#include "base/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/Log.h"
#include "base/Paths.h"

namespace base {

std::string InstanceLock::FileIn(const std::string& dir) { return Paths::Join(dir, "brightmill.lock"); }

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& dir, std::string& error) {
    const std::string path = FileIn(dir);
    // Opened without O_TRUNC, since the file may hold the running game's process id, which is read
    // below.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock on a file opened for reading works as well (read-only folder, foreign owner).
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Log::Warning("Cannot open the lock file " + path + ": " + std::strerror(errno) +
                     "; another game on this folder would not be noticed");
        return std::unique_ptr<InstanceLock>(new InstanceLock(-1));
    }
    // LOCK_NB makes a taken lock fail at once instead of waiting for the other game to end.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Saved because pread and close may change errno before it is tested.
        const int err = errno;
        // One byte is left unread so that strtol finds a terminating null.
        char buf[32] = {};
        const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        ::close(fd);
        const long holder = n > 0 ? std::strtol(buf, nullptr, 10) : 0;
        if (err != EWOULDBLOCK) {
            Log::Warning("Cannot lock " + path + ": " + std::strerror(err));
            return std::unique_ptr<InstanceLock>(new InstanceLock(-1));
        }
        // Short lines: a message box does not wrap them.
        error = "Brightmill is already running on this data directory:\n  " + dir +
                (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string()) +
                "\nClose that game first, or start this one with --data-dir and another folder.";
        return nullptr;
    }
    const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    // Failing to write the id costs only the number in the other game's message; the lock is held
    // all the same.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        Log::Info("The lock file " + path + " does not name this process (" + std::strerror(errno) + ")");
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
}

}  // namespace base
