#include "engine/prefs/StoreProblem.h"

#include <sqlite3.h>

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
            if (systemErrno != 0) {
                const StoreProblem p = ProblemOfErrno(systemErrno);
                if (p != StoreProblem::CannotOpen) return p;
            }
            return (extendedCode & 0xff) == SQLITE_IOERR ? StoreProblem::DiskError : StoreProblem::CannotOpen;
        default: return StoreProblem::CannotOpen;
    }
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
