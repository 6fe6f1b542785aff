#pragma once
// Why the store cannot be opened or written right now. These are conditions of the disk or
// the folder, never of the file's content: a store that meets one is left exactly as it is,
// its values stay in memory and the writes wait until the condition has passed.
#include <string>

namespace engine {

enum class StoreProblem {
    None = 0,
    DiskFull,      // no space left (or the disk quota is used up)
    ReadOnly,      // the folder or the file system is read-only
    NoPermission,  // the folder or the file may not be written (or read)
    DiskError,     // the disk reported an input/output error
    CannotOpen,    // the file cannot be opened for another reason
};

// The problem behind a failed database call (its extended result code and the system's
// errno of that failure). None when the code does not say the disk or folder is at fault.
StoreProblem ProblemOfSqlite(int extendedCode, int systemErrno);
// The problem behind a failed file call's errno.
StoreProblem ProblemOfErrno(int systemErrno);
// What the folder of a store file says when the database call gave no clear reason: it
// may not be written (read-only, no permission) or has no space left. None when it looks
// writable.
StoreProblem ProblemOfFolder(const std::string& storePath);
// The clearest reason of the three: the call's, else the folder's, else the call's vague one.
StoreProblem DiagnoseProblem(int extendedCode, int systemErrno, const std::string& storePath);
// Whether a database result code says the file's content is not a readable store.
bool IsDamageCode(int extendedCode);
// Log words: "the disk is full".
const char* ProblemText(StoreProblem problem);

}  // namespace engine
