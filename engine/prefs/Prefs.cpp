/*
 * Answers reads from a map in memory and mirrors writes to a SQLite table. Open fills the map from
 * the file once; after that the setters and deletes go to the database first and then to the map.
 * If no database file can be used, the same code runs on an in-memory database. Finalize is the
 * common way out of a connection, and runs before another is opened.
 */
#include "engine/prefs/Prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/Clock.h"
#include "base/Log.h"

namespace engine {
namespace {
// Holds the shared instance. After Reset empties it, the next Get builds a new store in memory,
// and references from earlier Get calls are dead.
std::unique_ptr<Prefs>& Slot() {
    static std::unique_ptr<Prefs> p;
    return p;
}

// Nine significant digits are enough to read a float back exactly: 0.1f becomes "0.100000001".
std::string FloatText(float f) {
    char buf[32];
    snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
    return buf;
}
}  // namespace

Prefs& Prefs::Get() {
    auto& s = Slot();
    if (!s) {
        s = std::make_unique<Prefs>();
        s->OpenInMemory();
    }
    return *s;
}

void Prefs::Reset() { Slot().reset(); }

// The order matters: sqlite3_close refuses to close a connection that still has unfinalised
// statements. Pointers are nulled, so repeated calls do nothing more.
void Prefs::Finalize() {
    // A batch still open when the store closes keeps what it wrote.
    if (batchDepth_ > 0 && db_) sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr);
    // An EndBatch that arrives after the store was closed or reopened finds depth 0 and is
    // ignored.
    batchDepth_ = 0;
    if (put_) sqlite3_finalize(put_);
    if (del_) sqlite3_finalize(del_);
    put_ = del_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void Prefs::Close() {
    Finalize();
    values_.clear();
    path_.clear();
}

void Prefs::OpenInMemory() {
    Close();
    sqlite3_open(":memory:", &db_);
    Prepare();
}

// Creates the table if needed and compiles the two write statements. An existing prefs table with
// other columns passes the CREATE but fails when the INSERT is compiled. On false, a statement may
// already exist; Finalize releases it.
bool Prefs::Prepare() {
    // In WAL mode, NORMAL does not sync on each commit: commits survive a killed process, though a
    // power cut may lose the latest.
    const char* schema =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
        " ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID;";
    if (sqlite3_exec(db_, schema, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key,kind,ival,fval,sval) VALUES(?,?,?,?,?)", -1,
                           &put_, nullptr) != SQLITE_OK)
        return false;
    if (sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key=?", -1, &del_, nullptr) != SQLITE_OK) return false;
    return true;
}

void Prefs::LoadAll() {
    values_.clear();
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key,kind,ival,fval,sval FROM prefs", -1, &q, nullptr) != SQLITE_OK) return;
    while (sqlite3_step(q) == SQLITE_ROW) {
        Value v;
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        v.kind = static_cast<Kind>(sqlite3_column_int(q, 1));
        switch (v.kind) {
            case Kind::Int: v.i = sqlite3_column_int(q, 2); break;
            case Kind::Float: v.f = static_cast<float>(sqlite3_column_double(q, 3)); break;
            case Kind::String: {
                const unsigned char* t = sqlite3_column_text(q, 4);
                v.s = t ? reinterpret_cast<const char*>(t) : "";
                break;
            }
            // Continues the row loop, so a row of unknown kind is left out of the map but stays in
            // the table.
            default: continue;
        }
        if (key) values_.emplace(key, std::move(v));
    }
    sqlite3_finalize(q);
}

// On false the connection may still be open, and the caller must run Finalize before trying again.
bool Prefs::OpenFile(const std::string& path) {
    Finalize();
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return false;
    // Waits up to two seconds for another connection's lock before an operation fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    // A foreign or damaged file fails here: it is not a database, or not ours.
    char* err = nullptr;
    if (sqlite3_exec(db_, "PRAGMA quick_check;", nullptr, nullptr, &err) != SQLITE_OK) {
        sqlite3_free(err);
        return false;
    }
    if (!Prepare()) return false;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT kind FROM prefs LIMIT 1", -1, &q, nullptr) != SQLITE_OK) return false;
    sqlite3_finalize(q);
    LoadAll();
    return true;
}

// Tries the file, moves it aside if that fails, tries again, and at last falls back to memory.
// path_ keeps the requested path even then.
bool Prefs::Open(const std::string& path) {
    Close();
    path_ = path;
    if (OpenFile(path)) return true;
    // The connection has to be closed before its files are renamed.
    Finalize();
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(path, ec)) {
        const std::string aside = path + ".corrupt-" + std::to_string(static_cast<long long>(base::Clock::Now()));
        fs::rename(path, aside, ec);
        // The side files move along: the old log may hold commits of the old database and must not
        // meet the fresh one. At clock 1000, "p.db-wal" becomes "p.db.corrupt-1000-wal".
        for (const char* side : {"-wal", "-shm"})
            if (fs::exists(path + side, ec)) fs::rename(path + side, aside + side, ec);
        base::Log::Error("Preference store " + path + " could not be read; moved to " + aside +
                         " and a fresh store was started");
    }
    if (OpenFile(path)) return true;
    Finalize();
    base::Log::Error("Preference store " + path + " cannot be created; values are kept in memory for this run");
    sqlite3_open(":memory:", &db_);
    Prepare();
    return false;
}

