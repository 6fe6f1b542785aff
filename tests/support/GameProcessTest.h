#pragma once
// The game's own executable run as a player's shell runs it, for what only a whole process
// shows: its exit code, a crash, what it prints. A scratch folder per test holds its data
// directory, scripts and, when a test damages them, a copy of the packaged assets.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

class GameProcessTest : public ::testing::Test {
  protected:
    struct Run {
        int exitCode = -1;
        bool crashed = false;
        std::string output;  // standard output and standard error
    };

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("brightmill-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs `brightmill ARGS`, with BRIGHTMILL_ASSETS set to `assets` (the packaged assets
    // unless given).
    Run Game(const std::string& args, const std::filesystem::path& assets = {}) const {
        const std::string assetDir = assets.empty() ? std::string(BRIGHTMILL_SOURCE_DIR) + "/assets"
                                                    : assets.string();
        const std::string command = "BRIGHTMILL_ASSETS='" + assetDir + "' '" BRIGHTMILL_EXE "' " +
                                    args + " 2>&1 < /dev/null";
        Run run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        std::array<char, 4096> buf;
        size_t n = 0;
        while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.output.append(buf.data(), n);
        const int status = pclose(pipe);
        run.crashed = WIFSIGNALED(status);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    // Plays a driver script on a fresh data directory at a fixed clock and seed.
    Run Script(const std::string& script, const std::filesystem::path& assets = {}) const {
        const std::filesystem::path file = dir_ / "script.bms";
        std::ofstream(file) << script;
        std::filesystem::remove_all(dir_ / "data");
        return Game("--script '" + file.string() + "' --data-dir '" + (dir_ / "data").string() +
                        "' --clock 1767225600 --seed 7",
                    assets);
    }

    // A copy of the packaged assets to damage.
    std::filesystem::path CopyOfAssets() const {
        const std::filesystem::path copy = dir_ / "assets";
        std::filesystem::remove_all(copy);
        std::filesystem::copy(std::string(BRIGHTMILL_SOURCE_DIR) + "/assets", copy,
                              std::filesystem::copy_options::recursive);
        return copy;
    }

    std::filesystem::path dir_;
};
