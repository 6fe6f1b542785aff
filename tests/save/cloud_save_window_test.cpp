// The cloud save window: what it shows signed in and out, signing in from it, the save and
// load buttons through the wait window, and the two-device round trip that ends in the
// game rebuilt from the restored store. Also the settings window's way in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/DateText.h"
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
#include "ui/MainScreenFixture.h"
#include "ui/art/CloudSaveSprites.h"
#include "ui/art/SettingsArt.h"
#include "ui/settings/SettingWindow.h"

namespace {

namespace fs = std::filesystem;

// Drives the cloud save window by pressing its buttons and reading its texts, with the real
// saved-games service working on temporary folders. A press starts a request, the wait window
// covers the time until the answer, and closing the wait window decides what follows: a good save
// closes the cloud window, a good load rebuilds the game, and a failure leaves the cloud window
// open. StartDevice begins a fresh game on the same cloud folder, so a save made on one device can
// be loaded on another. These paths name the nodes the tests press and read.
constexpr const char* kDesc = "CloudSaveWindow/Root/BG/missionsBg/txtDesc";
constexpr const char* kSave = "CloudSaveWindow/Root/BG/Buttons/btnSave";
constexpr const char* kLoad = "CloudSaveWindow/Root/BG/Buttons/btnLoad";
constexpr const char* kLogin = "CloudSaveWindow/Root/BG/Buttons/btnLogin";
constexpr const char* kWaitText = "IAPWaitWindow/BG/txtDesc";
constexpr const char* kWaitClose = "IAPWaitWindow/BG/btnClose";

class CloudSaveWindowTest : public MainScreenTest {
  protected:
    // The base set-up is not called here because StartDevice does it. A test therefore begins on a
    // signed-in deviceA and calls StartDevice again when it needs another device.
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("brightmill-cloudwin-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        StartDevice("deviceA", true);
    }
    // The game is torn down first, while its window classes are still registered and its files
    // still exist.
    void TearDown() override {
        MainScreenTest::TearDown();
        // Later suites expect the windows they did not register to be missing.
        engine::ComponentRegistry::Clear();
        engine::SavedGames::ClearPresets();
        fs::remove_all(root_);
    }

