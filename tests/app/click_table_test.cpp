// Every button of every window, pressed twice from the same game: once with `click` (the
// press and the release inside one frame, as a mouse often delivers a click) and once with
// `tap` (one frame each). Both go through the one translation of SDL events; each press must
// reach its button exactly once, and the click must leave the game exactly as the tap does:
// the same open windows, the same stored values, the same texts and states on screen, the
// same log lines since the press.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "app/ScriptDriver.h"
#include "app/commands/DriverPointer.h"
#include "app/commands/UICommands.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "engine/core/EngineReset.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "ui/framework/WindowMgr.h"

namespace fs = std::filesystem;

namespace {

// A game state with a window open: store values written before the game starts, and the
// script that brings the window up from the first frame. `window` is a window's name, or a
// path in the scene ("/FactoryCtrl") for the in-scene panels; `name` names the state.
struct Recipe {
    std::string name;
    const char* window;
    std::vector<std::pair<std::string, std::string>> texts;  // stored as text (money)
    std::vector<std::pair<std::string, int>> ints;           // stored as numbers (levels)
    std::string script;
    // Damage done to the data directory before the game starts, when the window shows it.
    std::function<void(const fs::path& dataDir)> damage = nullptr;
};

void PrintTo(const Recipe& r, std::ostream* os) { *os << r.name; }

// Plenty of cash and diamonds, so that what a button buys is bought.
const std::vector<std::pair<std::string, std::string>> kRich = {{"Gold", "1000000000000"}, {"Diamond", "100000"}};

const std::string kFirstFloor = "wait 4\nfloor-unlock 1\nuntil-window NewItemWindow\nwait 1\n";
const std::string kMain = kFirstFloor + "tap NewItemWindow/Root/btnOK\nwait 2\n";

std::string Open(const std::string& from, const std::string& button, const std::string& window) {
    return from + "tap " + button + "\nuntil-window " + window + " 3\nwait 1\n";
}
// A list scrolled down by most of the screen.
const std::string kScroll = "drag 540 1600 540 600 1.5\nwait 2\n";

const std::string kSettings = Open(kMain, "TopDataWindow/Root/up/btnSetting", "SettingWindow");
const std::string kCloud = Open("signin yes\n" + kSettings, "SettingWindow/Root/BG/btnCloud", "CloudSaveWindow");
const std::string kShop = "store complete\n" + Open(kMain, "MainWindow/Root/BG/Buttons/BtnShop", "ShopWindow");
const std::string kAwards = Open(kMain, "MainWindow/Root/BG/Buttons/BtnAchievement", "AchievementWindow");
const std::string kResearch =
    "ads ready\nads complete\n" + Open(kMain, "MainWindow/Root/BG/Buttons/BtnUpgrade", "UpgradeWindow");
const std::string kCeo = Open(kMain, "MainWindow/Root/Top/LeftPanel/CEO/btnCEO", "CEOWindow");
const std::string kOffline = kMain + "focus lost\nclock +7200\nfocus gained\nuntil-window OfflineWindow\nwait 1\n";
// The flying reward, offered at once by the developers' F key: with this seed it carries
// cash, then a boost, then auto-collect.
const std::string kFlyStart = kMain + "ads ready\nads complete\ndev-shortcuts on\n";
const std::string kFlyOpen = "key F\nwait 3\n" + Open("", "MainWindow/Root/FlyReward", "FlyRewardWindow");
const std::string kFlyClose = "tap FlyRewardWindow/Root/BG/btnClose\nwait 1\n";
// The tips column six minutes in holds a cash gift, a golden candy and the first guide;
// each tap on it opens the next; with the golden candy gone, the news comes.
const std::string kTip = "MainWindow/Root/Top/LeftPanel/Tip/tip/BtnInformation";
const std::string kGift = Open("ads none\n" + kMain + "wait 360\n", kTip, "TipGiftWindow");
const std::string kGoldItem = Open(kGift + "tap TipGiftWindow/Root/BG/btnClose\nwait 1\n", kTip, "GoldItemWindow");
const std::string kGuide = Open(kGoldItem + "tap GoldItemWindow/Root/btnClose\nwait 1\n", kTip, "TipGuideWindow");
const std::string kNews = Open(Open("ads none\n" + kMain + "wait 131\n", kTip, "TipGiftWindow") +
                                   "tap TipGiftWindow/Root/BG/btnClose\nwait 46\n" + Open("", kTip, "GoldItemWindow") +
                                   "tap GoldItemWindow/Root/btnClose\nwait 14\n",
                               kTip, "TipNewsWindow");
const std::string kFarm = kMain + "tap MainWindow/Root/Top/LeftPanel/btnFactory\nwait 1\n";
const std::string kFloor1Panel =
    "/FactoryCtrl/Factory_1_1(Clone)/Floors/Floor_Candy1_1(Clone)/FloorBase/productLineUI/Canvas";
// Five floors open: floors 6 to 10 come with a card to pick, and the lock panel is above
// the screen until the new-floor button brings the camera there.
const std::string kCards =
    "wait 4\ntap MainWindow/Root/Top/btnNewFloor\nwait 2\nfloor-unlock 1\nuntil-window FloorCardWindow 3\nwait 1\n";

// Floors 1 to `last` of factories 1 to `factories` open at `level`.
std::vector<std::pair<std::string, int>> Floors(int factories, int last, int level) {
    std::vector<std::pair<std::string, int>> v;
    for (int f = 1; f <= factories; ++f)
        for (int k = 1; k <= last; ++k)
            v.emplace_back(std::to_string(f) + "_Floor_" + std::to_string(10 * (f - 1) + k), level);
    return v;
}

std::vector<std::pair<std::string, int>> With(std::vector<std::pair<std::string, int>> v, const std::string& key,
                                              int value) {
    v.emplace_back(key, value);
    return v;
}

// A store whose root page is damaged: the repair is reported once.
void DamageStore(const fs::path& dir) {
    std::fstream f(dir / "prefs.db", std::ios::binary | std::ios::in | std::ios::out);
    f.seekg(4096);
    const char type = static_cast<char>(f.get());
    f.seekp(4096);
    f.put(static_cast<char>(type ^ 1));
}

// A table emptied: the loading screen names it and waits for "Play anyway".
void DamageTable(const fs::path& dir) {
    fs::copy(base::Paths::AssetsDir(), dir / "assets", fs::copy_options::recursive);
    std::ofstream(dir / "assets" / "refdata" / "spin.txt", std::ios::trunc);
    base::Paths::SetAssetsDir((dir / "assets").string());
}

std::vector<Recipe> Recipes() {
    const std::string kFarmArea =
        "\"/FarmCtrl/Factory_1(Clone)/FactoryBuild/AreaUI/Area1/unlockUI_factoryArea/Canvas/btnUpgrade\"";
    return {
        {"NewItemWindow", "NewItemWindow", {}, {}, kFirstFloor},
        {"MainWindow", "MainWindow", kRich, {}, kMain},
        {"MainWindowWithTheFlyingReward", "MainWindow", {}, {}, kFlyStart + "key F\nwait 3\n"},
        {"MainWindowWithFiveFloors", "MainWindow", kRich, Floors(1, 5, 1), "wait 4\n"},
        {"MainWindowInTheSecondFactory", "MainWindow", kRich, With(Floors(2, 1, 1), "CurFactoryID", 2), "wait 4\n"},
        {"TopDataWindow", "TopDataWindow", kRich, {}, kMain},
        {"TopDataWindowOnTheFarm", "TopDataWindow", kRich, {}, kFarm},
        {"FactoryScene", "/FactoryCtrl", kRich, {}, kMain},
        {"FactorySceneWithFiveFloors", "/FactoryCtrl", kRich, Floors(1, 5, 3), "wait 4\n"},
        {"FarmScene", "/FarmCtrl", kRich, {}, kFarm},
        {"MsgTipWindow", "MsgTipWindow", {}, {}, kMain + "floor-unlock 1\nuntil-window MsgTipWindow 2\nwait 0.3\n"},
        {"SettingWindow", "SettingWindow", {}, {}, kSettings},
        {"CloudSaveWindow", "CloudSaveWindow", {}, {}, kCloud},
        {"IAPWaitWindow", "IAPWaitWindow", {}, {}, Open(kCloud, "CloudSaveWindow/Root/BG/Buttons/btnSave", "IAPWaitWindow")},
        {"ShopWindow", "ShopWindow", kRich, {}, kShop},
        {"ShopWindowScrolled", "ShopWindow", kRich, {}, kShop + kScroll},
        {"MissionWindow", "MissionWindow", kRich, {}, Open(kMain, "MainWindow/Root/BG/Buttons/BtnTask", "MissionWindow")},
        {"AchievementWindow", "AchievementWindow", kRich, {}, kAwards},
        {"AchievementWindowScrolled", "AchievementWindow", kRich, {}, kAwards + kScroll},
        {"UpgradeWindow", "UpgradeWindow", kRich, {}, kResearch},
        {"UpgradeWindowScrolled", "UpgradeWindow", kRich, {}, kResearch + kScroll},
        {"UpgradeWindowEpic", "UpgradeWindow", kRich, {}, kResearch + "tap UpgradeWindow/Root/BG/Tabs/btnEpic\nwait 1\n"},
        {"CEOWindow", "CEOWindow", kRich, {}, kCeo},
        {"CEOUpgradeWindow", "CEOUpgradeWindow", kRich, {},
         Open(kCeo + "tap CEOWindow/Root/BG/Scroll/Content/Hire/btnHire\ntap CEOWindow/Root/BG/btnClose\nwait 1\n",
              "MainWindow/Root/Top/LeftPanel/CEO/List/item", "CEOUpgradeWindow")},
        {"SpinWindow", "SpinWindow", kRich, {},
         "ads ready\nads complete\n" + Open(kMain, "MainWindow/Root/Top/BtnSpin", "SpinWindow")},
        {"FlyRewardWindowWithCash", "FlyRewardWindow", {}, {}, kFlyStart + kFlyOpen},
        {"FlyRewardWindowWithABoost", "FlyRewardWindow", {}, {}, kFlyStart + kFlyOpen + kFlyClose + kFlyOpen},
        {"FlyRewardWindowWithAutoCollect", "FlyRewardWindow", {}, {},
         kFlyStart + kFlyOpen + kFlyClose + kFlyOpen + kFlyClose + kFlyOpen},
        {"OfflineWindow", "OfflineWindow", {}, {}, kOffline},
        {"AdOverlayWindow", "AdOverlayWindow", {}, {},
         "ads ready\nads complete\n" + Open(kOffline, "OfflineWindow/Root/BG/btnAD", "AdOverlayWindow")},
        // Its plain collect button comes two seconds after the window.
        {"TipGiftWindow", "TipGiftWindow", {}, {}, kGift + "wait 1.5\n"},
        {"GoldItemWindow", "GoldItemWindow", {}, {}, kGoldItem},
        {"TipGuideWindow", "TipGuideWindow", {}, {}, kGuide},
        {"TipNewsWindow", "TipNewsWindow", {}, {}, kNews},
        {"FarmUpgradeWindow", "FarmUpgradeWindow", kRich, {}, Open(kFarm, kFarmArea, "FarmUpgradeWindow")},
        {"FloorCardWindow", "FloorCardWindow", kRich, Floors(1, 5, 1), kCards},
        {"FloorCardWindowWithACardPicked", "FloorCardWindow", kRich, Floors(1, 5, 1),
         kCards + "tap FloorCardWindow/Root/cardStage01/cards/card1\nwait 2\n"},
        {"ResetFloorWindow", "ResetFloorWindow", kRich, {{"1_Floor_1", 25}},
         Open("wait 4\n", "\"" + kFloor1Panel + "/btnReset\"", "ResetFloorWindow")},
        // Floor 1 reaching level 15 before floor 2 is built: the rating prompt.
        {"RateWindow", "RateWindow", kRich, {{"1_Floor_1", 14}},
         "wait 4\nfloor-upgrade 1\nuntil-window RateWindow 3\nwait 1\n"},
        // Every factory of the first world built: its last factory shows the portal.
        {"NewWorldWindow", "NewWorldWindow", kRich, With(Floors(5, 10, 1), "CurFactoryID", 5),
         Open("wait 4\n", "MainWindow/Root/btnPortal", "NewWorldWindow")},
        {"SaveRepairWindow", "SaveRepairWindow", kRich, Floors(1, 2, 3), "until-window SaveRepairWindow 6\nwait 1\n",
         DamageStore},
        {"LoadingWindow", "LoadingWindow", {}, {}, "until-window LoadingWindow 1\nwait 4\n", DamageTable},
    };
}

// The state a press leaves behind, as the player and the store see it.
std::string Dump(const engine::Node* n, int depth) {
    std::string out(static_cast<size_t>(depth) * 2, ' ');
    out += n->name();
    if (!n->activeSelf()) return out + " (inactive)\n";
    if (const auto* b = n->GetComponent<engine::Button>()) out += b->IsInteractable() ? " [button]" : " [off]";
    if (const auto* img = n->GetComponent<engine::UIImage>(); img && img->sprite) out += " [" + img->sprite->name + "]";
    if (const auto* t = n->GetComponent<engine::Text>()) out += " \"" + t->text + "\"";
    out += '\n';
    for (const auto& c : n->children()) out += Dump(c.get(), depth + 1);
    return out;
}

class ClickTableTest : public ::testing::TestWithParam<Recipe> {
  protected:
    void SetUp() override {
        engine::ResetEngine();
        base::Log::SetEcho(false);
        dir_ = fs::temp_directory_path() / ("brightmill-clicks-" + GetParam().name + "-" + std::to_string(getpid()));
    }
    void TearDown() override {
        engine::ResetEngine();
        base::Paths::SetAssetsDir(assets_);
        fs::remove_all(dir_);
    }

