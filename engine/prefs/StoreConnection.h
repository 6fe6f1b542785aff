#pragma once
// The database connection behind the store: opens the file with every check (the files as
// they are on disk, the engine's integrity check, the schema, every row) and writes single
// values and transactions, checking every result. Its verdicts are what the store acts on:
// ready, cannot write (a condition of the disk or folder: nothing may be moved or replaced)
// or damaged (the content is not a readable store).
#include <string>
#include <string_view>

#include "engine/prefs/StoreImage.h"
#include "engine/prefs/StoreProblem.h"
#include "engine/prefs/StoredValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class StoreConnection {
  public:
    enum class Verdict { Ready, CannotWrite, Damaged };
    struct Opened {
        Verdict verdict = Verdict::Ready;
        StoreProblem problem = StoreProblem::None;  // CannotWrite: why
        std::string detail;                         // for the log
        // The file's content as read before anything else happened (for salvage, and for
        // reading the values when the engine could not open the file).
        StoreImage image;
        bool rowsRead = false;  // `rows` holds every row of the file
    };

    StoreConnection() = default;
    ~StoreConnection() { Close(false); }
    StoreConnection(const StoreConnection&) = delete;
    StoreConnection& operator=(const StoreConnection&) = delete;

    // Opens `path` and reads its rows into `rows`. On anything but Ready the connection is
    // closed again and the files are exactly as they were.
    Opened Open(const std::string& path, StoredRows& rows);
    // Closes; with `checkpoint` the log is folded into the main file first (the normal end
    // of a healthy store), without it main file and log stay exactly as they are.
    void Close(bool checkpoint);
    bool isOpen() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }

    // Each returns false on failure; problem() and detail() then say why.
    bool Put(std::string_view key, const StoredValue& value);
    bool Delete(std::string_view key);
    bool DeleteAll();
    bool Begin();
    bool Commit();
    void Rollback();

    StoreProblem problem() const { return problem_; }
    const std::string& detail() const { return detail_; }

  private:
    Opened Check(const std::string& path, StoredRows& rows);
    bool Prepare();
    bool Exec(const char* sql);
    bool Fail(int rc);
    Opened Judge(const std::string& what);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    std::string path_;
    StoreProblem problem_ = StoreProblem::None;
    std::string detail_;
};

}  // namespace engine
