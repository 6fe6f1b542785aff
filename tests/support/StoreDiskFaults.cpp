/*
 * Makes the disk under a SQLite store fail on demand, through real mounts or through a VFS wrapped
 * around the default one. A test calls Prepare before opening the store, then Start and Stop
 * around the period of failure; destroying the fault removes its mount or its VFS registration.
 * The wrapped VFS keeps its state in one global, which its callbacks consult on each write, open
 * or delete before forwarding to the real file system. Only one injected fault can therefore be in
 * use at a time.
 */
#include "support/StoreDiskFaults.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace store_test {
namespace {

// Mounts of this test process only, gone when it ends.
bool PrivateMounts(std::string& why) {
    // Holds -1 before the first attempt, then 1 for success or 0 for failure. The namespace is set
    // up once per process, and later calls return the same result and reason.
    static int done = -1;
    static std::string reason;
    if (done < 0) {
        // The order matters: unshare gives the process its own mount table, and the recursive
        // MS_PRIVATE then stops later mounts from propagating back to the machine's.
        if (geteuid() != 0) reason = "not running as root";
        else if (unshare(CLONE_NEWNS) != 0) reason = std::string("unshare: ") + std::strerror(errno);
        else if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            reason = std::string("private mounts: ") + std::strerror(errno);
        done = reason.empty() ? 1 : 0;
    }
    why = reason;
    return done == 1;
}

// A 8 MB tmpfs that a filler file fills to the last byte.
class TinyFilesystem : public DiskFault {
  public:
    // The filler goes while the mount is still there. MNT_DETACH lets the unmount succeed even if
    // files on it are still open.
    ~TinyFilesystem() override {
        Stop();
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }
    // The new mount hides whatever the folder held, so the store has to be created after this.
    bool Prepare(const std::string& folder, std::string& why) override {
        if (!PrivateMounts(why)) return false;
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=8m") != 0) {
            why = std::string("mount tmpfs: ") + std::strerror(errno);
            return false;
        }
        folder_ = folder;
        mounted_ = true;
        return true;
    }
    void Start() override {
        const std::string filler = folder_ + "/filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const std::vector<char> block(65536, 'x');
        // Each block size is written until a write fails or comes up short, then the size is
        // halved: 65536, 32768 and so on down to 1. Single bytes take up what larger blocks could
        // not, and halving 1 gives 0, which ends the loop.
        for (size_t size = block.size(); fd >= 0 && size > 0; size /= 2)
            while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
            }
        if (fd >= 0) ::close(fd);
    }
    void Stop() override {
        // Start has closed the filler's descriptor, so unlinking it frees its space at once.
        if (mounted_) ::unlink((folder_ + "/filler").c_str());
    }

  private:
    std::string folder_;
    bool mounted_ = false;
};

// The folder bind-mounted on itself, then remounted read-only and back.
class ReadOnlyMount : public DiskFault {
  public:
    ~ReadOnlyMount() override {
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }
    bool Prepare(const std::string& folder, std::string& why) override {
        if (!PrivateMounts(why)) return false;
        // Binding the folder onto itself makes it a mount point of its own, so it can turn
        // read-only without touching the rest of the file system it lies on.
        if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            why = std::string("bind mount: ") + std::strerror(errno);
            return false;
        }
        folder_ = folder;
        mounted_ = true;
        return true;
    }
    void Start() override { Remount(MS_RDONLY); }
    void Stop() override { Remount(0); }

  private:
    void Remount(unsigned long readOnly) {
        // MS_REMOUNT with MS_BIND changes the flags of this one mount; passing 0 for readOnly
        // makes it writable again.
        mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | readOnly, nullptr);
    }
    std::string folder_;
    bool mounted_ = false;
};

// The injected faults: a database file system over the machine's default one.
struct Injection {
    sqlite3_vfs* base = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods io{};
    enum class Mode { None, Full, ReadOnly, KillAtLogHeader } mode = Mode::None;
    // The errno behind the latest injected failure; 0 means LastError asks the base VFS instead.
    int lastErrno = 0;
    int logHeaderWrites = 0;
    int killAtLogHeader = 0;
};
Injection g;

