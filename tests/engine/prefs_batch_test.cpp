// Batched store writes (a whole cloud restore in one transaction): all of them survive a
// reopen once the batch ends, none of them when the process dies inside the batch.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

// Gives an empty directory whose name includes the process id, so test runs side by side do not
// share a store; leftovers under the same name are removed first.
fs::path TempDir(const std::string& name) {
    fs::path d =
        fs::temp_directory_path() / ("brightmill-batch-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

TEST(PrefsBatch, AFinishedBatchIsKeptAndReadsSeeItAtOnce) {
    base::Log::SetEcho(false);
    const fs::path dir = TempDir("kept");
    const std::string file = (dir / "prefs.db").string();
    {
        // The inner scope destroys this store before the second one opens the same file, so the
        // later reads come from disk and not from its memory.
        Prefs p;
        ASSERT_TRUE(p.Open(file));
        p.BeginBatch();
        p.BeginBatch();  // nested: the outer end commits
        for (int i = 0; i < 500; ++i) p.SetInt("k" + std::to_string(i), i);
        p.SetString("Gold", "1000");
        EXPECT_EQ(p.GetInt("k250"), 250) << "reads see the batch before it ends";
        p.EndBatch();
        p.EndBatch();
        p.EndBatch();  // one too many does nothing
        // Written after the surplus EndBatch, this shows that the extra call did not upset the
        // nesting count: the write must still reach the disk.
        p.SetInt("after", 1);
    }
    Prefs q;
    ASSERT_TRUE(q.Open(file));
    EXPECT_EQ(q.GetInt("k499", -1), 499);
    EXPECT_EQ(q.GetString("Gold"), "1000");
    EXPECT_EQ(q.GetInt("after", -1), 1);
    fs::remove_all(dir);
}

TEST(PrefsBatch, AProcessKilledInsideABatchReopensWithNoneOfIt) {
    base::Log::SetEcho(false);
    const fs::path dir = TempDir("killed");
    const std::string file = (dir / "prefs.db").string();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Prefs p;
        p.Open(file);
        // Made outside any batch, so it has to be on disk by itself; the later 1000 for the same
        // key belongs to the batch and must disappear with it.
        p.SetString("Gold", "5");
        p.BeginBatch();
        for (int i = 0; i < 200; ++i) p.SetInt("k" + std::to_string(i), i);
        p.SetString("Gold", "1000");
        // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to end the
        // batch or close the file.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Confirms that the child died from a signal and did not leave by a normal exit, which would
    // make the checks below meaningless.
    ASSERT_TRUE(WIFSIGNALED(status));
    Prefs q;
    ASSERT_TRUE(q.Open(file));
    EXPECT_EQ(q.GetString("Gold"), "5") << "the write before the batch is kept";
    EXPECT_FALSE(q.HasKey("k0"));
    EXPECT_FALSE(q.HasKey("k199"));
    fs::remove_all(dir);
}

}  // namespace
