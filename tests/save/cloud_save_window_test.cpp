// The cloud save window: what it shows signed in and out, signing in from it, the save and
// load buttons through the wait window, and the two-device round trip that ends in the
// game rebuilt from the restored store. Also the settings window's way in.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/DateText.h"
#include "base/NetFormat.h"
#include "engage/iap/IAPWaitWindow.h"
#include "engine/services/SavedGames.h"
#include "frame/CloudSaveMgr.h"
#include "frame/GameStateMgr.h"
#include "frame/GameWiring.h"
#include "frame/LocalSave.h"
#include "frame/TimeMgr.h"
#include "progression/missions/MissionMgr.h"
#include "progression/research/UpgradeMgr.h"
#include "save/CloudSaveReset.h"
#include "save/CloudSaveWindow.h"
#include "save/GPG_CloudSaveSystem.h"
#include "support/AnotherDevice.h"
#include "ui/MainScreenFixture.h"
#include "ui/art/CloudSaveSprites.h"
#include "ui/art/SettingsArt.h"
#include "ui/settings/SettingWindow.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDesc = "CloudSaveWindow/Root/BG/missionsBg/txtDesc";
constexpr const char* kSave = "CloudSaveWindow/Root/BG/Buttons/btnSave";
constexpr const char* kLoad = "CloudSaveWindow/Root/BG/Buttons/btnLoad";
constexpr const char* kLogin = "CloudSaveWindow/Root/BG/Buttons/btnLogin";
constexpr const char* kWaitText = "IAPWaitWindow/BG/txtDesc";
constexpr const char* kWaitClose = "IAPWaitWindow/BG/btnClose";