// SQLite sees only a sqlite3_file pointer and the callbacks cast it back, so `file` must stay the
// first member. The base VFS's own file object lies directly behind this struct in the same
// allocation.
struct WrappedFile {
    sqlite3_file file;
    sqlite3_file* real;
    bool log;
};
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<WrappedFile*>(f)->real; }
int Fail(int rc, int err) {
    g.lastErrno = err;
    return rc;
}

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); }
// Full and ReadOnly fail before anything reaches the real file. The kill comes after the real
// write, so the header is already in the file when the process dies. A write-ahead log has its
// header at offset 0 and its frames behind it, so only header writes count: with killAtLogHeader
// 2, the first passes and the second ends the process.
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    if (g.mode == Injection::Mode::Full) return Fail(SQLITE_FULL, ENOSPC);
    if (g.mode == Injection::Mode::ReadOnly) return Fail(SQLITE_IOERR_WRITE, EROFS);
    const int rc = Real(f)->pMethods->xWrite(Real(f), b, n, o);
    if (g.mode == Injection::Mode::KillAtLogHeader && o == 0 && reinterpret_cast<WrappedFile*>(f)->log &&
        ++g.logHeaderWrites == g.killAtLogHeader)
        raise(SIGKILL);
    return rc;
}
int Truncate(sqlite3_file* f, sqlite3_int64 s) { return Real(f)->pMethods->xTruncate(Real(f), s); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); }
int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int CheckReserved(sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
int FileControl(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int Device(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** p) {
    // Only growing the shared memory needs disk space, so mapping a region that already exists
    // still works on a full disk.
    if (g.mode == Injection::Mode::Full && extend) return Fail(SQLITE_IOERR_SHMSIZE, ENOSPC);
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, p);
}
int ShmLock(sqlite3_file* f, int o, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), o, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); }

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapped = reinterpret_cast<WrappedFile*>(file);
    // Points just past the wrapper, into the room that szOsFile reserved in Prepare.
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    wrapped->log = (flags & SQLITE_OPEN_WAL) != 0;
    // SQLite calls xClose only when pMethods is set, so a failed open must leave it null.
    file->pMethods = nullptr;
    if (g.mode == Injection::Mode::ReadOnly && (flags & SQLITE_OPEN_READWRITE)) {
        // As on a read-only file system: the main file opens for reading only, nothing
        // else opens.
        if (!(flags & SQLITE_OPEN_MAIN_DB)) return Fail(SQLITE_CANTOPEN, EROFS);
        // A request for READWRITE | CREATE becomes plain READONLY, while the other flags, such as
        // MAIN_DB, are kept.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = g.base->xOpen(g.base, name, wrapped->real, flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    file->pMethods = &g.io;
    return SQLITE_OK;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (g.mode == Injection::Mode::ReadOnly) return Fail(SQLITE_IOERR_DELETE, EROFS);
    return g.base->xDelete(g.base, name, syncDir);
}
int Access(sqlite3_vfs*, const char* n, int f, int* r) { return g.base->xAccess(g.base, n, f, r); }
int FullPath(sqlite3_vfs*, const char* n, int size, char* out) { return g.base->xFullPathname(g.base, n, size, out); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g.base->xRandomness(g.base, n, out); }
int SleepFor(sqlite3_vfs*, int us) { return g.base->xSleep(g.base, us); }
int CurrentTime(sqlite3_vfs*, double* t) { return g.base->xCurrentTime(g.base, t); }
int CurrentTime64(sqlite3_vfs*, sqlite3_int64* t) { return g.base->xCurrentTimeInt64(g.base, t); }
int LastError(sqlite3_vfs*, int n, char* out) {
    if (g.lastErrno != 0) return g.lastErrno;
    return g.base->xGetLastError ? g.base->xGetLastError(g.base, n, out) : 0;
}