    // A fresh game on its own store and data directory, sharing the cloud folder.
    void StartDevice(const char* name, bool signedIn) {
        // Removes a sign-in preset by an earlier case, which would otherwise carry over to this
        // device.
        engine::SavedGames::ClearPresets();
        MainScreenTest::SetUp();
        SettingsArt::Register();
        CloudSaveSprites::Register();
        // Windows are opened by name, so the classes used here have to be registered before a test
        // opens them.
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
        // Without these two hooks the switch to Loading after a restore would neither close the
        // cloud window nor open LoadingWindow.
        w.closeGroupWindow = [](int group) { Mgr().CloseGroupWindow(group); };
        w.openWindow = [](const std::string& n) { Mgr().OpenWindow(n); };
        // Starting from Main makes the later switch to Loading a real change of state.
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

// Both cases start signed out and show the same window; they part when the login button is
// pressed. Without an account the login is cancelled and the window stays as it was, with one it
// succeeds and the save and load buttons replace the login button.
TEST_F(CloudSaveWindowTest, SignedOutTheWindowAsksForTheSignInAndLoggingInShowsSaveAndLoad) {
    struct Case {
        const char* name;
        bool account;  // the player has an account on this machine
        const char* toast;
    };
    for (const Case& c : {Case{"no account", false, "Login :Canceled"},
                          Case{"an account never used here", true, "Login :Success"}}) {
        SCOPED_TRACE(c.name);
        // The case's name doubles as the device's directory name, so the two cases do not share
        // local data.
        StartDevice(c.name, false);
        if (c.account) {
            // The preset gives the player an account, and the reset creates a service that knows
            // of it but is not yet signed in, as the assertion below confirms. The new service has
            // to be given its directories again.
            engine::SavedGames::PresetSignIn(true);
            engine::SavedGames::Reset();
            engine::SavedGames::Get().Configure((root_ / c.name).string(),
                                                (root_ / "cloud").string());
            ASSERT_FALSE(engine::SavedGames::Get().IsAuthenticated());
        }
        OpenCloud();
        EXPECT_EQ(TextAt(kDesc), "Please login to google play first");
        EXPECT_FALSE(Active(kSave));
        EXPECT_FALSE(Active(kLoad));
        ASSERT_TRUE(Active(kLogin));

        Press(kLogin);
        RunFrames(12);
        EXPECT_EQ(TextAt("MsgTipWindow/imgBG/txtTitle"), c.toast);
        EXPECT_EQ(Active(kSave), c.account);
        EXPECT_EQ(Active(kLoad), c.account);
        EXPECT_EQ(Active(kLogin), !c.account);
        EXPECT_EQ(TextAt(kDesc), c.account ? "Not save data" : "Please login to google play first");
    }
}

TEST_F(CloudSaveWindowTest, SavedOnOneDeviceLoadedOnTheOtherAndTheGameRebuilt) {
    // Device A: a played game, saved from the window.
    for (int i = 0; i < 5; ++i) Floor(1).Upgrade(true, true, false);
    ASSERT_EQ(Floor(1).Lv(), 5);
    // Set after the upgrades, so the saved amount is exactly 1000 whatever they did to the gold.
    CurrencyMgr::Instance().SetGold(1000);
    OpenCloud();
    EXPECT_EQ(TextAt(kDesc), "Not save data");
    ASSERT_TRUE(Active(kSave));
    // The wait window opens within the press itself; its text changes once the service has
    // answered some frames later.
    Press(kSave);
    EXPECT_TRUE(IsOpen("IAPWaitWindow"));
    RunFrames(12);
    EXPECT_EQ(TextAt(kWaitText), "Save Success");
    EXPECT_EQ(TextAt(kDesc), "Last save in : " + Today());
    EXPECT_TRUE(fs::exists(root_ / "cloud" / "game_save_name.meta.json"));
    RunSeconds(0.4f);
    Press(kWaitClose);
    EXPECT_FALSE(IsOpen("CloudSaveWindow")) << "a good save closes the cloud window";

    // Device B: a fresh game that finds the save and takes it.
    StartDevice("deviceB", true);
    // Zero level and zero gold show that nothing of device A is left in memory, so the values seen
    // later can only come from the cloud.
    ASSERT_EQ(Floor(1).Lv(), 0);
    ASSERT_EQ(Gold(), 0);
    OpenCloud();
    EXPECT_EQ(TextAt(kDesc), "Last save in : " + Today());
    // Loading fills the store and stops there. The running game changes when the wait window is
    // closed below.
    Press(kLoad);
    ASSERT_TRUE(IsOpen("IAPWaitWindow"));
    RunFrames(12);
    EXPECT_EQ(TextAt(kWaitText), "Load Success");
    EXPECT_EQ(LocalSave::GetString("Gold"), "1000");
    EXPECT_EQ(Floor(1).Lv(), 0) << "memory waits for the player to close the wait window";
    RunSeconds(0.4f);
    // Closing after a good load starts the reset: the state, the windows, the gold and the floor
    // level have all changed by the time the press returns.
    Press(kWaitClose);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
    EXPECT_TRUE(IsOpen("LoadingWindow"));
    EXPECT_FALSE(IsOpen("CloudSaveWindow"));
    EXPECT_DOUBLE_EQ(Gold(), 1000);
    EXPECT_EQ(Floor(1).Lv(), 5);
    CloudSaveWindow& w = *CloudSaveWindow::Instance();
    // The window object keeps the handle of the delayed steps even though the window is closed by
    // now.
    ASSERT_TRUE(w.coDelay.valid());
    // Long enough for both one-second waits, the scene reset and then the world announcement, with
    // 0.2 seconds to spare.
    RunSeconds(2.2f);
    EXPECT_TRUE(w.coDelay.done()) << "the scene reset and WorldChange follow";
}

// With nothing to load no request is started: a toast gives the reason, and the wait window does
// not appear.
TEST_F(CloudSaveWindowTest, LoadWithoutACloudSaveOnlySaysSo) {
    OpenCloud();
    Press(kLoad);
    EXPECT_EQ(TextAt("MsgTipWindow/imgBG/txtTitle"), "Not save data");
    EXPECT_FALSE(IsOpen("IAPWaitWindow"));
    EXPECT_TRUE(IsOpen("CloudSaveWindow"));
}

TEST_F(CloudSaveWindowTest, SaveDuringAnAdDoesNothingAndTheWaitWindowClosesWithFailure) {
    // The upload is dropped without calling back, so the wait window gets no answer and has to end
    // by its own timeout.
    CloudSaveMgr::Instance().watchingAd = [] { return true; };
    OpenCloud();
    Press(kSave);
    // After about five seconds without an answer the wait window offers its Close button, so the
    // player is not stuck behind it.
    RunSeconds(5.2f);
    EXPECT_EQ(TextAt("IAPWaitWindow/BG/btnClose/Text"), "Close");
    EXPECT_NE(TextAt(kWaitText), "Save Success");
    Press(kWaitClose);
    RunSeconds(0.4f);
    EXPECT_TRUE(IsOpen("CloudSaveWindow")) << "a failed save leaves the cloud window open";
    // The missing metadata file shows that the upload was dropped and not merely reported as
    // failed.
    EXPECT_FALSE(fs::exists(root_ / "cloud" / "game_save_name.meta.json"));
}

// The two windows change places within the press, as no time is run between it and the checks.
TEST_F(CloudSaveWindowTest, TheSettingsCloudButtonSwapsTheSettingsForTheCloudWindow) {
    Mgr().OpenWindow("SettingWindow");
    RunSeconds(0.4f);
    Press("SettingWindow/Root/BG/btnCloud");
    EXPECT_FALSE(IsOpen("SettingWindow"));
    EXPECT_TRUE(IsOpen("CloudSaveWindow"));
}

}  // namespace
