/*
 * Walks one folder's lock through its life: taken, refused to a second taker in the same process,
 * free again when the holder goes out of scope, then held by a forked child until that child is
 * killed. Each step starts from the state the one before it left, so their order matters.
 */
#include "base/InstanceLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "base/Log.h"

namespace fs = std::filesystem;

namespace {

// One holder at a time; the lock comes free when its holder lets go, however it ends.
TEST(InstanceLock, OneHolderPerFolderUntilItLetsGoOrDies) {
    base::Log::SetEcho(false);
    const fs::path dir = fs::temp_directory_path() / ("brightmill-lock-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string error;
    {
        auto first = base::InstanceLock::Acquire(dir.string(), error);
        ASSERT_TRUE(first && first->held());
        EXPECT_FALSE(base::InstanceLock::Acquire(dir.string(), error)) << "a second game on the folder";
        EXPECT_NE(error.find("already running on this data directory:\n  " + dir.string() + " (process " +
                             std::to_string(getpid()) + ")"),
                  std::string::npos)
            << error;
    }
    // The lock returned here is a temporary and is let go at the end of the statement, which
    // leaves the folder free for the child.
    EXPECT_TRUE(base::InstanceLock::Acquire(dir.string(), error)) << "free again once let go (a restart)";

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::string childError;
        auto held = base::InstanceLock::Acquire(dir.string(), childError);
        const char ok = held ? '1' : '0';
        // The byte tells the parent that the child's attempt is over; without it the parent could
        // try the lock first.
        if (write(ready[1], &ok, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    EXPECT_FALSE(base::InstanceLock::Acquire(dir.string(), error)) << "held by another process";
    kill(pid, SIGKILL);
    // kill only sends the signal; waiting makes sure the child is gone before the lock is tried
    // again.
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(base::InstanceLock::Acquire(dir.string(), error)) << "a killed holder leaves no lock behind";
    close(ready[0]);
    close(ready[1]);
    fs::remove_all(dir);
}

}  // namespace
