// One game per data directory, with the real executable: while a game runs (restarts
// included) a second start on its folder exits non-zero and says why; once the first has
// quit, the folder is free.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/GameProcess.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Waits up to 20 s for `file` to contain `text`.
bool WaitFor(const fs::path& file, const std::string& text) {
    for (int i = 0; i < 400; ++i) {
        if (Read(file).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(SecondInstance, ASecondGameOnTheSameFolderIsRefusedUntilTheFirstQuits) {
    const fs::path dir = fs::temp_directory_path() / ("brightmill-second-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "out");
    const std::vector<std::string> args = {"--headless", "--data-dir",      dir.string(), "--clock",
                                           "1767225600", "--script", "-"};
    auto start = [&](const std::string& name, const std::string& script) {
        auto p = std::make_unique<GameProcess>(args, (dir / "out" / (name + ".out")).string(),
                                               (dir / "out" / (name + ".err")).string());
        p->Send(script);
        return p;
    };

    auto first = start("first", "wait 4\n");
    ASSERT_TRUE(first->started());
    ASSERT_TRUE(WaitFor(dir / "brightmill.lock", std::to_string(first->pid()))) << "the first game holds the folder";

    const std::string refusal =
        "already running on this data directory:\n  " + dir.string() + " (process " + std::to_string(first->pid()) + ")";
    {
        auto second = start("second", "wait 1\n");
        second->CloseInput();
        EXPECT_EQ(second->Wait(), 3);
        EXPECT_NE(Read(dir / "out" / "second.err").find(refusal), std::string::npos)
            << Read(dir / "out" / "second.err");
        EXPECT_EQ(Read(dir / "out" / "second.out"), "") << "it did not play";
    }
    // The first game quits and starts again inside its process: the folder stays its own.
    first->Send("restart\nprint-store OfflineDate\n");
    ASSERT_TRUE(WaitFor(dir / "out" / "first.out", "OfflineDate")) << Read(dir / "out" / "first.out");
    {
        auto third = start("third", "wait 1\n");
        third->CloseInput();
        EXPECT_EQ(third->Wait(), 3) << "refused after the first game's restart too";
    }
    first->Send("quit\n");
    first->CloseInput();
    EXPECT_EQ(first->Wait(), 0);
    EXPECT_NE(Read(dir / "out" / "first.out").find("ok"), std::string::npos);

    auto after = start("after", "wait 1\n");
    after->CloseInput();
    EXPECT_EQ(after->Wait(), 0) << "the folder is free once the first game has quit";
    EXPECT_EQ(Read(dir / "out" / "after.out"), "ok\n");
    fs::remove_all(dir);
}

}  // namespace
