// What the player is told about the store, through the real game: a disk that refuses
// writes shows the notice until the writes reach it again; a damaged store is repaired
// and the player told once. The texts for every reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameApp.h"
#include "app/ScriptDriver.h"
#include "base/Log.h"
#include "engine/core/EngineReset.h"
#include "engine/prefs/Prefs.h"
#include "support/StoreDiskFaults.h"
#include "ui/main/SaveNoticeWindow.h"
#include "ui/main/SaveRepairWindow.h"

namespace fs = std::filesystem;

namespace {

// Each test plays text scripts against a complete GameApp on a private data directory and expects
// the driver's output to be exactly "ok\n". Every Play builds a new app, so what one play passes
// to the next is the files in dir_ and the advancing clock_. Between plays the tests read the
// store directly, or alter its files, to set up the next start. The text tests at the end need no
// fixture: they call the windows' static functions with hand-filled status and repair records.
class SaveNoticesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetEngine();
        base::Log::SetEcho(false);
        // The process id keeps test processes running side by side out of each other's
        // directories; remove_all clears what an earlier process with the same id may have left.
        dir_ = fs::temp_directory_path() / ("brightmill-notices-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        engine::ResetEngine();
        fs::remove_all(dir_);
    }

    // Plays a script on the data directory; `disk free` lets the disk accept writes again.
    std::string Play(const std::string& script, store_test::DiskFault* fault = nullptr) {
        GameOptions options;
        options.dataDir = dir_.string();
        options.clock = clock_;
        options.seed = 7;
        options.seeded = true;
        GameApp app(options);
        std::ostringstream out;
        ScriptDriver driver(app, out);
        // The command must be registered before Run meets it in a script. Its argument is not
        // looked at, and without a fault it does nothing. The lambda holds a raw pointer, so the
        // caller's fault has to outlive this call.
        driver.Register("disk", 1, 1, [fault](ScriptDriver&, const ScriptDriver::Args&) -> std::string {
            if (fault) fault->Stop();
            return {};
        });
        app.Boot();
        std::istringstream in(script);
        driver.Run(in);
        // The next play starts an hour after this one started, however long the script waited:
        // 1767225600, then 1767229200.
        clock_ += 3600;
        return out.str();
    }
    std::string Store() const { return (dir_ / "prefs.db").string(); }

    // Unlocks the first floor, dismisses the window that presents its product, then collects, so
    // that the store holds a Gold value to compare with later.
    static constexpr const char* kFirstIncome =
        "wait 4\nfloor-unlock 1\nuntil-window NewItemWindow\ntap NewItemWindow/Root/btnOK\nwait 12\n"
        "tap MainWindow/Root/BG/Buttons/BtnCollect\n";

    // The cash the store holds, as stored.
    std::string StoredGold() const {
        // Opens the file separately from the game, so call it between plays, when Play's app is
        // already destroyed. The value stays a string because the scripts paste it into an
        // expect-store line.
        engine::Prefs p;
        p.Open(Store());
        return p.GetString("Gold", "none");
    }

    fs::path dir_;
    // Midnight UTC on 1 January 2026; a fixed start, like the fixed seed, keeps plays repeatable.
    double clock_ = 1767225600;
};

TEST_F(SaveNoticesTest, AFullDiskIsShownUntilTheWritesReachItAgain) {
    ASSERT_EQ(Play(kFirstIncome), "ok\n");
    const std::string gold = StoredGold();
    auto fault = store_test::MakeDiskFault(store_test::FaultKind::InjectedFull);
    std::string why;
    ASSERT_TRUE(fault->Prepare(dir_.string(), why)) << why;
    // Started before Play, so the game already boots on a disk that refuses writes.
    fault->Start();
    // The stored Gold must still be the old amount while the notice is up. The later tap on
    // BtnCollect earns money that cannot be written yet, and only "disk free" lets it through,
    // after which the notice has three seconds to go away.
    const std::string out = Play(
        "until-window SaveNoticeWindow 1\n"
        "expect-store Gold " + gold + "\n"
        "expect-text SaveNoticeWindow/Root/BG/txtTitle \"Progress is not being saved\"\n"
        "expect-text SaveNoticeWindow/Root/BG/txtDesc \"The disk is full. Free some space: the game saves again by "
        "itself.\"\n"
        "wait 4\n"
        "try tap OfflineWindow/Root/BG/btnClose\n"
        "wait 20\n"
        "tap MainWindow/Root/BG/Buttons/BtnCollect\n"
        "expect-window SaveNoticeWindow open\n"
        "disk free\n"
        "wait 3\n"
        "expect-window SaveNoticeWindow closed\n",
        fault.get());
    EXPECT_EQ(out, "ok\n");
    fault.reset();
    engine::Prefs reopened;
    ASSERT_TRUE(reopened.Open(Store()));
    // Strictly greater, since an equal amount would mean the income collected during the fault was
    // lost. A missing key reads as "0" and fails too.
    EXPECT_GT(std::stod(reopened.GetString("Gold", "0")), std::stod(gold)) << "the cash collected while the disk was full";
}

