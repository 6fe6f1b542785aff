// Every window of the game opened in every language the game has texts for, including the
// ones a script cannot reach quickly (the portal, the floor cards, each kind of tip, the
// rating prompt, every reward kind), each checked with the driver's expect-translated; and
// the texts windows compose following a language change while they are open.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/GameApp.h"
#include "app/ScriptDriver.h"
#include "base/Translations.h"
#include "economy/card/FloorCardWindow.h"
#include "economy/factory/FactoryMgr.h"
#include "economy/floor/ResetFloorWindow.h"
#include "economy/offline/OfflineWindow.h"
#include "engage/tips/GoldItemWindow.h"
#include "engage/tips/TipGift.h"
#include "engage/tips/TipGiftWindow.h"
#include "engage/tips/TipGuide.h"
#include "engage/tips/TipGuideWindow.h"
#include "engage/tips/TipMgr.h"
#include "engage/tips/TipNews.h"
#include "engage/tips/TipNewsWindow.h"
#include "engine/ui/Text.h"
#include "economy/factory/FactoryInfo.h"
#include "farm/FarmInfo.h"
#include "farm/FarmMgr.h"
#include "farm/FarmUpgradeWindow.h"
#include "progression/boosts/FlyRewardWindow.h"
#include "progression/managers/CEOMgr.h"
#include "progression/managers/CEOUpgradeWindow.h"
#include "ui/framework/MsgTipWindow.h"
#include "ui/framework/WindowMgr.h"
#include "ui/settings/SettingsMgr.h"

namespace fs = std::filesystem;

namespace {

// Opens one window the way the game would, with content.
struct Opener {
    // Name the script passes to expect-window after opening. It is kept apart from the map key
    // because several keys share a window: fly-coin, fly-auto and fly-boost all give
    // FlyRewardWindow.
    const char* window;
    std::function<void()> open;
};

// Boots a game in its own data directory and adds three commands to the script driver: language,
// open and close-dialogs. Tests build a script as text, Play runs it, and the printed output is
// the result.
class LanguageWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart. Tests within one process
        // get the same path, so whatever an earlier one left is removed first.
        dir_ = fs::temp_directory_path() / ("brightmill-languages-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        GameOptions options;
        options.dataDir = dir_.string();
        // A fixed clock and seed make the windows show the same content on each run.
        options.clock = 1767225600.0;
        options.seed = 7;
        options.seeded = true;
        app_ = std::make_unique<GameApp>(options);
        driver_ = std::make_unique<ScriptDriver>(*app_, out_);
        // Finds the setting whose catalogue matches the argument, such as "de", and switches to it
        // by id. An empty return means the command worked; text is the reason the script line
        // failed.
        driver_->Register("language", 1, 1, [](ScriptDriver&, const ScriptDriver::Args& a) -> std::string {
            for (const auto& [id, name] : SettingsMgr::Instance().languageDic())
                if (SettingsMgr::CatalogueOf(id) == a[0]) {
                    SettingsMgr::Instance().SetCurLang(id);
                    return {};
                }
            return "no language " + a[0];
        });
        driver_->Register("open", 1, 1, [this](ScriptDriver&, const ScriptDriver::Args& a) -> std::string {
            const auto it = openers_.find(a[0]);
            if (it == openers_.end()) return "no opener " + a[0];
            it->second.open();
            return {};
        });
        driver_->Register("close-dialogs", 0, 0, [](ScriptDriver&, const ScriptDriver::Args&) -> std::string {
            WindowMgr& mgr = WindowMgr::Instance();
            // A copy, because closing a window may change openList while the loop goes through it.
            const std::vector<std::string> open = mgr.openList;
            for (const std::string& name : open)
                if (name != "MainWindow" && name != "TopDataWindow") mgr.CloseWindow(name);
            return {};
        });
        // The openers can be built before Boot because they look up floors, managers and tips when
        // they are called, not here.
        openers_ = Openers();
        app_->Boot();
    }
    void TearDown() override {
        // If SetUp stopped before Boot finished, there is nothing to shut down. The directory is
        // removed last, since the app was given it as its data directory.
        if (app_ && app_->booted()) app_->Shutdown();
        fs::remove_all(dir_);
    }

