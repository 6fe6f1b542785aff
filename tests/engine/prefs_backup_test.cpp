// The last-good backup: written at focus loss (Flush), at close, and at most every five
// minutes while values change (Tick), always whole (no temporary file is left behind).
#include <gtest/gtest.h>

#include "base/Clock.h"
#include "base/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/StoreBackup.h"
#include "store_fixture.h"

namespace {

using namespace store_test;
using engine::Prefs;
using engine::StoreBackup;

// A backup that is missing or cannot be read counts as 0 rows, so an expected count of 1 or more
// also proves that the file was readable.
size_t BackupRows(const std::string& store) {
    const auto copy = StoreBackup::Read(StoreBackup::PathFor(store));
    return copy ? copy->rows.size() : 0;
}

TEST(PrefsBackup, WrittenAtFocusLossAndCloseAndAtMostEveryFiveMinutes) {
    base::Log::SetEcho(false);
    base::Clock::SetManual(1767225600);
    const TempDir dir("backup");
    const std::string backup = StoreBackup::PathFor(dir.Store());
    {
        Prefs p;
        ASSERT_TRUE(p.Open(dir.Store()));
        p.SetInt("a", 1);
        base::Clock::Advance(10);
        p.Tick();
        EXPECT_FALSE(fs::exists(backup)) << "not within five minutes of the open";
        p.Flush();
        EXPECT_EQ(BackupRows(dir.Store()), 1u) << "focus lost";

        p.SetInt("b", 2);
        // The last backup is now 100 seconds old. "b" has changed, but the interval alone holds
        // the write back, so the file still has only "a".
        base::Clock::Advance(100);
        p.Tick();
        EXPECT_EQ(BackupRows(dir.Store()), 1u) << "the last one is not five minutes old";
        base::Clock::Advance(Prefs::kBackupSeconds);
        p.Tick();
        EXPECT_EQ(BackupRows(dir.Store()), 2u) << "five minutes of play";

        // With the file gone, any further write would show as a new file. The interval has also
        // passed by the Tick below, so only the lack of changes can keep it from writing.
        fs::remove(backup);
        p.Flush();
        base::Clock::Advance(Prefs::kBackupSeconds + 1);
        p.Tick();
        EXPECT_FALSE(fs::exists(backup)) << "nothing changed: nothing to write";
        // No Tick or Flush follows, so only the destructor at the end of this block can bring "c"
        // into the backup.
        p.SetInt("c", 3);
    }
    EXPECT_EQ(BackupRows(dir.Store()), 3u) << "closing";
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    const auto copy = StoreBackup::Read(backup);
    ASSERT_TRUE(copy.has_value());
    EXPECT_TRUE(copy->whole);
    EXPECT_EQ(copy->rows.at("c").i, 3);
    EXPECT_FALSE(fs::exists(backup + "-wal")) << "a backup is a single file";
    base::Clock::UseSystem();
}

}  // namespace
