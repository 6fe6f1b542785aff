/*
 * Opens a store step by step, stopping at the first check that fails, and then writes through two
 * prepared statements. Open wraps Check, which reads the raw files first, lets the engine in after
 * that, loads the rows and at last calls Prepare to make the connection writable. Judge turns an
 * engine error during opening into a verdict, while Fail records an error of a later write for
 * problem() and detail(). Put and Delete depend on the statements that Prepare made, and Close
 * releases those before the connection.
 */
#include "engine/prefs/StoreConnection.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/Log.h"
#include "engine/prefs/StoreSalvage.h"

namespace engine {
namespace {
// Each value uses one of the three value columns, chosen by kind, and the others stay NULL.
// WITHOUT ROWID stores the rows in the key's own tree, so a key occurs once.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
    " ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID;";

// One row as the store reads it; false when the row is not one the store writes.
bool ReadRow(sqlite3_stmt* q, std::string& key, StoredValue& v) {
    // The text is fetched before its byte count, because fetching may convert the value and change
    // its length. Assigning by length keeps zero bytes inside a key.
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    if (!k) return false;
    key.assign(k, static_cast<size_t>(sqlite3_column_bytes(q, 0)));
    // Resets what the previous row left, which also makes the caller's moved-from value usable
    // again.
    v = StoredValue{};
    v.kind = static_cast<PrefKind>(sqlite3_column_int(q, 1));
    switch (v.kind) {
        case PrefKind::Int:
            if (sqlite3_column_type(q, 2) != SQLITE_INTEGER) return false;
            v.i = sqlite3_column_int(q, 2);
            return true;
        case PrefKind::Float:
            if (sqlite3_column_type(q, 3) == SQLITE_NULL) return false;
            v.f = static_cast<float>(sqlite3_column_double(q, 3));
            return true;
        case PrefKind::String: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q, 4));
            if (!t) return false;
            v.s.assign(t, static_cast<size_t>(sqlite3_column_bytes(q, 4)));
            return true;
        }
        default: return false;
    }
}
}  // namespace

// Check may return from many places with the connection half set up, so the cleanup is done once
// here. After a failure `rows` may hold a part of the table; rowsRead tells whether it is
// complete.
StoreConnection::Opened StoreConnection::Open(const std::string& path, StoredRows& rows) {
    Close(false);
    rows.clear();
    path_ = path;
    Opened opened = Check(path, rows);
    if (opened.verdict != Verdict::Ready) Close(false);
    return opened;
}

// Must run before another call on the connection replaces its error. Damage codes are sorted out
// first, since a problem is given just for CannotWrite. Without a connection the code is taken as
// SQLITE_CANTOPEN.
StoreConnection::Opened StoreConnection::Judge(const std::string& what) {
    Opened o;
    const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
    const int err = db_ ? sqlite3_system_errno(db_) : 0;
    o.detail = what + ": " + (db_ ? sqlite3_errmsg(db_) : "no connection");
    if (err != 0) o.detail += std::string(" (") + std::strerror(err) + ")";
    if (IsDamageCode(code)) {
        o.verdict = Verdict::Damaged;
        return o;
    }
    o.verdict = Verdict::CannotWrite;
    o.problem = DiagnoseProblem(code, err, path_);
    return o;
}

