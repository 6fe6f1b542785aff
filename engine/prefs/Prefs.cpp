/*
 * Serves preferences from a map in memory and mirrors changes to a SQLite store. The mode decides
 * where a change goes: Memory keeps it in the map, Saving also writes it to the store, and Waiting
 * notes its key for later. Open passes what it found to Adopt, which picks the mode or hands a
 * damaged store to Repair. A refused write goes through Stop into Waiting; TryAgain then reopens
 * the store, and WriteWaiting writes what was missed in one transaction. The map takes each change
 * whether or not the store did, so it is what later writes are built from.
 */
#include "engine/prefs/Prefs.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "base/Clock.h"
#include "base/Log.h"
#include "engine/prefs/StoreBackup.h"
#include "engine/prefs/StoreSalvage.h"

namespace engine {
namespace {
std::unique_ptr<Prefs>& Slot() {
    static std::unique_ptr<Prefs> p;
    return p;
}

std::shared_ptr<CommitObserver>& Observer() {
    static std::shared_ptr<CommitObserver> o;
    return o;
}

// Nine significant digits are enough to tell any two floats apart, so 0.1f becomes 0.100000001 and
// reads back as the same float.
std::string FloatText(float f) {
    char buf[32];
    snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
    return buf;
}

// Moves the store and its -wal and -shm to "<path>.corrupt-<stamp>" (a free name: "-2",
// "-3", ... when taken). The log goes first: a main file moved without it would leave the
// log to a new store, whose engine would discard it. All or nothing: on a failure the files
// already moved go back. False with errno set.
bool MoveAside(const std::string& path, std::string& aside) {
    namespace fs = std::filesystem;
    const std::string stamp = path + ".corrupt-" + std::to_string(static_cast<long long>(base::Clock::Now()));
    std::error_code ec;
    aside = stamp;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n) aside = stamp + "-" + std::to_string(n);
    std::vector<const char*> moved;
    // A file that does not exist is passed over, so a store without a log can still be moved.
    for (const char* side : {"-wal", "-shm", ""}) {
        const std::string from = path + side;
        if (!fs::exists(from, ec)) continue;
        if (std::rename(from.c_str(), (aside + side).c_str()) != 0) {
            // The renames back may change errno, so the first error is saved for the caller. If
            // the main file fails here, -wal and -shm have already moved and both return to their
            // old names.
            const int err = errno;
            for (const char* back : moved) std::rename((aside + back).c_str(), (path + back).c_str());
            errno = err;
            return false;
        }
        moved.push_back(side);
    }
    return true;
}

std::string FileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

Prefs& Prefs::Get() {
    auto& s = Slot();
    if (!s) s = std::make_unique<Prefs>();
    return *s;
}

// Destroying the instance runs Close, so waiting values get their last try. References obtained
// from Get are invalid afterwards.
void Prefs::Reset() { Slot().reset(); }

void Prefs::SetCommitObserver(std::shared_ptr<CommitObserver> observer) { Observer() = std::move(observer); }

double Prefs::Now() const { return base::Clock::Now(); }

// Close leaves the mode at Memory, in which setters touch only the map.
void Prefs::OpenInMemory() { Close(); }

void Prefs::Close() {
    // A batch still open when the store closes keeps what it wrote.
    if (batchDepth_ > 0) {
        // Setting the depth to 1 makes the next EndBatch the outermost one, however deep the
        // nesting was.
        batchDepth_ = 1;
        EndBatch();
    }
    // The order matters: a batch that fails to commit above leaves the mode at Waiting and gets
    // its retry here, and a retry that succeeds makes the backup below possible. The backup needs
    // the store still open.
    if (mode_ == Mode::Waiting && !status_.savedGameUnread) TryAgain();
    if (mode_ == Mode::Saving && changedSinceBackup_) WriteBackup();
    store_.Close(mode_ == Mode::Saving);
    values_.clear();
    path_.clear();
    mode_ = Mode::Memory;
    status_ = {};
    repair_.reset();
    waiting_.clear();
    waitingAll_ = waitingClear_ = false;
    changedSinceBackup_ = false;
    backupErrorLogged_ = false;
}

bool Prefs::Open(const std::string& path) {
    Close();
    // Set only after Close, which clears the path and needs the old one for its own retry and
    // backup.
    path_ = path;
    // Counting from now puts the first periodic backup a full interval after opening.
    lastBackup_ = Now();
    StoredRows rows;
    StoreConnection::Opened opened = store_.Open(path, rows);
    return Adopt(std::move(opened), std::move(rows), false);
}

void Prefs::ReplaceValues(const StoredRows& rows) {
    values_.clear();
    values_.reserve(rows.size());
    for (const auto& [key, value] : rows) values_.emplace(key, value);
}

StoredRows Prefs::ValueRows() const {
    StoredRows rows;
    for (const auto& [key, value] : values_) rows.emplace(key, value);
    return rows;
}

// What an open (at start, or when trying again) found. At start the file's rows become the
// values; when trying again the values in memory are what the player has, and win.
bool Prefs::Adopt(StoreConnection::Opened&& opened, StoredRows&& rows, bool keepMemory) {
    switch (opened.verdict) {
        case StoreConnection::Verdict::Ready:
            // With memory kept, the rows just read are ignored and only the waiting changes are
            // written over them. The status is cleared after that write succeeds, so it does not
            // report saving too early.
            mode_ = Mode::Saving;
            if (!keepMemory) {
                ReplaceValues(rows);
                waiting_.clear();
                status_ = {};
                return true;
            }
            if (!WriteWaiting()) {
                Stop("writing the values that waited");
                return false;
            }
            status_ = {};
            base::Log::Info("Preference store " + path_ + " is writable again; every value that waited is written");
            return true;
        case StoreConnection::Verdict::Damaged: return Repair(opened.image, opened.detail, keepMemory);
        case StoreConnection::Verdict::CannotWrite: break;
    }
    // Taken before the status is overwritten, so that retries failing for the same reason do not
    // log the error again each time.
    const StoreProblem before = mode_ == Mode::Waiting ? status_.problem : StoreProblem::None;
    if (!keepMemory) {
        // Read what can be read without writing anything.
        if (opened.rowsRead) {
            ReplaceValues(rows);
        } else if (opened.image.readErrno == 0) {
            const StoreSalvage::Result read = StoreSalvage::Run(opened.image);
            ReplaceValues(read.rows);
            // Damaged as well: the open that succeeds repairs it and writes these values.
            if (!opened.image.fresh() && !read.complete) waitingAll_ = true;
        } else {
            // This flag blocks the retries in Tick, Flush and Close. Changes still reach memory
            // and the waiting set, but are not written to this store.
            status_.savedGameUnread = true;
        }
    }
    mode_ = Mode::Waiting;
    status_.saving = false;
    status_.problem = opened.problem;
    nextTry_ = Now() + kRetrySeconds;
    if (opened.problem != before) {
        base::Log::Error("Preference store " + path_ + " cannot be written: " + ProblemText(opened.problem) + " (" +
                         opened.detail + "). " +
                         (status_.savedGameUnread
                              ? "The saved game could not be read: this run is not saved over it"
                              : "Every value is kept in memory and written as soon as the disk allows it"));
    }
    return false;
}

bool Prefs::Repair(const StoreImage& image, const std::string& damage, bool keepMemory) {
    // Both sources are read before any file is moved. With 40 rows salvaged and 55 in the backup,
    // the backup is used; with 55 in each, it needs a lost log and a later write time as well.
    // When memory is kept, neither replaces the values.
    const StoreSalvage::Result salvage = StoreSalvage::Run(image);
    const std::optional<StoreBackup::Copy> backup = StoreBackup::Read(StoreBackup::PathFor(path_));
    // The backup when it holds more; also when as much, if the log lost committed work and
    // the backup was written after the main file last was (then it is the newer of the two).
    const bool useBackup = !keepMemory && backup &&
                           (backup->rows.size() > salvage.rows.size() ||
                            (image.logLost && backup->rows.size() == salvage.rows.size() &&
                             backup->writtenAt > image.mainWrittenAt));
    if (!keepMemory) ReplaceValues(useBackup ? backup->rows : salvage.rows);

    StoreRepair report;
    report.damage = damage;
    report.salvaged = salvage.rows.size();
    report.kept = values_.size();
    report.fromBackup = useBackup;
    report.backupTime = useBackup ? static_cast<int64_t>(backup->writtenAt) : 0;
    std::string aside;
    // The connection must let go of the files before they are renamed.
    store_.Close(false);
    if (!MoveAside(path_, aside)) {
        const int err = errno;
        const StoreProblem before = mode_ == Mode::Waiting ? status_.problem : StoreProblem::None;
        mode_ = Mode::Waiting;
        status_.saving = false;
        status_.problem = DiagnoseProblem(0, err, path_);
        // The damaged files are still in place, so nothing in them can be built upon: the next
        // successful write must replace everything.
        waitingAll_ = true;
        nextTry_ = Now() + kRetrySeconds;
        if (status_.problem != before)
            base::Log::Error("Preference store " + path_ + " is damaged (" + damage + ") and cannot be moved aside: " +
                             std::strerror(err) + ". Every value is kept in memory");
        return false;
    }
    report.keptAside = FileName(aside);
    std::string how = std::to_string(salvage.rows.size()) + " rows salvaged";
    if (salvage.fromPages > 0) how += " (" + std::to_string(salvage.fromPages) + " read from its pages)";
    if (useBackup) how += "; the last-good backup was restored instead (" + std::to_string(backup->rows.size()) + " rows)";
    // The salvage may have met the same problem that the open reported; it is then left out of the
    // log line.
    const bool sameProblem = salvage.problem.empty() || damage.find(salvage.problem) != std::string::npos;
    base::Log::Error("Preference store " + path_ + " could not be read: " + damage +
                     (sameProblem ? "" : " [" + salvage.problem + "]") + ". " + how +
                     "; the damaged files were moved to " + aside);
    // Stored once the files have moved, and before the new store is opened, so the repair is
    // reported even if that open fails.
    repair_ = report;

    StoredRows none;
    StoreConnection::Opened fresh = store_.Open(path_, none);
    if (fresh.verdict != StoreConnection::Verdict::Ready) {
        // A new store that reports damage is treated as one that cannot be written. Passing
        // Damaged on to Adopt would start another repair from inside this one.
        if (fresh.verdict == StoreConnection::Verdict::Damaged) fresh.problem = StoreProblem::CannotOpen;
        fresh.verdict = StoreConnection::Verdict::CannotWrite;
        waitingAll_ = true;
        // Memory is kept because it now holds the salvaged or restored values; otherwise the empty
        // rows passed here would replace them.
        return Adopt(std::move(fresh), StoredRows{}, true);
    }
    mode_ = Mode::Saving;
    waitingAll_ = true;
    if (!WriteWaiting()) {
        Stop("writing the salvaged values");
        return false;
    }
    status_ = {};
    return true;
}

// One transaction of changes, announced to the observer. False when the store refused it.
bool Prefs::WriteChanges(const std::vector<Change>& changes) {
    // The observer hears Pending before the transaction begins and Ended in either case, so the
    // calls pair up. The first refused change ends the loop, and nothing is committed unless every
    // step succeeded.
    CommitObserver* observer = Observer().get();
    if (observer) observer->Pending(changes);
    bool ok = store_.Begin();
    for (auto c = changes.begin(); ok && c != changes.end(); ++c) {
        switch (c->op) {
            case Change::Op::Put: ok = store_.Put(c->key, c->value); break;
            case Change::Op::Delete: ok = store_.Delete(c->key); break;
            case Change::Op::DeleteAll: ok = store_.DeleteAll(); break;
        }
    }
    ok = ok && store_.Commit();
    if (!ok) store_.Rollback();
    if (observer) observer->Ended(ok);
    return ok;
}

bool Prefs::WriteWaiting() {
    std::vector<Change> changes;
    // The clear has to come first, or it would remove the values put after it. DeleteAll followed
    // by setting "a" while waiting gives DeleteAll, then Put "a".
    if (waitingAll_ || waitingClear_) changes.push_back({Change::Op::DeleteAll, {}, {}});
    if (waitingAll_) {
        for (const auto& [key, value] : ValueRows()) changes.push_back({Change::Op::Put, key, value});
    } else {
        for (const std::string& key : waiting_) {
            // The current map decides what happens to a key, so a value changed ten times is
            // written once, and a key that is gone becomes a delete.
            auto it = values_.find(key);
            if (it == values_.end()) changes.push_back({Change::Op::Delete, key, {}});
            else changes.push_back({Change::Op::Put, key, it->second});
        }
    }
    if (!changes.empty() && !WriteChanges(changes)) return false;
    // Forgotten only after the commit; on failure the same changes stay waiting for the next try.
    waiting_.clear();
    waitingAll_ = waitingClear_ = false;
    changedSinceBackup_ = true;
    return true;
}

// Turns a store failure into Waiting. It does not know which change was lost, so the callers that
// were making new changes add the keys to the waiting set themselves. The problem is read before
// the connection is closed.
void Prefs::Stop(const char* what) {
    store_.Rollback();
    const StoreProblem before = mode_ == Mode::Waiting ? status_.problem : StoreProblem::None;
    mode_ = Mode::Waiting;
    status_.saving = false;
    status_.problem = store_.problem();
    store_.Close(false);
    nextTry_ = Now() + kRetrySeconds;
    if (status_.problem != before)
        base::Log::Error("Preference store " + path_ + ": " + what + " failed: " + ProblemText(status_.problem) + " (" +
                         store_.detail() + "). Every value is kept in memory and written as soon as the disk allows it");
}

void Prefs::TryAgain() {
    // Set before the attempt, so a failed one is also followed by the full delay.
    nextTry_ = Now() + kRetrySeconds;
    StoredRows rows;
    StoreConnection::Opened opened = store_.Open(path_, rows);
    // The result is not needed, since Adopt leaves it in the mode and the status.
    Adopt(std::move(opened), std::move(rows), true);
}

void Prefs::Tick() {
    const double now = Now();
    if (mode_ == Mode::Waiting) {
        // A clock set back does not put the next try off.
        if (!status_.savedGameUnread && (now >= nextTry_ || nextTry_ - now > kRetrySeconds)) TryAgain();
        return;
    }
    // The backup waits for an open batch to end, so it is not taken halfway through one. A clock
    // earlier than the last backup also counts as due.
    if (mode_ == Mode::Saving && changedSinceBackup_ && batchDepth_ == 0 &&
        (now - lastBackup_ >= kBackupSeconds || now < lastBackup_))
        WriteBackup();
}

void Prefs::Flush() {
    // A successful retry marks the values as changed, so the backup follows in the same call.
    if (mode_ == Mode::Waiting && !status_.savedGameUnread) TryAgain();
    if (mode_ == Mode::Saving && changedSinceBackup_ && batchDepth_ == 0) WriteBackup();
}

void Prefs::WriteBackup() {
    std::string error;
    // The time is noted even if the write fails, so Tick waits a full interval before another
    // attempt. The changed mark stays set on failure, and the warning appears once until a backup
    // succeeds.
    lastBackup_ = Now();
    if (StoreBackup::Write(store_.handle(), StoreBackup::PathFor(path_), error)) {
        changedSinceBackup_ = false;
        backupErrorLogged_ = false;
    } else if (!backupErrorLogged_) {
        backupErrorLogged_ = true;
        base::Log::Warning("Preference store backup " + StoreBackup::PathFor(path_) + " cannot be written: " + error);
    }
}

std::optional<StoreRepair> Prefs::TakeRepair() {
    std::optional<StoreRepair> r = std::move(repair_);
    // Moving from an optional leaves it engaged, so without the reset the next call would return a
    // second, emptied report.
    repair_.reset();
    return r;
}

int Prefs::GetInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    // The transparent hash lets the lookup use the string_view without building a string. A key of
    // another kind gives the default, with no conversion.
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

void Prefs::Announce(Change&& change) {
    // Inside a batch the caller has already written to the open transaction. The change is only
    // recorded, for the observer and for knowing which keys must wait if the commit fails.
    if (batchDepth_ > 0) {
        batchChanges_.push_back(std::move(change));
        return;
    }
    CommitObserver* observer = Observer().get();
    // The observer gets a copy, so the change is still whole for the store call and for the
    // waiting set.
    if (observer) observer->Pending({change});
    bool ok = true;
    switch (change.op) {
        case Change::Op::Put: ok = store_.Put(change.key, change.value); break;
        case Change::Op::Delete: ok = store_.Delete(change.key); break;
        case Change::Op::DeleteAll: ok = store_.DeleteAll(); break;
    }
    if (observer) observer->Ended(ok);
    if (ok) return;
    Stop("writing");
    if (change.op == Change::Op::DeleteAll) waitingClear_ = true;
    else waiting_.insert(std::move(change.key));
}

void Prefs::Write(std::string_view key, StoredValue&& v) {
    changedSinceBackup_ = true;
    if (mode_ == Mode::Saving) {
        if (batchDepth_ == 0 && !Observer()) {
            // The common case, without building a change record.
            if (!store_.Put(key, v)) {
                Stop("writing");
                waiting_.emplace(key);
            }
        } else {
            // After one failure the rest of the batch skips the store, since the transaction will
            // not be committed, but its changes are still recorded. Outside a batch, Announce does
            // the store write itself.
            if (batchDepth_ > 0 && !batchFailed_ && !store_.Put(key, v)) batchFailed_ = true;
            Announce(Change{Change::Op::Put, std::string(key), v});
        }
    } else if (mode_ == Mode::Waiting) {
        waiting_.emplace(key);
    }
    // Runs even when the store refused the value; WriteWaiting later takes it from here.
    values_.insert_or_assign(std::string(key), std::move(v));
}

void Prefs::SetInt(std::string_view key, int value) { Write(key, StoredValue{Kind::Int, value, 0, {}}); }

void Prefs::SetFloat(std::string_view key, float value) { Write(key, StoredValue{Kind::Float, 0, value, {}}); }

void Prefs::SetString(std::string_view key, std::string_view value) {
    Write(key, StoredValue{Kind::String, 0, 0, std::string(value)});
}

void Prefs::DeleteKey(std::string_view key) {
    changedSinceBackup_ = true;
    if (mode_ == Mode::Saving) {
        if (batchDepth_ > 0 && !batchFailed_ && !store_.Delete(key)) batchFailed_ = true;
        // Recorded even when the key is not in memory, so the store and the observer still see the
        // delete.
        Announce(Change{Change::Op::Delete, std::string(key), {}});
    } else if (mode_ == Mode::Waiting) {
        waiting_.emplace(key);
    }
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void Prefs::DeleteAll() {
    changedSinceBackup_ = true;
    if (mode_ == Mode::Saving) {
        if (batchDepth_ > 0 && !batchFailed_ && !store_.DeleteAll()) batchFailed_ = true;
        Announce(Change{Change::Op::DeleteAll, {}, {}});
    } else if (mode_ == Mode::Waiting) {
        // Keys noted earlier no longer matter once everything is to be deleted; those set later
        // are added again.
        waiting_.clear();
        waitingClear_ = true;
    }
    values_.clear();
}

void Prefs::BeginBatch() {
    // Only the outermost call opens a transaction. If that fails, the batch is just marked, and
    // EndBatch deals with it.
    if (batchDepth_++ > 0) return;
    batchChanges_.clear();
    batchFailed_ = mode_ == Mode::Saving && !store_.Begin();
}

void Prefs::EndBatch() {
    // An EndBatch without a matching BeginBatch does nothing, and an inner one only lowers the
    // depth.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    if (mode_ == Mode::Saving) {
        CommitObserver* observer = Observer().get();
        if (observer) observer->Pending(batchChanges_);
        // A batch with any refused write is not committed in part; Stop rolls it back.
        const bool ok = !batchFailed_ && store_.Commit();
        if (observer) observer->Ended(ok);
        if (!ok) {
            Stop("committing a batch");
            // The order inside the batch need not be kept, because the map already holds its
            // outcome. Put "a", DeleteAll, Put "b" leaves a pending clear and both keys waiting,
            // which are later written as DeleteAll, Delete "a" and Put "b" in one transaction.
            for (Change& c : batchChanges_) {
                if (c.op == Change::Op::DeleteAll) waitingClear_ = true;
                else waiting_.insert(std::move(c.key));
            }
        }
    }
    batchChanges_.clear();
    batchFailed_ = false;
}

void Prefs::ForEachSorted(const std::function<void(const std::string&, Kind, const std::string&)>& fn) const {
    std::vector<const std::pair<const std::string, StoredValue>*> entries;
    entries.reserve(values_.size());
    // Pointers avoid copying the values, so the callback must not delete keys while the walk is
    // running. The order is that of std::string, by character code: "B" comes before "a".
    for (const auto& e : values_) entries.push_back(&e);
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (auto* e : entries) {
        const StoredValue& v = e->second;
        switch (v.kind) {
            case Kind::Int: fn(e->first, v.kind, std::to_string(v.i)); break;
            case Kind::Float: fn(e->first, v.kind, FloatText(v.f)); break;
            case Kind::String: fn(e->first, v.kind, v.s); break;
            default: break;
        }
    }
}

}  // namespace engine
