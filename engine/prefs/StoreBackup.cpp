/*
 * Copies an open store into a backup file and reads such a file back. Write threads one result
 * code through its steps: a step runs while that code is still SQLITE_OK, the first failure fills
 * the error text, and a shared exit removes the temporary files. Read does not open the backup
 * through the engine as a file. It takes the bytes from StoreImage and the rows from StoreSalvage,
 * so a partly damaged backup can still give up some of its rows.
 */
#include "engine/prefs/StoreBackup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "engine/prefs/StoreImage.h"
#include "engine/prefs/StoreSalvage.h"

namespace engine {
namespace {
bool SyncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

void RemoveTemporary(const std::string& tmp) {
    // A journal or log left by an interrupted run would be taken by the engine as belonging to the
    // new file of the same name, so the side files go too.
    for (const char* side : {"", "-journal", "-wal", "-shm"}) ::unlink((tmp + side).c_str());
}
}  // namespace

bool StoreBackup::Write(sqlite3* source, const std::string& backupPath, std::string& error) {
    const std::string tmp = backupPath + ".tmp";
    RemoveTemporary(tmp);
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(tmp.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        if (sqlite3_backup* b = sqlite3_backup_init(dest, "main", source, "main")) {
            // With -1 all pages are copied in one step, so success is SQLITE_DONE and not
            // SQLITE_OK.
            rc = sqlite3_backup_step(b, -1);
            const int finish = sqlite3_backup_finish(b);
            rc = rc == SQLITE_DONE ? finish : rc;
        } else {
            rc = sqlite3_extended_errcode(dest);
        }
    }
    // The copy carries the store's log mode in its header; a backup is a single file.
    if (rc == SQLITE_OK) rc = sqlite3_exec(dest, "PRAGMA journal_mode=DELETE;", nullptr, nullptr, nullptr);
    // The message belongs to the connection, so it is copied before the close.
    if (rc != SQLITE_OK) error = dest ? sqlite3_errmsg(dest) : "cannot open the temporary file";
    if (sqlite3_close(dest) != SQLITE_OK && rc == SQLITE_OK) {
        rc = SQLITE_ERROR;
        error = "cannot close the temporary file";
    }
    // Synced before the rename, or a power loss could leave the backup's name on unwritten
    // content.
    if (rc == SQLITE_OK && !SyncPath(tmp, O_RDONLY)) {
        rc = SQLITE_IOERR;
        error = "cannot sync the temporary file";
    }
    if (rc == SQLITE_OK && std::rename(tmp.c_str(), backupPath.c_str()) != 0) {
        rc = SQLITE_IOERR;
        error = "cannot rename the temporary file";
    }
    if (rc != SQLITE_OK) {
        RemoveTemporary(tmp);
        return false;
    }
    SyncPath(FolderOf(backupPath), O_RDONLY | O_DIRECTORY);
    return true;
}

std::optional<StoreBackup::Copy> StoreBackup::Read(const std::string& backupPath) {
    struct stat st {};
    if (::stat(backupPath.c_str(), &st) != 0) return std::nullopt;
    const StoreImage image = StoreImage::Read(backupPath);
    if (image.readErrno != 0 || image.pageCount == 0) return std::nullopt;
    StoreSalvage::Result salvage = StoreSalvage::Run(image);
    if (salvage.rows.empty()) return std::nullopt;
    return Copy{std::move(salvage.rows), static_cast<double>(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec * 1e-9,
                salvage.complete && !image.damaged()};
}

}  // namespace engine