    struct Played {
        std::string output;  // the driver's
        int clicks = 0;      // on the button counted by `count-clicks`
    };

    // Plays the recipe and then `tail` on a fresh data directory, with the test's own
    // commands: `count-clicks PATH` counts the clicks that reach the button from then on,
    // `list-buttons` prints the buttons of the recipe's window a player could press,
    // `print-state` prints what the game shows and stores, and the log since the press.
    Played Play(const std::string& tail) {
        const Recipe& recipe = GetParam();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (!recipe.texts.empty() || !recipe.ints.empty()) {
            engine::Prefs seed;
            EXPECT_TRUE(seed.Open((dir_ / "prefs.db").string()));
            for (const auto& [key, value] : recipe.texts) seed.SetString(key, value);
            for (const auto& [key, value] : recipe.ints) seed.SetInt(key, value);
        }
        base::Paths::SetAssetsDir(assets_);
        if (recipe.damage) recipe.damage(dir_);
        GameOptions options;
        options.dataDir = dir_.string();
        options.clock = 1767225600;
        options.seed = 7;
        options.seeded = true;
        GameApp app(options);
        std::ostringstream out;
        ScriptDriver driver(app, out);
        Played played;
        size_t logMark = 0;
        driver.Register("count-clicks", 1, 1, [&](ScriptDriver&, const ScriptDriver::Args& a) -> std::string {
            std::string error;
            engine::Node* n = ResolveUIPath(a[0], error);
            auto* button = n ? n->GetComponent<engine::Button>() : nullptr;
            if (!button) return a[0] + " is no button";
            button->onClick.AddListener([&played] { ++played.clicks; });
            logMark = base::Log::Lines().size();
            return {};
        });
        driver.Register("list-buttons", 0, 0, [&](ScriptDriver& d, const ScriptDriver::Args&) -> std::string {
            ListButtons(d.out(), recipe.window);
            return {};
        });
        driver.Register("print-state", 0, 0, [&](ScriptDriver& d, const ScriptDriver::Args&) -> std::string {
            for (const std::string& name : WindowMgr::Instance().openList) {
                d.out() << "window " << name << '\n';
                if (BaseWindow* w = WindowMgr::Instance().GetWindow(name)) d.out() << Dump(w->node(), 1);
            }
            engine::Prefs::Get().ForEachSorted([&](const std::string& key, engine::Prefs::Kind, const std::string& v) {
                d.out() << "store " << key << " = " << v << '\n';
            });
            const auto& lines = base::Log::Lines();
            for (size_t i = logMark; i < lines.size(); ++i) d.out() << "log " << lines[i].text << '\n';
            return {};
        });
        app.Boot();
        std::istringstream in(recipe.script + tail);
        driver.Run(in);
        played.output = out.str();
        return played;
    }

