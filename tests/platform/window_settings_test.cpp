// What the window remembers between runs: written whole, read back, and a damaged or
// out-of-range file giving the first-run window (with a log line) instead of a failure.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "base/Log.h"
#include "engine/platform/WindowSettings.h"

namespace fs = std::filesystem;
using engine::platform::WindowSettings;

namespace {

// Saves and loads window settings through a real file in a temporary folder that is made anew for
// each test. The tests cover a round trip, a table of bad files and a save that cannot succeed.
// Problems are observed through the shared log, so it is silenced and emptied before a test and
// emptied again for each table row.
class WindowSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        base::Log::SetEcho(false);
        base::Log::Clear();
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("brightmill-window-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string File() const { return (dir_ / "window.json").string(); }
    // The stream is a temporary, so it is flushed and closed when the statement ends and a Load
    // right after sees the full text.
    void Write(const std::string& text) const { std::ofstream(File(), std::ios::trunc) << text; }
    fs::path dir_;
};

TEST_F(WindowSettingsTest, WhatIsSavedIsReadBack) {
    WindowSettings s;
    s.position = glm::ivec2(-1200, 35);  // a display left of the first one
    s.size = glm::ivec2(432, 768);
    s.fullscreen = true;
    ASSERT_TRUE(s.Save(File()));
    const WindowSettings back = WindowSettings::Load(File());
    EXPECT_EQ(back.position, s.position);
    EXPECT_EQ(back.size, s.size);
    EXPECT_TRUE(back.fullscreen);
    // A second save replaces the first whole, leaving no temporary file beside it.
    s.fullscreen = false;
    // An unset position must also replace the saved one: the -1200, 35 of the first save may not
    // come back on the next load.
    s.position.reset();
    ASSERT_TRUE(s.Save(File()));
    const WindowSettings again = WindowSettings::Load(File());
    EXPECT_FALSE(again.fullscreen);
    EXPECT_FALSE(again.position.has_value());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(WindowSettingsTest, ADamagedFileGivesTheFirstRunWindowAndSaysWhy) {
    struct Case {
        const char* what;
        std::optional<std::string> text;  // none: no file
        // For position and size these say whether a value survives the load; for fullscreen it is
        // the value itself. Each setting is judged alone: a width of 5 loses the size but keeps
        // the place, and x without y loses only the place.
        bool position, size, fullscreen;
        const char* log;  // nullptr: nothing to say
    } cases[] = {
        {"no file", std::nullopt, false, false, false, nullptr},
        {"empty", "", false, false, false, "are damaged"},
        {"cut short", R"({"x": 10, "y": 2)", false, false, false, "are damaged"},
        {"not an object", "[1, 2]", false, false, false, "are damaged"},
        {"zeroed", std::string(64, '\0'), false, false, false, "are damaged"},
        {"a size too small", R"({"x": 1, "y": 2, "width": 5, "height": 960})", true, false, false,
         "width is 5, expected a whole number from 100 to 16384"},
        {"a size of the wrong kind", R"({"width": "540", "height": 960})", false, false, false, "width is \"540\""},
        {"a place far off", R"({"x": 1e9, "y": 0, "width": 540, "height": 960})", false, true, false, "x is 1000000000.0"},
        {"half a place", R"({"x": 10, "width": 540, "height": 960})", false, true, false, nullptr},
        {"fullscreen as a number", R"({"fullscreen": 1})", false, false, false, "fullscreen is 1, expected true or false"},
        {"all good", R"({"x": 0, "y": 0, "width": 540, "height": 960, "fullscreen": true})", true, true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Several rows expect the same words, so a message left from an earlier row would let a
        // silent load pass.
        base::Log::Clear();
        // The row without text needs the file of the row before it gone. Removing a file that does
        // not exist is no error.
        fs::remove(File());
        if (c.text) Write(*c.text);
        const WindowSettings s = WindowSettings::Load(File());
        EXPECT_EQ(s.position.has_value(), c.position);
        EXPECT_EQ(s.size.has_value(), c.size);
        EXPECT_EQ(s.fullscreen, c.fullscreen);
        if (c.log)
            EXPECT_TRUE(base::Log::Contains(base::LogLevel::Warning, c.log));
        else
            EXPECT_TRUE(base::Log::Lines().empty()) << base::Log::Lines().front().text;
    }
}

TEST_F(WindowSettingsTest, AFolderThatRefusesTheFileKeepsTheGameGoing) {
    WindowSettings s;
    s.size = glm::ivec2(540, 960);
    // The folder "missing" is never created, so the file cannot be opened; Save has to report that
    // by returning false and logging a warning.
    EXPECT_FALSE(s.Save((dir_ / "missing" / "window.json").string()));
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Warning, "Cannot remember the window's place"));
}

}  // namespace
