#pragma once
// The key-value preference store: ints, floats and strings by key, kept apart by kind
// (reading an int key as a float gives the default). Backed by SQLite in WAL mode; every
// write is committed before it returns, so a process killed at any moment reopens with
// every written value intact. Reads are served from memory.
//
// The store tells two kinds of trouble apart:
// - The disk or folder refuses (full, read-only, no permission, input/output errors): the
//   files are never moved or replaced. Every value stays in memory, writes wait, the store
//   tries again every few seconds (Tick) and at focus loss (Flush), and once it can it
//   writes everything that waited. status() says why nothing is saved meanwhile.
// - The content is damaged (the integrity check's rows, an unreadable row, a main file that
//   is empty or not a store beside its log, a log whose committed part no longer checks
//   out): every row that can still be read is salvaged, the damaged file is kept with its
//   -wal and -shm under "<path>.corrupt-<unix time>", and a healthy store starts with what
//   was salvaged, or with the last-good backup when that holds more. TakeRepair() reports it
//   once.
// A last-good backup ("<path>.backup", StoreBackup) is written at focus loss, at close, and
// at most every five minutes while values change.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/prefs/StoreConnection.h"
#include "engine/prefs/StoreProblem.h"
#include "engine/prefs/StoredValue.h"

namespace engine {

// Whether what the game writes reaches the disk.
struct StoreStatus {
    bool saving = true;
    StoreProblem problem = StoreProblem::None;
    // The stored game existed but could not be read at start: this run began from the
    // defaults, so its values are never written over it.
    bool savedGameUnread = false;
};

// A damaged store that was repaired at open (or when writes came back).
struct StoreRepair {
    std::string damage;     // what was wrong, for the log
    std::string keptAside;  // file name the damaged store was moved to
    size_t salvaged = 0;    // rows read back from the damaged files
    size_t kept = 0;        // rows the new store started with
    bool fromBackup = false;
    int64_t backupTime = 0;  // Unix seconds the backup was written (fromBackup)
};

// Sees every transaction before it commits and hears how it ended (the torture test's
// record of which writes had returned). A single write is a transaction of one change.
class CommitObserver {
  public:
    struct Change {
        enum class Op { Put, Delete, DeleteAll } op = Op::Put;
        std::string key;
        StoredValue value;
    };
    virtual ~CommitObserver() = default;
    virtual void Pending(const std::vector<Change>& changes) = 0;
    virtual void Ended(bool committed) = 0;
};

class Prefs {
public:
    using Kind = PrefKind;

    static Prefs& Get();
    Prefs() = default;
    ~Prefs() { Close(); }
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Opens the store file (see above). True when writes reach the disk; false when they
    // cannot for now (status() says why; the values read are in memory either way).
    bool Open(const std::string& path);
    void OpenInMemory();
    // Writes what waits (one last try) and the backup, then closes.
    void Close();
    const std::string& path() const { return path_; }

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    Kind KindOf(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes between BeginBatch and EndBatch are committed together, as one transaction:
    // many writes cost about one, and a process killed in between reopens with none of them.
    // Batches nest; the outermost EndBatch commits. Reads see every write at once.
    void BeginBatch();
    void EndBatch();

    // Every key in key order: (key, kind, value as text).
    void ForEachSorted(const std::function<void(const std::string&, Kind, const std::string&)>& fn) const;
    size_t size() const { return values_.size(); }

    const StoreStatus& status() const { return status_; }
    // The repair of this run, once; nothing after that.
    std::optional<StoreRepair> TakeRepair();
    // Once per frame: tries the disk again while writes wait (every kRetrySeconds), and
    // keeps the backup fresh (at most every kBackupSeconds).
    void Tick();
    // At focus loss: tries the disk again now, and writes the backup when values changed.
    void Flush();
    static constexpr double kRetrySeconds = 2.0;
    static constexpr double kBackupSeconds = 300.0;

    // Process-wide, kept across Reset.
    static void SetCommitObserver(std::shared_ptr<CommitObserver> observer);

    static void Reset();  // tests: close and forget everything

private:
    using Change = CommitObserver::Change;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
    };
    enum class Mode { Memory, Saving, Waiting };

    void Write(std::string_view key, StoredValue&& value);
    void Announce(Change&& change);
    void Stop(const char* what);
    bool Adopt(StoreConnection::Opened&& opened, StoredRows&& rows, bool keepMemory);
    bool Repair(const StoreImage& image, const std::string& damage, bool keepMemory);
    bool WriteWaiting();
    bool WriteChanges(const std::vector<Change>& changes);
    void TryAgain();
    void WriteBackup();
    void ReplaceValues(const StoredRows& rows);
    StoredRows ValueRows() const;
    double Now() const;

    std::unordered_map<std::string, StoredValue, Hash, std::equal_to<>> values_;
    StoreConnection store_;
    std::string path_;
    Mode mode_ = Mode::Memory;
    StoreStatus status_;
    std::optional<StoreRepair> repair_;
    // While waiting: keys changed since the last commit, or everything.
    std::unordered_set<std::string, Hash, std::equal_to<>> waiting_;
    bool waitingAll_ = false;
    bool waitingClear_ = false;
    double nextTry_ = 0;
    bool changedSinceBackup_ = false;
    double lastBackup_ = 0;
    bool backupErrorLogged_ = false;
    int batchDepth_ = 0;
    bool batchFailed_ = false;
    std::vector<Change> batchChanges_;
};

}  // namespace engine