class InjectedFault : public DiskFault {
  public:
    explicit InjectedFault(Injection::Mode mode, int killAt = 0) : mode_(mode), killAt_(killAt) {}
    // The mode is cleared as well, so nothing that still reaches these callbacks is refused.
    ~InjectedFault() override {
        g.mode = Injection::Mode::None;
        g.lastErrno = 0;
        if (registered_) sqlite3_vfs_unregister(&g.vfs);
    }
    bool Prepare(const std::string&, std::string&) override {
        // The default VFS must be looked up before this one is registered as default. Otherwise
        // base would point at the wrapper itself and each forwarded call would recurse without
        // end, so an earlier InjectedFault has to be destroyed first.
        g.base = sqlite3_vfs_find(nullptr);
        g.vfs = sqlite3_vfs{};
        g.vfs.iVersion = 2;
        // SQLite allocates this many bytes per open file: the wrapper plus the base VFS's file
        // object.
        g.vfs.szOsFile = static_cast<int>(sizeof(WrappedFile)) + g.base->szOsFile;
        g.vfs.mxPathname = g.base->mxPathname;
        g.vfs.zName = "brightmill-faulty-disk";
        g.vfs.xOpen = Open;
        g.vfs.xDelete = Delete;
        g.vfs.xAccess = Access;
        g.vfs.xFullPathname = FullPath;
        g.vfs.xRandomness = Randomness;
        g.vfs.xSleep = SleepFor;
        g.vfs.xCurrentTime = CurrentTime;
        g.vfs.xGetLastError = LastError;
        g.vfs.xCurrentTimeInt64 = CurrentTime64;
        g.io = sqlite3_io_methods{};
        // Version 2 includes the shared-memory methods that write-ahead logging needs, but not the
        // memory-mapped access of version 3, so SQLite does its file reads and writes through Read
        // and Write.
        g.io.iVersion = 2;
        g.io.xClose = Close;
        g.io.xRead = Read;
        g.io.xWrite = Write;
        g.io.xTruncate = Truncate;
        g.io.xSync = Sync;
        g.io.xFileSize = FileSize;
        g.io.xLock = Lock;
        g.io.xUnlock = Unlock;
        g.io.xCheckReservedLock = CheckReserved;
        g.io.xFileControl = FileControl;
        g.io.xSectorSize = SectorSize;
        g.io.xDeviceCharacteristics = Device;
        g.io.xShmMap = ShmMap;
        g.io.xShmLock = ShmLock;
        g.io.xShmBarrier = ShmBarrier;
        g.io.xShmUnmap = ShmUnmap;
        // The 1 makes this the default VFS, so databases opened later without naming a VFS go
        // through it; connections already open keep theirs.
        registered_ = sqlite3_vfs_register(&g.vfs, 1) == SQLITE_OK;
        return registered_;
    }
    void Start() override {
        g.mode = mode_;
        // Header writes are counted from Start, so logs begun earlier do not use up the nth.
        g.logHeaderWrites = 0;
        g.killAtLogHeader = killAt_;
    }
    void Stop() override {
        g.mode = Injection::Mode::None;
        g.lastErrno = 0;
    }

  private:
    Injection::Mode mode_;
    int killAt_;
    bool registered_ = false;
};
}  // namespace

std::unique_ptr<DiskFault> MakeDiskFault(FaultKind kind) {
    switch (kind) {
        case FaultKind::TinyFilesystemFull: return std::make_unique<TinyFilesystem>();
        case FaultKind::ReadOnlyMount: return std::make_unique<ReadOnlyMount>();
        case FaultKind::InjectedFull: return std::make_unique<InjectedFault>(Injection::Mode::Full);
        case FaultKind::InjectedReadOnly: return std::make_unique<InjectedFault>(Injection::Mode::ReadOnly);
    }
    // Reached only by a value outside the enum.
    return nullptr;
}

std::unique_ptr<DiskFault> MakeKillAtLogHeader(int nth) {
    return std::make_unique<InjectedFault>(Injection::Mode::KillAtLogHeader, nth);
}

const char* FaultName(FaultKind kind) {
    switch (kind) {
        case FaultKind::TinyFilesystemFull: return "TinyFilesystemFull";
        case FaultKind::ReadOnlyMount: return "ReadOnlyMount";
        case FaultKind::InjectedFull: return "InjectedFull";
        case FaultKind::InjectedReadOnly: return "InjectedReadOnly";
    }
    return "?";
}

}  // namespace store_test