    static std::map<std::string, Opener> Openers() {
        // The returned function keeps the pointer itself, not a copy of the text, so byName must
        // be given string literals, which live as long as the program.
        auto byName = [](const char* name) { return [name] { WindowMgr::Instance().OpenWindow(name); }; };
        return {
            {"portal", {"NewWorldWindow", byName("NewWorldWindow")}},
            {"rating", {"RateWindow", byName("RateWindow")}},
            // Cards come with the upper floors of a factory.
            {"cards", {"FloorCardWindow", [] { FloorCardWindow::OpenWindow(6, nullptr); }}},
            {"prestige", {"ResetFloorWindow", [] {
                 ResetFloorWindow::OpenWindow(FactoryMgr::Instance().GetInfo(1)->GetFloorInfo(1), nullptr);
             }}},
            {"offline", {"OfflineWindow", [] { OfflineWindow::OpenWindow(3600); }}},
            {"fly-coin", {"FlyRewardWindow", [] { FlyRewardWindow::OpenWindow(FlyRewardType::Coin, 1234); }}},
            {"fly-auto", {"FlyRewardWindow", [] { FlyRewardWindow::OpenWindow(FlyRewardType::AutoCollect, 0); }}},
            {"fly-boost", {"FlyRewardWindow", [] { FlyRewardWindow::OpenWindow(FlyRewardType::Boost, 0); }}},
            {"manager", {"CEOUpgradeWindow", [] { CEOUpgradeWindow::OpenWindow(*CEOMgr::Instance().infoList.front()); }}},
            {"farm-area", {"FarmUpgradeWindow", [] {
                 // The last area: a later world's, still closed.
                 FarmUpgradeWindow::OpenAnimasWindow(
                     nullptr, FarmMgr::Instance().GetFramInfo(1)->animalDic.at(FarmType::Area3).get());
             }}},
            {"farm-building", {"FarmUpgradeWindow", [] {
                 FarmUpgradeWindow::OpenBuildingWindow(CEOMgr::Instance().infoList.back(), nullptr);
             }}},
            {"gift", {"TipGiftWindow", [] { TipGiftWindow::OpenWindow(*TipMgr::Instance().tipGift->infoList.front()); }}},
            {"golden", {"GoldItemWindow", [] {
                 // The cast gives nullptr if the last entry is not a TipGiftInfo, so this opener
                 // relies on the order of infoList. The list keeps ownership of the entry.
                 GoldItemWindow::OpenWindow(
                     dynamic_cast<TipGiftInfo*>(TipMgr::Instance().tipGift->infoList.back().get()), 1);
             }}},
            {"news", {"TipNewsWindow", [] { TipNewsWindow::OpenWindow(*TipMgr::Instance().tipNews->infoList.front()); }}},
            {"guide", {"TipGuideWindow", [] { TipGuideWindow::OpenWindow(*TipMgr::Instance().tipGuide->infoList.back()); }}},
            {"toast", {"MsgTipWindow", [] { MsgTipWindow::ShowTip("Get {0} Cash!", {std::string("1.5K")}); }}},
        };
    }

    // Plays the script (after the loading screen) and gives what the driver printed.
    std::string Play(const std::string& body) {
        // The first floor earns, so that rewards paid in cash have an amount.
    std::istringstream in("wait 5\nfloor-unlock 1\nuntil-window NewItemWindow\ntap NewItemWindow/Root/btnOK\n"
                          "wait 2\n" + body);
        driver_->Run(in);
        return out_.str();
    }

    fs::path dir_;
    // Declared before the driver, which prints into it: members are destroyed in reverse order, so
    // the driver goes first, then the app, then this stream.
    std::ostringstream out_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<ScriptDriver> driver_;
    std::map<std::string, Opener> openers_;
};

TEST_F(LanguageWindowsTest, EveryWindowReadsInEveryLanguage) {
    std::string script;
    for (const std::string& language : base::Translations::Languages()) {
        script += "language " + language + "\n";
        // The map is sorted by key, so "cards" comes first in each language. An opener adds six
        // lines; with 16 openers and the language line, one language takes 97 lines, which helps
        // to find the window behind a failing line number.
        for (const auto& [name, opener] : openers_)
            script += "open " + name + "\nwait 0.6\nexpect-window " + opener.window +
                      " open\nexpect-translated\nclose-dialogs\nwait 0.6\n";
    }
    // With no languages the script would check no window and still end in "ok", so a short list
    // has to fail here.
    EXPECT_GE(base::Translations::Languages().size(), 3u);
    EXPECT_EQ(Play(script), "ok\n");
}

TEST_F(LanguageWindowsTest, OpenWindowsWriteTheirComposedTextsAgainInTheNewLanguage) {
    // Windows whose texts come from the code, open together while the language changes.
    const char* kLabels[][2] = {
        {"FlyRewardWindow", "Root/BG/txtDesc"},
        {"ResetFloorWindow", "Root/BG/txtCurStage"},
        {"OfflineWindow", "Root/BG/Title/Text"},
        {"MsgTipWindow", "imgBG/txtTitle"},
    };
    std::string script = "open fly-boost\nopen prestige\nopen offline\nopen toast\nwait 0.4\n";
    // Checked before the language changes, so that a window that failed to open or has already
    // closed is not mistaken for one with an untranslated text.
    for (const auto& label : kLabels) script += std::string("expect-window ") + label[0] + " open\n";
    // English first, then each label again once German is chosen.
    const std::vector<std::string> german = {"5 Minuten lang läuft deine Produktion schneller!",
                                             "Stufe 0 · Höchstlevel erreicht", "Willkommen zurück!",
                                             "Du erhältst 1.5K Geld!"};
    // kLabels and german are matched by position and must stay the same length: a German text
    // without a label would read past the end of kLabels, and a label without a text would go
    // unchecked.
    for (size_t i = 0; i < german.size(); ++i)
        script += std::string("expect-translated ") + kLabels[i][0] + "\n";
    // No wait follows, so the open windows must have rewritten their texts by the time the next
    // commands read them.
    script += "language de\n";
    // The quotes keep a text with spaces as one argument. The toast was opened with 1.5K as its
    // argument, and the German text must still hold that amount, so the template is filled again
    // and not just swapped.
    for (size_t i = 0; i < german.size(); ++i)
        script += std::string("expect-text ") + kLabels[i][0] + "/" + kLabels[i][1] + " \"" + german[i] + "\"\n";
    script += "expect-translated\n";
    EXPECT_EQ(Play(script), "ok\n");
}

}  // namespace