// Tests here press the windows' own buttons and read their texts, with the managers and the
// service working behind them. SetUp starts deviceA signed in; a test that needs another player or
// machine calls StartDevice again, which keeps the cloud folder.
class CloudSaveWindowTest : public MainScreenTest {
  protected:
    void SetUp() override {
        // The process id keeps two runs of the same test apart, and the clean-up below still
        // matters because ids are reused.
        root_ = fs::temp_directory_path() /
                ("brightmill-cloudwin-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(getpid()));
        fs::remove_all(root_);
        StartDevice("deviceA", true);
    }
    void TearDown() override {
        MainScreenTest::TearDown();
        // Later suites expect the windows they did not register to be missing.
        engine::ComponentRegistry::Clear();
        engine::SavedGames::ClearPresets();
        fs::remove_all(root_);
    }

    // A fresh game on its own store and data directory, sharing the cloud folder.
    void StartDevice(const char* name, bool signedIn) {
        // A sign-in preset left by an earlier case would otherwise reach the service of the next
        // device.
        engine::SavedGames::ClearPresets();
        MainScreenTest::SetUp();
        SettingsArt::Register();
        CloudSaveSprites::Register();
        WindowMgr::Register<CloudSaveWindow>();
        WindowMgr::Register<IAPWaitWindow>();
        WindowMgr::Register<SettingWindow>();
        UpgradeMgr::Instance().Init();
        MissionMgr::Instance().Init();
        engine::SavedGames& service = engine::SavedGames::Get();
        service.Configure((root_ / name).string(), (root_ / "cloud").string());
        service.SetSignIn(signedIn);
        GPG_CloudSaveSystem::Install();
        // The game-state switch closes and opens windows as in play.
        GameWiring& w = GameWiring::Instance();
        w.closeGroupWindow = [](int group) { Mgr().CloseGroupWindow(group); };
        w.openWindow = [](const std::string& n) { Mgr().OpenWindow(n); };
        // Starting from Main lets the tests tell a rebuilt game, which is in Loading, from an
        // untouched one.
        GameStateMgr::Instance().curState = GameState::Main;
    }
    static void OpenCloud() {
        Mgr().OpenWindow("CloudSaveWindow");
        RunSeconds(0.4f);  // the open animation and the service's answer
    }
    static std::string Today() {
        return base::ShortDateText(TimeMgr::Instance().GetTimeStamp(true));
    }
    fs::path root_;
};

// In both cases the player starts signed out and sees the same window; the press on the login
// button brings out whether there is an account. The account field is then also the expected
// result: save and load are shown exactly when login is not.
TEST_F(CloudSaveWindowTest, SignedOutTheWindowAsksForTheSignInAndLoggingInShowsSaveAndLoad) {
    struct Case {
        const char* name;
        bool account;  // the player has an account on this machine
        const char* toast;
    };
    for (const Case& c : {Case{"no account", false, "Sign-in cancelled"},
                          Case{"an account never used here", true, "Signed in"}}) {
        SCOPED_TRACE(c.name);
        StartDevice(c.name, false);
        if (c.account) {
            engine::SavedGames::PresetSignIn(true);
            engine::SavedGames::Reset();
            engine::SavedGames::Get().Configure((root_ / c.name).string(),
                                                (root_ / "cloud").string());
            // Having an account is not enough: the service must still report signed out here, or
            // the login button would have nothing to do.
            ASSERT_FALSE(engine::SavedGames::Get().IsAuthenticated());
        }
        OpenCloud();
        EXPECT_EQ(TextAt(kDesc), "Sign in first to keep your game in the cloud");
        EXPECT_FALSE(Active(kSave));
        EXPECT_FALSE(Active(kLoad));
        ASSERT_TRUE(Active(kLogin));

        Press(kLogin);
        RunFrames(12);
        EXPECT_EQ(TextAt("MsgTipWindow/imgBG/txtTitle"), c.toast);
        EXPECT_EQ(Active(kSave), c.account);
        EXPECT_EQ(Active(kLoad), c.account);
        EXPECT_EQ(Active(kLogin), !c.account);
        // After a sign-in the window looks at the cloud without being reopened, and finds it empty
        // as nobody has saved yet.
        EXPECT_EQ(TextAt(kDesc), c.account ? "No saved game in the cloud yet" : "Sign in first to keep your game in the cloud");
    }
}

TEST_F(CloudSaveWindowTest, SavedOnOneDeviceLoadedOnTheOtherAndTheGameRebuilt) {
    // Device A: a played game, saved from the window.
    for (int i = 0; i < 5; ++i) Floor(1).Upgrade(true, true, false);
    ASSERT_EQ(Floor(1).Lv(), 5);
    CurrencyMgr::Instance().SetGold(1000);
    OpenCloud();
    EXPECT_EQ(TextAt(kDesc), "No saved game in the cloud yet");
    ASSERT_TRUE(Active(kSave));
    Press(kSave);
    // The wait window opens with the press, before the service has answered; the twelve frames
    // after it bring the answer.
    EXPECT_TRUE(IsOpen("IAPWaitWindow"));
    RunFrames(12);
    EXPECT_EQ(TextAt(kWaitText), "Game saved");
    EXPECT_EQ(TextAt(kDesc), "Last saved: " + Today());
    EXPECT_TRUE(fs::exists(root_ / "cloud" / "game_save_name.meta.json"));
    RunSeconds(0.4f);
    Press(kWaitClose);
    EXPECT_FALSE(IsOpen("CloudSaveWindow")) << "a good save closes the cloud window";

    // Device B: a fresh game that finds the save and takes it.
    StartDevice("deviceB", true);
    // Both zeros show that deviceB carries over nothing from A's game, so the 5 and 1000 further
    // down can only come from the cloud.
    ASSERT_EQ(Floor(1).Lv(), 0);
    ASSERT_EQ(Gold(), 0);
    OpenCloud();
    EXPECT_EQ(TextAt(kDesc), "Last saved: " + Today());
    Press(kLoad);
    ASSERT_TRUE(IsOpen("IAPWaitWindow"));
    RunFrames(12);
    EXPECT_EQ(TextAt(kWaitText), "Game loaded");
    EXPECT_EQ(LocalSave::GetString("Gold"), "1000");
    EXPECT_EQ(Floor(1).Lv(), 0) << "memory waits for the player to close the wait window";
    RunSeconds(0.4f);
    Press(kWaitClose);
    // Closing the wait window after a good load is what starts the rebuild. The restored values
    // are in the managers while the loading window is still up.
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
    EXPECT_TRUE(IsOpen("LoadingWindow"));
    EXPECT_FALSE(IsOpen("CloudSaveWindow"));
    EXPECT_DOUBLE_EQ(Gold(), 1000);
    EXPECT_EQ(Floor(1).Lv(), 5);
    CloudSaveWindow& w = *CloudSaveWindow::Instance();
    ASSERT_TRUE(w.coDelay.valid());
    // One second to the scene reset, one more to WorldChange, and 0.2 s of margin.
    RunSeconds(2.2f);
    EXPECT_TRUE(w.coDelay.done()) << "the scene reset and WorldChange follow";
}

// Each case puts damaged data or metadata in the cloud beside the same local game (gold 300,
// floors 4 and 2) and presses load. Three outcomes are possible: something usable was restored and
// the game is rebuilt; nothing was, and the wait window says so; or there is no save at all and a
// toast appears instead.
TEST_F(CloudSaveWindowTest, DamagedCloudSavesRestoreOnlyWhatAGameCanHoldAndSaySo) {
    // Written 2025-12-30 12:00 UTC: the date reads the same in every time zone within 12 h.
    constexpr int64_t kDataWritten = 1767096000;
    struct Case {
        const char* name;
        const char* document;  // the saved game's data; nullptr: none was ever written
        const char* meta;      // replaces the saved game's metadata file when set
        const char* shown;     // the cloud window's line once it has looked at the cloud
        const char* told;      // the wait window's answer, or the toast when it never opens
        double gold;           // after the wait window is closed (the local game: 300)
        int floor1, floor2;    // (the local game: 4 and 2)
    };
    // Values are judged one key at a time, and a load counts as good once one of them is usable.
    // In the levels case the floors, the manager level and the hire count are refused and gold 500
    // remains, so the result is 500, 4, 2. In the balances case NaN and -Infinity are refused and
    // floor 1 goes from 4 to 7. 1e999 is beyond a double, and with the world and factory refused
    // too, nothing is left: "Load failed".
    const Case cases[] = {
        {"garbage bytes", "\x01\xff{{not json", nullptr, "Last saved: 12/31/2025",
         "Load failed", 300, 4, 2},
        {"a list, not an object", R"(["Gold","1000"])", nullptr, "Last saved: 12/31/2025",
         "Load failed", 300, 4, 2},
        {"values of the wrong type", R"({"Gold":[1000],"1_Floor_1":{"lv":9},"CurWorldID":true})",
         nullptr, "Last saved: 12/31/2025", "Load failed", 300, 4, 2},
        {"nothing this game reads", R"({"Level":"9"})", nullptr, "Last saved: 12/31/2025",
         "Load failed", 300, 4, 2},
        {"a world and a factory that do not exist, cash beyond any number",
         R"({"CurWorldID":"999","CurFactoryID":"-3","Gold":"1e999"})", nullptr,
         "Last saved: 12/31/2025", "Load failed", 300, 4, 2},
        {"levels and counts beyond the tables",
         R"({"1_Floor_1":"2147483647","1_Floor_2":"-5","CEOLv_1":"9","HireCEOCount":"2147483647","Gold":"500"})",
         nullptr, "Last saved: 12/31/2025", "Game loaded", 500, 4, 2},
        {"balances that are no amounts", R"({"Gold":"NaN","Diamond":"-Infinity","1_Floor_1":"7"})",
         nullptr, "Last saved: 12/31/2025", "Game loaded", 300, 7, 2},
        {"damaged metadata beside intact data", R"({"Gold":"800","1_Floor_1":"6"})",
         R"({"revision":)", "Last saved: 12/30/2025", "Game loaded", 800, 6, 2},
        {"damaged metadata and no data", nullptr, R"({"description":5,"revision":"x"})",
         "No saved game in the cloud yet", "No saved game in the cloud yet", 300, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cloud goes before the device starts, so the previous case's document or metadata
        // cannot answer for this one.
        fs::remove_all(root_ / "cloud");
        StartDevice("deviceA", true);
        for (int i = 0; i < 4; ++i) Unlock(1);
        Unlock(2);
        Unlock(2);
        CurrencyMgr::Instance().SetGold(300);
        if (c.document)
            UploadFromAnotherDevice(c.document, "12/31/2025", [](int n) { RunFrames(n); });
        // The metadata is written after the upload, so it replaces the good file and leaves the
        // data beside it. In the case without data there was no upload, hence the
        // create_directories.
        if (c.meta) {
            fs::create_directories(root_ / "cloud");
            std::ofstream(root_ / "cloud" / "game_save_name.meta.json") << c.meta;
            // With the metadata unreadable, the window shows a date taken from the data file's
            // modification time: 12/30/2025, and not the 12/31/2025 of the upload's description.
            // In the case without data no such file exists and the loop changes nothing.
            for (const auto& e : fs::directory_iterator(root_ / "cloud"))
                if (e.path().extension() == ".data")
                    fs::last_write_time(
                        e.path(), std::chrono::file_clock::from_sys(
                                      std::chrono::sys_seconds(std::chrono::seconds(kDataWritten))));
        }

        OpenCloud();
        EXPECT_EQ(TextAt(kDesc), c.shown);
        Press(kLoad);
        const bool waited = IsOpen("IAPWaitWindow");
        if (waited) {
            RunFrames(12);
            EXPECT_EQ(TextAt(kWaitText), c.told);
            RunSeconds(0.4f);
            Press(kWaitClose);
        } else {
            EXPECT_EQ(ToastText(), c.told);
        }
        const bool rebuilt = std::string(c.told) == "Game loaded";
        // The wait window belongs to loads that had something to fetch; the case without data must
        // show a toast alone.
        EXPECT_EQ(waited, rebuilt || std::string(c.told) == "Load failed");
        EXPECT_EQ(GameStateMgr::Instance().curState, rebuilt ? GameState::Loading : GameState::Main)
            << "only a restore rebuilds the game";
        EXPECT_DOUBLE_EQ(Gold(), c.gold);
        EXPECT_EQ(Floor(1).Lv(), c.floor1);
        EXPECT_EQ(Floor(2).Lv(), c.floor2);
        // Memory and store are compared separately, since a refused value left in the store would
        // come back at the next start.
        EXPECT_EQ(LocalSave::GetInt("1_Floor_1"), c.floor1) << "the store holds nothing else";
        EXPECT_EQ(LocalSave::GetInt("1_Floor_2"), c.floor2);
        EXPECT_EQ(LocalSave::GetInt("CurWorldID"), 101);
        EXPECT_EQ(LocalSave::GetInt("CEOLv_1"), 0) << "no manager was hired here";
        EXPECT_EQ(LocalSave::GetInt("HireCEOCount"), 0);
        EXPECT_EQ(LocalSave::GetString("Gold"), base::FormatNumber(c.gold, "0"));
        RunSeconds(2.2f);  // a rebuild's scene reset and WorldChange
    }
}

TEST_F(CloudSaveWindowTest, LoadWithoutACloudSaveOnlySaysSo) {
    OpenCloud();
    Press(kLoad);
    EXPECT_EQ(TextAt("MsgTipWindow/imgBG/txtTitle"), "No saved game in the cloud yet");
    EXPECT_FALSE(IsOpen("IAPWaitWindow"));
    EXPECT_TRUE(IsOpen("CloudSaveWindow"));
}

// The manager drops the save without calling back, so the wait window gets no answer. Within the
// 5.2 s it offers its Close button by itself, and closing it then counts as a failed save.
TEST_F(CloudSaveWindowTest, SaveDuringAnAdDoesNothingAndTheWaitWindowClosesWithFailure) {
    CloudSaveMgr::Instance().watchingAd = [] { return true; };
    OpenCloud();
    Press(kSave);
    RunSeconds(5.2f);
    EXPECT_EQ(TextAt("IAPWaitWindow/BG/btnClose/Text"), "Close");
    EXPECT_NE(TextAt(kWaitText), "Game saved");
    Press(kWaitClose);
    RunSeconds(0.4f);
    EXPECT_TRUE(IsOpen("CloudSaveWindow")) << "a failed save leaves the cloud window open";
    EXPECT_FALSE(fs::exists(root_ / "cloud" / "game_save_name.meta.json"));
}

TEST_F(CloudSaveWindowTest, TheSettingsCloudButtonSwapsTheSettingsForTheCloudWindow) {
    Mgr().OpenWindow("SettingWindow");
    RunSeconds(0.4f);
    Press("SettingWindow/Root/BG/btnCloud");
    // The swap is complete without the test running further frames after the press.
    EXPECT_FALSE(IsOpen("SettingWindow"));
    EXPECT_TRUE(IsOpen("CloudSaveWindow"));
}

}  // namespace
