/*
 * Turns engine result codes and errno values into the few problems the store tells apart.
 * DiagnoseProblem is the entry that combines the sources: it asks ProblemOfSqlite about the failed
 * call, which may consult ProblemOfErrno, and turns to ProblemOfFolder if that answer is too
 * vague. Within this chain None means "no finding here", so the next source gets its turn.
 */
#include "engine/prefs/StoreProblem.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

StoreProblem ProblemOfErrno(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return StoreProblem::DiskFull;
        case EROFS: return StoreProblem::ReadOnly;
        case EACCES:
        case EPERM: return StoreProblem::NoPermission;
        case EIO: return StoreProblem::DiskError;
        default: return StoreProblem::CannotOpen;
    }
}

bool IsDamageCode(int extendedCode) {
    // The low byte of an extended code is its primary code: 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = extendedCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

StoreProblem ProblemOfSqlite(int extendedCode, int systemErrno) {
    if (IsDamageCode(extendedCode)) return StoreProblem::None;
    switch (extendedCode & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE: return StoreProblem::None;
        case SQLITE_FULL: return StoreProblem::DiskFull;
        case SQLITE_READONLY:
            // A file opened read-only because it may not be written says so too.
            return systemErrno == EACCES || systemErrno == EPERM ? StoreProblem::NoPermission
                                                                 : StoreProblem::ReadOnly;
        case SQLITE_PERM:
        case SQLITE_AUTH: return StoreProblem::NoPermission;
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
            // The errno is more exact when it is a known one: SQLITE_CANTOPEN with EACCES gives
            // NoPermission. An unlisted errno adds nothing, so SQLITE_IOERR with ENOENT stays
            // DiskError.
            if (systemErrno != 0) {
                const StoreProblem p = ProblemOfErrno(systemErrno);
                if (p != StoreProblem::CannotOpen) return p;
            }
            return (extendedCode & 0xff) == SQLITE_IOERR ? StoreProblem::DiskError : StoreProblem::CannotOpen;
        default: return StoreProblem::CannotOpen;
    }
}

StoreProblem ProblemOfFolder(const std::string& storePath) {
    const size_t slash = storePath.find_last_of('/');
    // "store.db" gives ".", "/store.db" gives "/", and "/a/store.db" gives "/a".
    const std::string folder = slash == std::string::npos ? "." : storePath.substr(0, slash == 0 ? 1 : slash);
    if (::access(folder.c_str(), W_OK) != 0) {
        // A folder that is missing, for example, maps to CannotOpen, which would tell the caller
        // nothing new, so it becomes None.
        const StoreProblem p = ProblemOfErrno(errno);
        return p == StoreProblem::CannotOpen ? StoreProblem::None : p;
    }
    struct statvfs fs {};
    // f_bavail counts the blocks open to ordinary processes, so space reserved for the superuser
    // does not hide a full disk.
    if (::statvfs(folder.c_str(), &fs) == 0 && fs.f_bavail == 0) return StoreProblem::DiskFull;
    return StoreProblem::None;
}

StoreProblem DiagnoseProblem(int extendedCode, int systemErrno, const std::string& storePath) {
    const StoreProblem fromCall = ProblemOfSqlite(extendedCode, systemErrno);
    // An input/output error without EIO may have another cause, such as a full disk, so the folder
    // is asked before the disk is blamed.
    const bool vague = fromCall == StoreProblem::None || fromCall == StoreProblem::CannotOpen ||
                       (fromCall == StoreProblem::DiskError && systemErrno != EIO);
    if (!vague) return fromCall;
    const StoreProblem fromFolder = ProblemOfFolder(storePath);
    if (fromFolder != StoreProblem::None) return fromFolder;
    // The caller has a failure in hand, so None is not returned from here.
    return fromCall == StoreProblem::None ? StoreProblem::CannotOpen : fromCall;
}

const char* ProblemText(StoreProblem problem) {
    switch (problem) {
        case StoreProblem::None: return "no problem";
        case StoreProblem::DiskFull: return "the disk is full";
        case StoreProblem::ReadOnly: return "the folder is read-only";
        case StoreProblem::NoPermission: return "the folder may not be written";
        case StoreProblem::DiskError: return "the disk reports an input/output error";
        case StoreProblem::CannotOpen: return "the file cannot be opened";
    }
    return "unknown";
}

}  // namespace engine