StoreConnection::Opened StoreConnection::Check(const std::string& path, StoredRows& rows) {
    StoreImage image = StoreImage::Read(path);
    auto keepImage = [&image](Opened o) {
        o.image = std::move(image);
        return o;
    };
    if (image.readErrno != 0) {
        Opened o;
        o.verdict = Verdict::CannotWrite;
        o.problem = ProblemOfErrno(image.readErrno);
        // CannotOpen says little, so the folder is asked too. With EMFILE, for example, a full
        // disk gives DiskFull, and a folder that looks fine gives CannotOpen again.
        if (o.problem == StoreProblem::CannotOpen) o.problem = DiagnoseProblem(0, 0, path);
        o.detail = std::string("reading the file: ") + std::strerror(image.readErrno);
        return keepImage(std::move(o));
    }
    if (image.damaged()) {
        Opened o;
        o.verdict = Verdict::Damaged;
        o.detail = image.damage;
        return keepImage(std::move(o));
    }
    // A failed open usually still leaves a handle, from which Judge reads the error and which Open
    // then closes.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return keepImage(Judge("opening"));
    sqlite3_extended_result_codes(db_, 1);
    // Until the file has passed every check, closing must not fold the log into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A lock held by another connection is waited for up to two seconds before a call reports
    // busy.
    sqlite3_busy_timeout(db_, 2000);

    // The integrity check reports damage in its rows, not in its result code.
    std::string verdict;
    if (StoreSalvage::IntegrityCheck(db_, verdict) != SQLITE_ROW) return keepImage(Judge("checking"));
    if (!verdict.empty()) {
        Opened o;
        o.verdict = Verdict::Damaged;
        o.detail = "the integrity check reports: " + verdict;
        return keepImage(std::move(o));
    }

    sqlite3_stmt* q = nullptr;
    int rc = SQLITE_OK;
    bool hasTable = false, hasOthers = false;
    if (sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master", -1, &q, nullptr) != SQLITE_OK)
        return keepImage(Judge("reading the schema"));
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
        // Other names matter just when "prefs" is absent. A file with "prefs" and "other" passes,
        // one with "other" alone is refused, and one with no names is an empty database whose
        // table Prepare creates.
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        (name && std::strcmp(name, "prefs") == 0 ? hasTable : hasOthers) = true;
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) return keepImage(Judge("reading the schema"));
    if (!hasTable && hasOthers) {
        Opened o;
        o.verdict = Verdict::Damaged;
        o.detail = "the file is a database of another kind";
        return keepImage(std::move(o));
    }

    int unreadable = 0;
    if (hasTable) {
        if (sqlite3_prepare_v2(db_, "SELECT key,kind,ival,fval,sval FROM prefs", -1, &q, nullptr) != SQLITE_OK)
            return keepImage(Judge("reading"));
        std::string key;
        StoredValue v;
        while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
            if (ReadRow(q, key, v)) rows.insert_or_assign(key, std::move(v));
            else ++unreadable;
        }
        sqlite3_finalize(q);
        if (rc != SQLITE_DONE) return keepImage(Judge("reading"));
    }
    // One unreadable row is enough for Damaged, though the good rows stay in `rows`. rowsRead
    // remains false.
    if (unreadable > 0) {
        Opened o;
        o.verdict = Verdict::Damaged;
        o.detail = std::to_string(unreadable) + " rows cannot be read";
        return keepImage(std::move(o));
    }

    Opened o;
    o.rowsRead = true;
    // The values are complete by now, so a failure here still reports rowsRead and the caller can
    // use them without a writable store.
    if (!Prepare()) {
        Opened failed = Judge("preparing for writes");
        failed.rowsRead = true;
        return keepImage(std::move(failed));
    }
    // The engine falls back to read-only when the system refuses write access, and the open itself
    // succeeds. EROFS is told apart here; other outcomes count as NoPermission.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        o.verdict = Verdict::CannotWrite;
        const int err = ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
        o.problem = err == EROFS ? StoreProblem::ReadOnly : StoreProblem::NoPermission;
        o.detail = "the file opened read-only";
        return keepImage(std::move(o));
    }
    // All checks have passed, so the ban on folding in the log is lifted. Close sets this switch
    // again from its argument.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return keepImage(std::move(o));
}

