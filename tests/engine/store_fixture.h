#pragma once
// Stores in known states for the store's fault tests: a folder of their own, the values
// written (every kind), stores closed cleanly or by a killed writer, and what SQLite itself
// says about a file's pages.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"

namespace store_test {

namespace fs = std::filesystem;

// A fresh folder under the temporary directory, removed again at the end.
class TempDir {
  public:
    explicit TempDir(const std::string& name);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }
    std::string Store() const { return (path_ / "prefs.db").string(); }

  private:
    fs::path path_;
};

// Value number i of a generation: ints, floats and strings in turn, some strings long
// enough to overflow their page.
std::string KeyOf(int i);
engine::StoredValue ValueOf(int i, int generation = 0);
void WriteValues(engine::Prefs& p, int from, int to, int generation = 0);
// Keys [from, to) of one generation.
engine::StoredRows Values(int from, int to, int generation = 0);

// A store written and closed as the game quits: the main file holds everything, and the
// backup was written.
void WriteClean(const std::string& path, int from, int to, int generation = 0);
// A writer killed right after its last write returned: the log holds what it wrote.
void WriteKilled(const std::string& path, int from, int to, int generation = 0);

// The pages of the store's table as SQLite reports them (its page statistics table).
struct TablePage {
    int page = 0;
    int cells = 0;
    bool leaf = false;
};
std::vector<TablePage> TablePages(const std::string& path);
int PageSize(const std::string& path);

std::string Bytes(const fs::path& file);
void FlipBit(const fs::path& file, size_t offset, int bit);
// Files of the folder whose names start with "prefs.db.corrupt-".
std::vector<fs::path> AsideFiles(const fs::path& dir);
// Every value of an open store, as rows.
engine::StoredRows RowsOf(const engine::Prefs& p);

}  // namespace store_test
