// Damaged stores, one row per fault: what the store keeps and what it tells the player. A
// damaged store is repaired at open: every row that can still be read is kept (or the
// last-good backup, when it holds more), the damaged files are kept aside byte for byte,
// the repair is reported once, and the new store reopens healthy with the kept values.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>

#include "base/Log.h"
#include "engine/prefs/Prefs.h"
#include "store_fixture.h"
#include "support/StoreDiskFaults.h"

namespace {

using namespace store_test;
using engine::Prefs;
using engine::StoredRows;

struct Expect {
    bool repaired = true;
    bool fromBackup = false;
    StoredRows exact;    // kept with exactly these values
    StoredRows allowed;  // every kept row is one of these, value as written
    size_t atLeast = 0;  // rows kept
};

// Exactly these rows come back.
Expect Exactly(const StoredRows& rows, bool fromBackup = false) {
    Expect e;
    e.fromBackup = fromBackup;
    e.exact = rows;
    e.allowed = rows;
    return e;
}

struct FaultCase {
    const char* name;
    std::function<Expect(const TempDir&)> make;
};

void Zero(const fs::path& file) {
    const size_t size = fs::file_size(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(size, '\0');
}

size_t CellsOnPages(const std::string& store, const std::function<bool(const TablePage&)>& which) {
    size_t n = 0;
    for (const TablePage& page : TablePages(store))
        if (which(page)) n += static_cast<size_t>(page.cells);
    return n;
}

// A cleanly closed store of 400 values; the backup is removed unless `keepBackup`.
std::string Clean400(const TempDir& dir, bool keepBackup) {
    WriteClean(dir.Store(), 0, 400);
    if (!keepBackup) fs::remove(dir.Store() + ".backup");
    return dir.Store();
}

TablePage FirstPage(const std::string& store, bool leaf) {
    const std::vector<TablePage> pages = TablePages(store);
    const auto page = std::find_if(pages.begin(), pages.end(), [&](const TablePage& p) { return p.leaf == leaf; });
    if (page == pages.end()) throw std::runtime_error("the store has no such page");
    return *page;
}

size_t PageOffset(const std::string& store, const TablePage& page) {
    return static_cast<size_t>(page.page - 1) * static_cast<size_t>(PageSize(store));
}

// A flipped bit in a page's type byte: every cell of the page is still whole.
Expect FlipPageType(const TempDir& dir, bool leaf) {
    const std::string store = Clean400(dir, false);
    FlipBit(store, PageOffset(store, FirstPage(store, leaf)), 0);
    return Exactly(Values(0, 400));
}

// A leaf page lost (zeroed, as a failed sector reads): its rows are gone from the file.
Expect ZeroLeaf(const TempDir& dir, bool keepBackup) {
    const std::string store = Clean400(dir, keepBackup);
    const TablePage leaf = FirstPage(store, true);
    {
        std::fstream f(store, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(static_cast<std::streamoff>(PageOffset(store, leaf)));
        f << std::string(static_cast<size_t>(PageSize(store)), '\0');
    }
    Expect e;
    e.allowed = Values(0, 400);
    e.fromBackup = keepBackup;
    if (keepBackup) e.exact = e.allowed;
    e.atLeast = 400 - static_cast<size_t>(leaf.cells);
    return e;
}

const FaultCase kCases[] = {
    {"a killed writer's log is no damage",
     [](const TempDir& dir) {
         WriteClean(dir.Store(), 0, 100);
         WriteKilled(dir.Store(), 100, 200);
         Expect e = Exactly(Values(0, 200));
         e.repaired = false;
         return e;
     }},
    {"bit flip in a leaf page", [](const TempDir& dir) { return FlipPageType(dir, true); }},
    {"bit flip in the root page", [](const TempDir& dir) { return FlipPageType(dir, false); }},
    {"a lost leaf page", [](const TempDir& dir) { return ZeroLeaf(dir, false); }},
    {"a lost leaf page with a backup", [](const TempDir& dir) { return ZeroLeaf(dir, true); }},
    {"truncated to half its pages",
     [](const TempDir& dir) {
         WriteClean(dir.Store(), 0, 400);
         fs::remove(dir.Store() + ".backup");
         const size_t pageSize = static_cast<size_t>(PageSize(dir.Store()));
         const size_t cut = fs::file_size(dir.Store()) / pageSize / 2;
         Expect e;
         e.allowed = Values(0, 400);
         // A row on a kept page whose long text overflowed onto a cut page is lost too:
         // five of the 400 values are that long.
         e.atLeast = CellsOnPages(dir.Store(), [&](const TablePage& p) { return static_cast<size_t>(p.page) <= cut; }) - 5;
         fs::resize_file(dir.Store(), cut * pageSize);
         return e;
     }},
    {"empty main file beside its log",
     [](const TempDir& dir) {
         WriteKilled(dir.Store(), 0, 200);
         fs::resize_file(dir.Store(), 0);
         return Exactly(Values(0, 200));
     }},
    {"killed between a log restart's header and its first frame is no damage",
     [](const TempDir& dir) {
         const pid_t pid = fork();
         if (pid == 0) {
             auto kill = MakeKillAtLogHeader(2);
             std::string why;
             if (!kill->Prepare(dir.path().string(), why)) _exit(1);
             kill->Start();
             Prefs p;
             p.Open(dir.Store());
             WriteValues(p, 0, 3000);  // a checkpoint after about 1000 frames, then the restart
             _exit(2);
         }
         int status = 0;
         waitpid(pid, &status, 0);
         EXPECT_TRUE(WIFSIGNALED(status)) << "the writer died at the restart";
         // The values before the first checkpoint are surely in; the rest up to the
         // restart's transaction, which never got a frame.
         Expect e = Exactly(Values(0, 500));
         e.repaired = false;
         e.allowed = Values(0, 3000);
         e.atLeast = 500;
         return e;
     }},
    {"zeroed log",
     [](const TempDir& dir) {
         WriteClean(dir.Store(), 0, 100);
         WriteKilled(dir.Store(), 0, 50, 1);
         Zero(dir.Store() + "-wal");
         // What the log held is gone; the main file was written after the backup (the
         // close folds the log in last), so it is taken.
         return Exactly(Values(0, 100));
     }},
    {"log frames zeroed behind a whole header",
     [](const TempDir& dir) {
         WriteClean(dir.Store(), 0, 100);
         WriteKilled(dir.Store(), 0, 50, 1);
         const fs::path log = dir.Store() + "-wal";
         const std::string header = Bytes(log).substr(0, 32);
         Zero(log);
         std::fstream(log, std::ios::binary | std::ios::in | std::ios::out) << header;
         return Exactly(Values(0, 100));
     }},
    {"zeroed log with a newer backup",
     [](const TempDir& dir) {
         WriteClean(dir.Store(), 0, 50);
         const pid_t pid = fork();
         if (pid == 0) {
             Prefs p;
             p.Open(dir.Store());
             WriteValues(p, 50, 100);
             p.Flush();  // focus lost: the backup holds all 100
             WriteValues(p, 0, 50, 1);
             raise(SIGKILL);
         }
         waitpid(pid, nullptr, 0);
         Zero(dir.Store() + "-wal");
         return Exactly(Values(0, 100), true);
     }},
    {"damaged frame in the middle of the log",
     [](const TempDir& dir) {
         WriteClean(dir.Store(), 0, 100);
         WriteKilled(dir.Store(), 100, 300);
         const size_t pageSize = static_cast<size_t>(PageSize(dir.Store()));
         const size_t frames = (fs::file_size(dir.Store() + "-wal") - 32) / (24 + pageSize);
         FlipBit(dir.Store() + "-wal", 32 + frames / 2 * (24 + pageSize) + 24 + 100, 3);
         // The main file's rows and the log's commits before the damage are kept; that is
         // more than the backup holds.
         Expect e;
         e.exact = Values(0, 100);
         e.allowed = Values(0, 300);
         e.atLeast = 101;
         return e;
     }},
    {"a row of a kind the store never writes",
     [](const TempDir& dir) {
         WriteClean(dir.Store(), 0, 100);
         sqlite3* db = nullptr;
         sqlite3_open(dir.Store().c_str(), &db);
         EXPECT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('odd', 9, 1, NULL, NULL)", nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
         // Read back without it: the partial read is reported, never silent.
         return Exactly(Values(0, 100));
     }},
    {"not a store at all",
     [](const TempDir& dir) {
         std::ofstream(dir.Store()) << "somebody's notes, not a store\n";
         return Expect{};
     }},
};

TEST(PrefsFaults, EachDamageKeepsWhatCanBeReadAndSaysSoOnce) {
    base::Log::SetEcho(false);
    for (const FaultCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const TempDir dir("fault");
        const Expect e = c.make(dir);
        const std::string mainBefore = Bytes(dir.Store());
        const bool hadLog = fs::exists(dir.Store() + "-wal") && fs::file_size(dir.Store() + "-wal") > 0;
        const std::string logBefore = hadLog ? Bytes(dir.Store() + "-wal") : "";
        base::Log::Clear();

        StoredRows kept;
        {
            Prefs p;
            EXPECT_TRUE(p.Open(dir.Store())) << "a repaired store saves again";
            EXPECT_TRUE(p.status().saving);
            const std::optional<engine::StoreRepair> repair = p.TakeRepair();
            EXPECT_FALSE(p.TakeRepair().has_value()) << "the player is told once";
            kept = RowsOf(p);
            ASSERT_EQ(repair.has_value(), e.repaired);
            if (repair) {
                EXPECT_EQ(repair->fromBackup, e.fromBackup);
                EXPECT_EQ(repair->kept, kept.size());
                EXPECT_FALSE(repair->damage.empty());
                EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "could not be read"));
                const fs::path aside = dir.path() / repair->keptAside;
                EXPECT_EQ(Bytes(aside), mainBefore) << "the damaged file is kept as it was";
                if (hadLog) { EXPECT_EQ(Bytes(aside.string() + "-wal"), logBefore) << "and its log beside it"; }
            } else {
                EXPECT_TRUE(AsideFiles(dir.path()).empty());
            }
        }
        EXPECT_GE(kept.size(), e.atLeast);
        for (const auto& [key, value] : kept) {
            auto it = e.allowed.find(key);
            EXPECT_TRUE(it != e.allowed.end() && it->second == value) << key << " is not a value that was written";
        }
        for (const auto& [key, value] : e.exact) {
            auto it = kept.find(key);
            EXPECT_TRUE(it != kept.end() && it->second == value) << key << " lost or changed";
        }
        // The new store is healthy and holds what was kept.
        Prefs again;
        EXPECT_TRUE(again.Open(dir.Store()));
        EXPECT_FALSE(again.TakeRepair().has_value());
        EXPECT_EQ(RowsOf(again), kept);
    }
}

}  // namespace