    // One line per button of the window a player's finger could press now: active,
    // interactable, on the screen, not covered, and named by a path that leads to it alone.
    static void ListButtons(std::ostream& out, const std::string& window) {
        std::string error;
        engine::Node* root = ResolveUIPath(window, error);
        if (!root) return;
        std::function<void(engine::Node*, const std::string&)> walk = [&](engine::Node* n, const std::string& path) {
            if (!n->activeSelf()) return;
            if (auto* b = n->GetComponent<engine::Button>(); b && b->isActiveAndEnabled() && b->IsInteractable())
                if (engine::Canvas* canvas = engine::Canvas::Of(n)) {
                    canvas->UpdateLayout();
                    const glm::vec2 p = glm::round(canvas->ScreenPointOf(*n));
                    std::string error;
                    if (DriverPointer::OnScreen(p) && engine::EventSystem::Get().ClickTargetAt(p) == n &&
                        ResolveUIPath(path, error) == n)
                        out << path << '\n';
                }
            for (const auto& c : n->children()) walk(c.get(), path + "/" + c->name());
        };
        walk(root, window);
    }

    fs::path dir_;
    const std::string assets_ = base::Paths::AssetsDir();
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

TEST_P(ClickTableTest, EveryButtonClickedDoesWhatItsTapDoes) {
    const Recipe& recipe = GetParam();
    const bool scene = recipe.window[0] == '/';
    const Played listing = Play((scene ? "" : "expect-window " + std::string(recipe.window) + " open\n") + "list-buttons\n");
    std::vector<std::string> buttons = Lines(listing.output);
    ASSERT_FALSE(buttons.empty()) << listing.output;
    ASSERT_EQ(buttons.back(), "ok") << listing.output;
    buttons.pop_back();
    ASSERT_FALSE(buttons.empty()) << recipe.window << " shows no button a player could press";
    for (const std::string& button : buttons) {
        SCOPED_TRACE(button);
        // The tap's release and the click land in the same frame, and as many frames follow.
        const Played tapped = Play("count-clicks " + Quoted(button) + "\nframes 1\ntap " + Quoted(button) +
                                   "\nframes 90\nprint-state\n");
        const Played clicked = Play("count-clicks " + Quoted(button) + "\nframes 2\nclick " + Quoted(button) +
                                    "\nframes 90\nprint-state\n");
        EXPECT_EQ(tapped.clicks, 1) << tapped.output;
        EXPECT_EQ(clicked.clicks, 1) << clicked.output;
        EXPECT_EQ(clicked.output, tapped.output);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ClickTableTest, ::testing::ValuesIn(Recipes()),
                         [](const ::testing::TestParamInfo<Recipe>& info) { return info.param.name; });

}  // namespace
