/*
 * Builds stores whose contents can be predicted, then reads them back through Prefs or straight
 * from the file. Each value is a pure function of its number and generation, so the writers and
 * the expected rows agree without sharing any state. A test writes a store, either closed normally
 * or left by a killed process, may damage a bit of it, and then compares rows, pages or bytes. The
 * page and byte helpers open the file themselves and need no open Prefs.
 */
#include "store_fixture.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace store_test {

// The process id keeps test processes running side by side out of each other's folders. Two live
// objects with the same name in one process would share a folder, and the second would empty it.
TempDir::TempDir(const std::string& name)
    : path_(fs::temp_directory_path() / ("brightmill-store-" + name + "-" + std::to_string(getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the test program.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

// Zero padding makes text order equal number order up to 9999: key0009 sorts before key0010.
std::string KeyOf(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "key%04d", i);
    return buf;
}

// The remainder of i by 3 picks the kind, so a key keeps its kind across generations while its
// value changes. For example, i = 3, generation 2 gives the int 200021, and i = 4, generation 1
// gives the float 2.0. The long strings fall at i = 2, 89, 176 and so on, since i must also leave
// 2 when divided by 3.
engine::StoredValue ValueOf(int i, int generation) {
    engine::StoredValue v;
    switch (i % 3) {
        case 0:
            v.kind = engine::PrefKind::Int;
            v.i = i * 7 + generation * 100000;
            break;
        case 1:
            v.kind = engine::PrefKind::Float;
            v.f = static_cast<float>(i) * 0.25f + static_cast<float>(generation);
            break;
        default:
            v.kind = engine::PrefKind::String;
            // Every 29th value is longer than a page holds.
            v.s = std::string(i % 29 == 2 ? 6000 : 40 + i % 50, static_cast<char>('a' + (i + generation) % 26)) +
                  std::to_string(generation);
            break;
    }
    return v;
}

void WriteValues(engine::Prefs& p, int from, int to, int generation) {
    for (int i = from; i < to; ++i) {
        const engine::StoredValue v = ValueOf(i, generation);
        switch (v.kind) {
            case engine::PrefKind::Int: p.SetInt(KeyOf(i), v.i); break;
            case engine::PrefKind::Float: p.SetFloat(KeyOf(i), v.f); break;
            default: p.SetString(KeyOf(i), v.s); break;
        }
    }
}

engine::StoredRows Values(int from, int to, int generation) {
    engine::StoredRows rows;
    for (int i = from; i < to; ++i) rows.emplace(KeyOf(i), ValueOf(i, generation));
    return rows;
}

void WriteClean(const std::string& path, int from, int to, int generation) {
    engine::Prefs p;
    if (!p.Open(path)) throw std::runtime_error("cannot open " + path);
    WriteValues(p, from, to, generation);
}

// SIGKILL is raised while p is still in scope, so neither its destructor nor any exit handler runs
// in the child. The parent waits for the child's end and checks that a signal caused it, so a
// child that exited normally is not taken for a killed writer.
void WriteKilled(const std::string& path, int from, int to, int generation) {
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        engine::Prefs p;
        p.Open(path);
        WriteValues(p, from, to, generation);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFSIGNALED(status)) throw std::runtime_error("the writer was not killed");
}

std::vector<TablePage> TablePages(const std::string& path) {
    sqlite3* db = nullptr;
    std::vector<TablePage> pages;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path);
    }
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT pageno, ncell, pagetype FROM dbstat WHERE name='prefs' ORDER BY pageno", -1,
                           &q, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close.
        const std::string error = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error("SQLite's page statistics are not available: " + error);
    }
    while (sqlite3_step(q) == SQLITE_ROW) {
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(q, 2));
        // Overflow pages carry only the rest of a long value and have no cells of their own.
        if (type && std::string(type) == "overflow") continue;
        pages.push_back({sqlite3_column_int(q, 0), sqlite3_column_int(q, 1), type && std::string(type) == "leaf"});
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    return pages;
}

// The SQLite header stores the page size big-endian at bytes 16 and 17: 0x10 0x00 gives 4096. As
// 65536 does not fit in two bytes, it is stored as 1. The unsigned casts keep a byte above 127
// from turning negative.
int PageSize(const std::string& path) {
    const std::string head = Bytes(path).substr(0, 100);
    const int raw = (static_cast<unsigned char>(head[16]) << 8) | static_cast<unsigned char>(head[17]);
    return raw == 1 ? 65536 : raw;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The XOR means a second call with the same arguments restores the file. The offset must lie
// inside the file and bit must be 0 to 7.
void FlipBit(const fs::path& file, size_t offset, int bit) {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekg(static_cast<std::streamoff>(offset));
    char c = 0;
    f.get(c);
    c = static_cast<char>(c ^ (1 << bit));
    // Reading moved the position on by one, and a file stream needs a seek between a read and a
    // write.
    f.seekp(static_cast<std::streamoff>(offset));
    f.put(c);
}

// The order is whatever the directory iterator gives, so callers should not rely on it.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) out.push_back(e.path());
    return out;
}

// Values are read with the typed getters instead of the text passed to the callback, so the rows
// can be compared directly with those from Values.
engine::StoredRows RowsOf(const engine::Prefs& p) {
    engine::StoredRows rows;
    p.ForEachSorted([&](const std::string& key, engine::PrefKind kind, const std::string&) {
        engine::StoredValue v;
        v.kind = kind;
        switch (kind) {
            case engine::PrefKind::Int: v.i = p.GetInt(key); break;
            case engine::PrefKind::Float: v.f = p.GetFloat(key); break;
            default: v.s = p.GetString(key); break;
        }
        rows.emplace(key, v);
    });
    return rows;
}

}  // namespace store_test
