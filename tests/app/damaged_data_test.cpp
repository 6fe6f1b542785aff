// The game on damaged packaged data, as a player would meet it: each table and layout fault
// with what is logged and what the player is told, and the game going on (never a crash).
#include <nlohmann/json.hpp>

#include <functional>

#include "support/GameProcessTest.h"

namespace {

// What the player is told when a window cannot be made.
constexpr const char* kCannotOpen = "This window cannot open: the game data is damaged";

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}
// A text as a quoted script argument.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

using DamagedDataTest = GameProcessTest;

// Past the notice, the main screen runs: a window opens and closes, time passes.
constexpr const char* kPlayOn = R"(tap TopDataWindow/Root/up/btnSetting
until-window SettingWindow 2
key Escape
wait 20
)";
constexpr const char* kPlayOnInTheShop = R"(tap TopDataWindow/Root/up/BG/Diamond/BtnAdd
until-window ShopWindow 2
key Escape
wait 20
)";

TEST_F(DamagedDataTest, ADamagedTableIsNamedOnTheLoadingScreenAndTheGameGoesOn) {
    struct Case {
        const char* table;
        const char* damage;
        std::function<void(std::string&)> edit;  // nullptr: the file is deleted
        const char* reason;
    } cases[] = {
        {"floor", "emptied", [](std::string& t) { t.clear(); }, "it is empty"},
        {"spin", "blanked", [](std::string& t) { t = std::string(t.size() / 2, ' ') + "\n\n\t\n"; },
         "it is empty"},
        {"shop", "zero-filled", [](std::string& t) { t.assign(t.size(), '\0'); }, "it holds NUL bytes"},
        {"upgrade", "a block in the middle zeroed",
         [](std::string& t) { std::fill_n(t.begin() + static_cast<long>(t.size() / 2), 256, '\0'); },
         "it holds NUL bytes"},
        {"mission", "cut after its field names",
         [](std::string& t) { t.resize(t.find('\n', t.find('\n') + 1) + 1); }, "it has no rows"},
        {"ceo", "its key column renamed",
         [](std::string& t) { t.replace(t.find("\nIndex\t") + 1, 5, "Numbr"); },
         "it has no key column Index"},
        {"tipnews", "deleted", nullptr, "the file is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.damage);
        const fs::path assets = CopyOfAssets();
        const fs::path file = assets / "refdata" / (std::string(c.table) + ".txt");
        if (c.edit) {
            std::string text = ReadFile(file);
            c.edit(text);
            WriteFile(file, text);
        } else {
            fs::remove(file);
        }
        const Run run = Script(std::string(R"(wait 4
expect-window LoadingWindow open
expect-active LoadingWindow/Root/Damaged true
print-text LoadingWindow/Root/Damaged/Text
expect-log "Table )") + c.table + " is damaged: " + c.reason + R"("
tap LoadingWindow/Root/Damaged/btnContinue
wait 2
expect-window MainWindow open
)" + kPlayOn,
                               assets);
        EXPECT_FALSE(run.crashed) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(std::string("Some of the game's data could not be read (") +
                                  c.table + ")"),
                  std::string::npos)
            << run.output;
    }
}

TEST_F(DamagedDataTest, SoundDataShowsNoNotice) {
    const Run run = Script(R"(wait 4
expect-window MainWindow open
expect-active LoadingWindow/Root/Damaged false
)");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("is damaged"), std::string::npos) << run.output;
}

// A layout with a wrongly typed field is refused whole: the log names the file and the
// field, the window does not open, a toast tells the player, and the game goes on.
TEST_F(DamagedDataTest, AWindowWhoseLayoutHasAWronglyTypedFieldDoesNotOpenAndTheGameGoesOn) {
    using nlohmann::json;
    const std::string toast = std::string("expect-text MsgTipWindow/imgBG/txtTitle \"") +
                              kCannotOpen + "\"\n";
    struct Case {
        const char* window;
        std::function<void(json&)> edit;
        const char* logged;  // after "Win_<window>.json: "
        std::string play;    // what the player does and is told once the game has started
        const char* playOn = kPlayOn;
        const char* alsoMissing = nullptr;  // a second window whose layout is gone
    } cases[] = {
        {"SettingWindow", [](json& j) { j["name"] = 1; },
         R"("name" at Node must be a text, found 1)",
         "tap TopDataWindow/Root/up/btnSetting\nwait 0.5\n" + toast, kPlayOnInTheShop},
        {"ShopWindow", [](json& j) { j["children"][0]["active"] = "no"; },
         R"("active" at ShopWindow/Root must be true or false, found "no")",
         "tap TopDataWindow/Root/up/BG/Coin/BtnAdd\nwait 0.5\n" + toast},
        {"SettingWindow", [](json& j) { j["children"][0]["children"][0]["rect"]["size"] = {1, 2, 3}; },
         R"("rect.size" at SettingWindow/Root/BG must be a number or [x, y])",
         "tap TopDataWindow/Root/up/btnSetting\nwait 0.5\n" + toast, kPlayOnInTheShop},
        {"CloudSaveWindow", [](json& j) { j["windowInfo"]["group"] = "two"; },
         R"(windowInfo.group has a bad value "two")",
         "tap TopDataWindow/Root/up/btnSetting\nuntil-window SettingWindow 2\n"
         "tap SettingWindow/Root/BG/btnCloud\nwait 0.5\n" +
             toast + "expect-log \"Window CloudSaveWindow is not made\"\n"},
        {"LoadingWindow", [](json& j) { j["windowInfo"]["fullScreen"] = "yes"; },
         R"(windowInfo.fullScreen has a bad value "yes")",
         "expect-log \"The loading screen is missing: play starts without it\"\n"},
        {"MainWindow", [](json& j) { j["kind"] = 7; }, R"("kind" at MainWindow must be a text, found 7)",
         "expect-window TopDataWindow open\n" + toast},
        // The toast cannot speak for itself, nor for a window that cannot open: the log
        // does, and the game goes on.
        {"MsgTipWindow", [](json& j) { j["children"] = json::object(); },
         R"("children" at MsgTipWindow must be a list of nodes, found {})",
         "tap TopDataWindow/Root/up/btnSetting\nwait 0.5\nexpect-window MsgTipWindow closed\n",
         kPlayOnInTheShop, "SettingWindow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + ": " + c.logged);
        const fs::path assets = CopyOfAssets();
        const fs::path file = assets / "ui" / ("Win_" + std::string(c.window) + ".json");
        json layout = json::parse(ReadFile(file), nullptr, true, true);
        c.edit(layout);
        WriteFile(file, layout.dump(1));
        if (c.alsoMissing) fs::remove(assets / "ui" / ("Win_" + std::string(c.alsoMissing) + ".json"));
        const Run run = Script("wait 4\n" + c.play + "expect-log " +
                                   Quoted("Win_" + std::string(c.window) + ".json: " + c.logged) +
                                   "\n" + c.playOn,
                               assets);
        EXPECT_FALSE(run.crashed) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
    }
}

}  // namespace