bool StoreConnection::Prepare() {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &q, nullptr) != SQLITE_OK) return false;
    const int rc = sqlite3_step(q);
    sqlite3_finalize(q);
    if (rc != SQLITE_ROW) return false;
    // In write-ahead mode NORMAL does not sync the log at each commit: a power loss may cost the
    // latest commits but does not corrupt the file. The table must exist before the statements
    // below can be prepared.
    if (!Exec("PRAGMA synchronous=NORMAL;") || !Exec(kSchema)) return false;
    return sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key,kind,ival,fval,sval) VALUES(?,?,?,?,?)", -1,
                              &put_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key=?", -1, &del_, nullptr) == SQLITE_OK;
}

// Can be called repeatedly and on a connection that is half open, as the pointers are cleared.
void StoreConnection::Close(bool checkpoint) {
    if (put_) sqlite3_finalize(put_);
    if (del_) sqlite3_finalize(del_);
    put_ = del_ = nullptr;
    if (!db_) return;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, checkpoint ? 0 : 1, nullptr);
    // Every statement is finalized, so this closes; the engine frees it later if not.
    if (sqlite3_close_v2(db_) != SQLITE_OK) base::Log::Warning(std::string("Preference store: ") + sqlite3_errmsg(db_));
    db_ = nullptr;
}

// Returns false so that callers can end with `|| Fail(rc)`. The passed code counts just when there
// is no connection; otherwise the connection's extended code is more exact.
bool StoreConnection::Fail(int rc) {
    const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
    const int err = db_ ? sqlite3_system_errno(db_) : 0;
    problem_ = DiagnoseProblem(code, err, path_);
    detail_ = db_ ? sqlite3_errmsg(db_) : "no connection";
    if (err != 0) detail_ += std::string(" (") + std::strerror(err) + ")";
    return false;
}

bool StoreConnection::Exec(const char* sql) {
    if (!db_) return Fail(SQLITE_MISUSE);
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK || Fail(rc);
}

bool StoreConnection::Put(std::string_view key, const StoredValue& v) {
    if (!put_) return Fail(SQLITE_MISUSE);
    sqlite3_reset(put_);
    int rc = sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(put_, 2, static_cast<int>(v.kind));
    // Bindings survive a reset, so all five are set on each call. An Int of 7 stored after a
    // String binds 7, NULL, NULL; skipping the NULLs would store the old text with it.
    if (rc == SQLITE_OK) rc = v.kind == PrefKind::Int ? sqlite3_bind_int(put_, 3, v.i) : sqlite3_bind_null(put_, 3);
    if (rc == SQLITE_OK) rc = v.kind == PrefKind::Float ? sqlite3_bind_double(put_, 4, v.f) : sqlite3_bind_null(put_, 4);
    if (rc == SQLITE_OK)
        rc = v.kind == PrefKind::String
                 ? sqlite3_bind_text(put_, 5, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT)
                 : sqlite3_bind_null(put_, 5);
    if (rc == SQLITE_OK) rc = sqlite3_step(put_);
    // Resetting at once ends the statement, so it does not hold its locks until the next call.
    sqlite3_reset(put_);
    return rc == SQLITE_DONE || Fail(rc);
}

bool StoreConnection::Delete(std::string_view key) {
    if (!del_) return Fail(SQLITE_MISUSE);
    sqlite3_reset(del_);
    int rc = sqlite3_bind_text(del_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (rc == SQLITE_OK) rc = sqlite3_step(del_);
    sqlite3_reset(del_);
    // Deleting a key that is not there also ends in SQLITE_DONE and counts as success.
    return rc == SQLITE_DONE || Fail(rc);
}

bool StoreConnection::DeleteAll() { return Exec("DELETE FROM prefs;"); }
bool StoreConnection::Begin() { return Exec("BEGIN;"); }
bool StoreConnection::Commit() { return Exec("COMMIT;"); }

void StoreConnection::Rollback() {
    // Some errors, such as a full disk, may already have rolled the transaction back, and a second
    // ROLLBACK would fail. Going round Exec keeps the problem and detail of the original failure.
    if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
}

}  // namespace engine
