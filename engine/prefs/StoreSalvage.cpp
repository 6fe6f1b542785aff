/*
 * Recovers as many rows as it can from a store image, working on a copy in memory so that the
 * files are not touched. Run opens the copy through OpenCopy, checks it and scans the table
 * forwards, then backwards if the first scan fell short. Unless the check and the forward scan
 * both succeed, PageCarver also goes over the raw pages. Each stage adds just the keys still
 * absent, so earlier stages take precedence.
 */
#include "engine/prefs/StoreSalvage.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

#include "engine/prefs/PageCarver.h"

namespace engine {
namespace {
// The image as a database the engine can read from memory: rollback-journal mode (memory
// databases have no write-ahead log) and a header page count that matches the bytes.
sqlite3* OpenCopy(const StoreImage& image) {
    // The header takes 100 bytes, and the patches below write up to offset 95.
    if (image.pageCount == 0 || image.bytes.size() < 100) return nullptr;
    const sqlite3_int64 size = static_cast<sqlite3_int64>(image.bytes.size());
    // Allocated with the engine's own allocator, because FREEONCLOSE makes the engine free it.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(size)));
    if (!copy) return nullptr;
    std::memcpy(copy, image.bytes.data(), image.bytes.size());
    // These are the header's write and read versions: 1 means rollback journal, 2 write-ahead log.
    copy[18] = copy[19] = 1;
    for (int i = 0; i < 4; ++i) {
        // Written big-endian: 300 pages become 00 00 01 2C. Making the field at 92 equal to the
        // change counter at 24 marks this count as current.
        copy[28 + i] = static_cast<unsigned char>(image.pageCount >> (24 - 8 * i));
        copy[92 + i] = copy[24 + i];
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        // The engine does not own the copy yet, so it is freed here.
        sqlite3_free(copy);
        return nullptr;
    }
    if (sqlite3_deserialize(db, "main", copy, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        sqlite3_close(db);  // the copy is freed by the failed call
        return nullptr;
    }
    return db;
}

// Scans the table in one direction, adding rows until the end or the first error. True
// when it reached the end with every row readable.
bool Scan(sqlite3* db, const char* sql, StoredRows& rows, std::string& problem) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &q, nullptr) != SQLITE_OK) {
        if (problem.empty()) problem = sqlite3_errmsg(db);
        return false;
    }
    bool whole = true;
    int rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
        // A null key marks the row as unreadable; the cases below clear it for a missing text or
        // an unknown kind.
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        StoredValue v;
        v.kind = static_cast<PrefKind>(sqlite3_column_int(q, 1));
        switch (v.kind) {
            case PrefKind::Int: v.i = sqlite3_column_int(q, 2); break;
            case PrefKind::Float: v.f = static_cast<float>(sqlite3_column_double(q, 3)); break;
            case PrefKind::String: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q, 4));
                if (!t) key = nullptr;
                else v.s.assign(t, static_cast<size_t>(sqlite3_column_bytes(q, 4)));
                break;
            }
            default: key = nullptr; break;
        }
        // try_emplace leaves a key that is already there, so the backward scan does not replace
        // what the forward one found.
        if (key) rows.try_emplace(key, std::move(v));
        else whole = false;
    }
    if (rc != SQLITE_DONE) {
        if (problem.empty()) problem = sqlite3_errmsg(db);
        whole = false;
    }
    sqlite3_finalize(q);
    return whole;
}
}  // namespace

// Returns SQLITE_ROW when the check gave an answer, with `verdict` empty for a sound database.
// Another code means the check itself could not run, and the reason is on the connection.
int StoreSalvage::IntegrityCheck(sqlite3* db, std::string& verdict) {
    verdict.clear();
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &q, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(q);
    if (rc == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        verdict = t ? t : "no verdict";
        // Other answers are cut at the second line break: "a\nb\nc" becomes "a b". Without a line
        // break npos + 1 wraps to 0, the second search finds nothing either, and the whole text is
        // kept.
        if (verdict == "ok") {
            verdict.clear();
        } else {
            // The first finding names the damage; the rest are its consequences.
            verdict = verdict.substr(0, verdict.find('\n', verdict.find('\n') + 1));
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        }
    }
    sqlite3_finalize(q);
    return rc;
}

StoreSalvage::Result StoreSalvage::Run(const StoreImage& image) {
    Result result;
    if (sqlite3* db = OpenCopy(image)) {
        const bool healthy = IntegrityCheck(db, result.problem) == SQLITE_ROW && result.problem.empty();
        // The check failed without a finding, so the connection's message is taken before the
        // scans replace it.
        if (!healthy && result.problem.empty()) result.problem = sqlite3_errmsg(db);
        const bool forward =
            Scan(db, "SELECT key,kind,ival,fval,sval FROM prefs ORDER BY key", result.rows, result.problem);
        // A scan stops at the first broken page. If that page holds "m", the forward scan brings
        // the keys before it, and this one comes from "z" down to it.
        if (!forward)
            Scan(db, "SELECT key,kind,ival,fval,sval FROM prefs ORDER BY key DESC", result.rows, result.problem);
        result.complete = healthy && forward;
        sqlite3_close(db);
    } else if (image.pageCount > 0) {
        result.problem = "the pages do not open as a database";
    }
    // A full scan of an unhealthy database is not complete, so its pages are still carved.
    if (result.complete) return result;
    const PageCarver::Result carved = PageCarver::Carve(image.bytes, image.pageSize);
    for (const auto& [key, value] : carved.rows)
        if (result.rows.try_emplace(key, value).second) ++result.fromPages;
    return result;
}

}  // namespace engine
