// A disk that refuses writes (full, read-only) is no damage: the store never moves or
// replaces a file, keeps every value in memory, says why nothing is saved, tries again and
// writes everything once the disk accepts. Each fault is tried for real where the machine
// allows it (root and a mount namespace of the test's own) and injected everywhere.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <tuple>

#include "base/Clock.h"
#include "base/Log.h"
#include "engine/prefs/Prefs.h"
#include "support/StoreDiskFaults.h"
#include "store_fixture.h"

namespace {

using namespace store_test;
using engine::Prefs;
using engine::StoreProblem;
using engine::StoredRows;

enum class When { AtOpen, DuringPlay, DuringBatch };

const char* WhenName(When when) {
    switch (when) {
        case When::AtOpen: return "AtOpen";
        case When::DuringPlay: return "DuringPlay";
        case When::DuringBatch: return "DuringBatch";
    }
    return "?";
}

// What the player is told. An injected write error of an open store carries no reason of
// the system's, and its folder is writable: the store can only say the disk failed.
StoreProblem ProblemOf(FaultKind kind, When when) {
    switch (kind) {
        case FaultKind::TinyFilesystemFull:
        case FaultKind::InjectedFull: return StoreProblem::DiskFull;
        case FaultKind::ReadOnlyMount: return StoreProblem::ReadOnly;
        case FaultKind::InjectedReadOnly:
            return when == When::AtOpen ? StoreProblem::ReadOnly : StoreProblem::DiskError;
    }
    return StoreProblem::None;
}

class DiskFaultTest : public ::testing::TestWithParam<std::tuple<FaultKind, When>> {
  protected:
    void SetUp() override {
        base::Log::SetEcho(false);
        base::Log::Clear();
        base::Clock::SetManual(1767225600);
    }
    void TearDown() override { base::Clock::UseSystem(); }

    // Lets the retry interval pass, then one frame.
    static void NextTry(Prefs& p) {
        base::Clock::Advance(Prefs::kRetrySeconds + 0.5);
        p.Tick();
    }
};

TEST_P(DiskFaultTest, KeepsEveryValueAndWritesThemOnceTheDiskAllows) {
    const auto [kind, when] = GetParam();
    const TempDir dir(std::string("disk-") + FaultName(kind));
    std::unique_ptr<DiskFault> fault = MakeDiskFault(kind);
    std::string why;
    if (!fault->Prepare(dir.path().string(), why))
        GTEST_SKIP() << FaultName(kind) << " is not possible on this machine (" << why
                     << "); the injected fault of the same kind covers the behaviour";

    StoredRows expected = Values(0, 300);
    for (auto& [key, value] : Values(0, 50, 1)) expected[key] = value;
    for (auto& [key, value] : Values(300, 320)) expected[key] = value;
    {
        Prefs p;
        if (when == When::AtOpen) {
            WriteClean(dir.Store(), 0, 300);
            fault->Start();
            EXPECT_FALSE(p.Open(dir.Store())) << "nothing can be saved for now";
            EXPECT_EQ(RowsOf(p), Values(0, 300)) << "every stored value is read all the same";
        } else {
            ASSERT_TRUE(p.Open(dir.Store()));
            WriteValues(p, 0, 300);
            fault->Start();
        }
        if (when == When::DuringBatch) p.BeginBatch();
        WriteValues(p, 0, 50, 1);
        WriteValues(p, 300, 320);
        if (when == When::DuringBatch) p.EndBatch();
        EXPECT_FALSE(p.status().saving);
        EXPECT_EQ(p.status().problem, ProblemOf(kind, when));
        EXPECT_FALSE(p.status().savedGameUnread);
        EXPECT_EQ(RowsOf(p), expected) << "the values of this run are all in memory";
        EXPECT_FALSE(p.TakeRepair().has_value()) << "a refusing disk is no damage";
        EXPECT_TRUE(AsideFiles(dir.path()).empty()) << "nothing is moved aside";
        EXPECT_FALSE(base::Log::Contains("moved to"));

        NextTry(p);
        EXPECT_FALSE(p.status().saving) << "the disk still refuses";

        fault->Stop();
        NextTry(p);
        EXPECT_TRUE(p.status().saving) << "writes come back on their own";
        EXPECT_EQ(p.status().problem, StoreProblem::None);
        EXPECT_TRUE(base::Log::Contains("writable again"));
    }
    Prefs again;
    EXPECT_TRUE(again.Open(dir.Store()));
    EXPECT_EQ(RowsOf(again), expected) << "everything written while the disk refused reached it";
    EXPECT_TRUE(AsideFiles(dir.path()).empty());
}

// A file system with files open for writing refuses to become read-only, so the real
// read-only folder is tried at open only.
INSTANTIATE_TEST_SUITE_P(
    Faults, DiskFaultTest,
    ::testing::Values(std::make_tuple(FaultKind::TinyFilesystemFull, When::AtOpen),
                      std::make_tuple(FaultKind::TinyFilesystemFull, When::DuringPlay),
                      std::make_tuple(FaultKind::TinyFilesystemFull, When::DuringBatch),
                      std::make_tuple(FaultKind::ReadOnlyMount, When::AtOpen),
                      std::make_tuple(FaultKind::InjectedFull, When::AtOpen),
                      std::make_tuple(FaultKind::InjectedFull, When::DuringPlay),
                      std::make_tuple(FaultKind::InjectedFull, When::DuringBatch),
                      std::make_tuple(FaultKind::InjectedReadOnly, When::AtOpen),
                      std::make_tuple(FaultKind::InjectedReadOnly, When::DuringPlay)),
    [](const auto& info) {
        return std::string(FaultName(std::get<0>(info.param))) + WhenName(std::get<1>(info.param));
    });

}  // namespace

namespace {

// A saved game that cannot be read (here: no permission) is never written over: the run
// starts from the defaults, so its values must not replace the player's game.
bool RunUnreadable(const std::string& store) {
    engine::Prefs p;
    const bool opened = p.Open(store);
    p.SetInt("fresh", 1);
    base::Clock::Advance(Prefs::kRetrySeconds * 10);
    p.Tick();
    p.Flush();
    return !opened && !p.status().saving && p.status().savedGameUnread &&
           p.status().problem == StoreProblem::NoPermission;
}

TEST(PrefsUnreadable, AnUnreadableSavedGameIsNeverWrittenOver) {
    base::Log::SetEcho(false);
    base::Clock::SetManual(1767225600);
    const TempDir dir("unreadable");
    WriteClean(dir.Store(), 0, 50);
    fs::remove(dir.Store() + ".backup");
    const std::string before = Bytes(dir.Store());
    fs::permissions(dir.Store(), fs::perms::none);
    if (geteuid() == 0) {
        // Root reads everything: the store is opened by a child that has given root up.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
            _exit(RunUnreadable(dir.Store()) ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 2) << "cannot become another user";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the store reported the unread game";
    } else {
        EXPECT_TRUE(RunUnreadable(dir.Store()));
    }
    fs::permissions(dir.Store(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Bytes(dir.Store()), before) << "the saved game is untouched";
    EXPECT_TRUE(AsideFiles(dir.path()).empty());
    base::Clock::UseSystem();
}

}  // namespace