// A key of another kind counts as absent: after SetFloat("a", 2), GetInt("a", 7) gives 7.
int Prefs::GetInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == Kind::Int ? it->second.i : def;
}

float Prefs::GetFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == Kind::Float ? it->second.f : def;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == Kind::String ? it->second.s : std::string(def);
}

bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

Prefs::Kind Prefs::KindOf(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? Kind::None : it->second.kind;
}

// Writes one row through the reused statement. Without a statement the value lives in the map
// alone. A failed write is logged once per store object, and the setter still updates the map.
void Prefs::Persist(std::string_view key, const Value& v) {
    if (!put_) return;
    sqlite3_reset(put_);
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(put_, 2, static_cast<int>(v.kind));
    // Bindings survive a reset, so the unused columns are set to null explicitly; otherwise they
    // would keep the previous row's values.
    if (v.kind == Kind::Int) sqlite3_bind_int(put_, 3, v.i); else sqlite3_bind_null(put_, 3);
    if (v.kind == Kind::Float) sqlite3_bind_double(put_, 4, v.f); else sqlite3_bind_null(put_, 4);
    if (v.kind == Kind::String)
        sqlite3_bind_text(put_, 5, v.s.data(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(put_, 5);
    const int rc = sqlite3_step(put_);
    // Resetting straight away ends the statement, so it holds no lock between writes.
    sqlite3_reset(put_);
    if (rc != SQLITE_DONE && !writeErrorLogged_) {
        writeErrorLogged_ = true;
        base::Log::Error(std::string("Preference store write failed: ") + sqlite3_errmsg(db_));
    }
}

void Prefs::Unpersist(std::string_view key) {
    if (!del_) return;
    sqlite3_reset(del_);
    sqlite3_bind_text(del_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(del_);
    sqlite3_reset(del_);
}

// Replaces the kind along with the value, so a key that held a string becomes an int.
void Prefs::SetInt(std::string_view key, int value) {
    Value v{Kind::Int, value, 0, {}};
    Persist(key, v);
    values_.insert_or_assign(std::string(key), std::move(v));
}

void Prefs::SetFloat(std::string_view key, float value) {
    Value v{Kind::Float, 0, value, {}};
    Persist(key, v);
    values_.insert_or_assign(std::string(key), std::move(v));
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Value v{Kind::String, 0, 0, std::string(value)};
    Persist(key, v);
    values_.insert_or_assign(std::string(key), std::move(v));
}

void Prefs::DeleteKey(std::string_view key) {
    Unpersist(key);
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void Prefs::BeginBatch() {
    // SQLite does not nest BEGIN, so only the step from depth 0 to 1 sends it; the step from 1 to
    // 0 in EndBatch commits.
    if (batchDepth_++ == 0 && db_) sqlite3_exec(db_, "BEGIN;", nullptr, nullptr, nullptr);
}

void Prefs::EndBatch() {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ == 0 && db_) sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr);
}

// Inside a batch this joins the open transaction; otherwise it commits by itself.
void Prefs::DeleteAll() {
    if (db_) sqlite3_exec(db_, "DELETE FROM prefs;", nullptr, nullptr, nullptr);
    values_.clear();
}

// Sorts pointers to the map's entries instead of copies, so fn must not change the store while
// this runs. Order is by bytes: "Z" comes before "a".
void Prefs::ForEachSorted(const std::function<void(const std::string&, Kind, const std::string&)>& fn) const {
    std::vector<const std::pair<const std::string, Value>*> entries;
    entries.reserve(values_.size());
    for (const auto& e : values_) entries.push_back(&e);
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (auto* e : entries) {
        const Value& v = e->second;
        switch (v.kind) {
            case Kind::Int: fn(e->first, v.kind, std::to_string(v.i)); break;
            case Kind::Float: fn(e->first, v.kind, FloatText(v.f)); break;
            case Kind::String: fn(e->first, v.kind, v.s); break;
            default: break;
        }
    }
}

}  // namespace engine