TEST_F(SaveNoticesTest, ADamagedStoreIsRepairedAndThePlayerToldOnce) {
    ASSERT_EQ(Play(kFirstIncome), "ok\n");
    const std::string gold = StoredGold();
    // With no backup to restore from, the repair has to salvage the damaged file itself, which is
    // the text expected below.
    fs::remove(Store() + ".backup");
    {
        // The root page's type byte gets a bit flipped.
        std::fstream f(Store(), std::ios::binary | std::ios::in | std::ios::out);
        f.seekg(4096);
        const char type = static_cast<char>(f.get());
        // Reading moved the file position on by one, and a stream needs a seek between reading and
        // writing anyway. XOR with 1 changes the byte whatever it was, and the enclosing block
        // closes the file before the game opens it.
        f.seekp(4096);
        f.put(static_cast<char>(type ^ 1));
    }
    // Gold must survive the repair unchanged. After "restart" the game boots again on the repaired
    // store, and the window must stay closed.
    const std::string out = Play(
        "until-window SaveRepairWindow 6\n"
        "expect-text SaveRepairWindow/Root/BG/txtDesc \"Part of your saved game was damaged. Everything that could "
        "still be read was kept.\"\n"
        "expect-store Gold " + gold + "\n"
        "wait 1\n"
        "tap SaveRepairWindow/Root/BG/btnOK\n"
        "wait 2\n"
        "expect-window SaveRepairWindow closed\n"
        "restart\n"
        "wait 2\n"
        "expect-window SaveRepairWindow closed\n");
    EXPECT_EQ(out, "ok\n");
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir_)) {
        const std::string name = e.path().filename().string();
        // Adds 1 for each name that starts with the prefix, leaving out the -wal and -shm
        // companions. A total of 1 also shows that the restart set no second copy aside.
        aside += name.rfind("prefs.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
                 name.find("-shm") == std::string::npos;
    }
    EXPECT_EQ(aside, 1) << "the damaged file is kept, once";
}

TEST(SaveNoticeTexts, EachReasonSaysWhatToDo) {
    using engine::StoreProblem;
    struct Case {
        StoreProblem problem;
        // Picks between two messages for the same problem: NoPermission appears twice in the
        // table, and only this flag changes its title and advice.
        bool unread;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {StoreProblem::DiskFull, false, "Progress is not being saved",
         "The disk is full. Free some space: the game saves again by itself."},
        {StoreProblem::ReadOnly, false, "Progress is not being saved",
         "The save folder is read-only. Make it writable: the game saves again by itself."},
        {StoreProblem::NoPermission, false, "Progress is not being saved",
         "The save folder may not be written. Make it writable: the game saves again by itself."},
        {StoreProblem::DiskError, false, "Progress is not being saved",
         "The disk reports an error. The game keeps trying to save."},
        {StoreProblem::CannotOpen, false, "Progress is not being saved",
         "The save file cannot be opened. The game keeps trying to save."},
        {StoreProblem::NoPermission, true, "Your saved game could not be read",
         "The save folder may not be written. This session is not saved over it: fix the folder, then start the "
         "game again."},
    };
    for (const Case& c : cases) {
        // A new status for each case, so nothing carries over from the previous row.
        engine::StoreStatus status;
        status.saving = false;
        status.problem = c.problem;
        status.savedGameUnread = c.unread;
        const SaveNoticeWindow::Notice notice = SaveNoticeWindow::NoticeFor(status);
        EXPECT_EQ(notice.title, c.title);
        EXPECT_EQ(notice.text, c.text);
    }
}

TEST(SaveNoticeTexts, TheRepairCardSaysWhatWasKept) {
    // One record is changed step by step, so earlier values stay set: kept is still 120 when
    // fromBackup is turned on, and the backup text wins over the count.
    engine::StoreRepair repair;
    repair.keptAside = "prefs.db.corrupt-1767225600";
    repair.kept = 0;
    EXPECT_EQ(SaveRepairWindow::DescriptionFor(repair, 0),
              "Your saved game was damaged and nothing in it could be read. A new game has started.");
    repair.kept = 120;
    EXPECT_EQ(SaveRepairWindow::DescriptionFor(repair, 0),
              "Part of your saved game was damaged. Everything that could still be read was kept.");
    repair.fromBackup = true;
    repair.backupTime = 1767225600 + 9 * 3600 + 5 * 60;  // 09:05 UTC
    // The second argument is an offset from UTC in seconds: 09:05 plus 3600 s is shown as 10:05.
    EXPECT_EQ(SaveRepairWindow::DescriptionFor(repair, 3600),
              "Part of your saved game was damaged. It was restored from the backup of 1/1/2026 10:05.");
    EXPECT_EQ(SaveRepairWindow::FileLineFor(repair), "The damaged file is kept as prefs.db.corrupt-1767225600");
}

}  // namespace
