// The cloud save through the saved-games service: two devices sharing one cloud folder
// (upload, download, restore and the managers reloading), the cooldown and the signed-out
// path, the automatic check after sign-in, and documents or services that fail.
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/DateText.h"
#include "base/Log.h"
#include "economy/EconomyFixture.h"
#include "engine/core/Loop.h"
#include "engine/services/SavedGames.h"
#include "frame/CloudSaveMgr.h"
#include "frame/GameStateMgr.h"
#include "frame/GameWiring.h"
#include "frame/LocalSave.h"
#include "frame/TimeMgr.h"
#include "progression/managers/CEOMgr.h"
#include "progression/missions/MissionMgr.h"
#include "progression/research/UpgradeMgr.h"
#include "refdata/RefCEO.h"
#include "refdata/RefMission.h"
#include "refdata/RefUpgrade.h"
#include "save/CloudSaveReset.h"
#include "save/GPG_CloudSaveSystem.h"
#include "save/GoogleSignMgr.h"
#include "support/AnotherDevice.h"
#include "support/MsgRecorder.h"

namespace {

namespace fs = std::filesystem;

// One test can play several devices in turn. Each has its own data directory under root_, while
// the "cloud" folder beside them stays, so what one device uploads is what the next one finds. The
// managers are singletons, so starting a device replaces the one before it, and two are never live
// together.
class CloudSaveTest : public EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        root_ = fs::temp_directory_path() /
                ("brightmill-cloud-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short leaves its folder behind, and an old document in it would be
        // found as cloud data.
        fs::remove_all(root_);
        engine::SavedGames::ClearPresets();
    }
    void TearDown() override {
        // The restore test installs a lambda that refers to its own local counter, so the hook
        // must be dropped once the test body has returned.
        CloudSaveReset::ResetFactoryScene() = nullptr;
        EconomyTest::TearDown();
        engine::SavedGames::ClearPresets();
        fs::remove_all(root_);
    }

    // A device: a fresh game with its own store and data directory, the shared cloud
    // folder, the player signed in or not; `seed` writes the device's store before start.
    void StartDevice(const char* name, bool signedIn, const std::function<void()>& seed = nullptr) {
        // This repeats the base set-up that SetUp already ran, without a tear-down in between, so
        // the base has to allow being set up more than once.
        EconomyTest::SetUp();
        StandardWorld(2);
        RefCEO ceo;
        ceo.Index = 1;
        ceo.Probability = 1;
        ceo.Cost = 10;
        RefCEO::cacheMap.Set(1, ceo);
        RefUpgrade research;
        research.Index = 1;
        research.WorldID = 101;
        research.ProfitType = ProfitType::ProductPrice;
        research.Profit = 0.1f;
        research.Max = 10;
        RefUpgrade::cacheMap.Set(1, research);
        AddMission(1, MissionType::UnlockFactory, 0, 2);
        AddMission(2, MissionType::ReachFloorAny, 0, 30);
        // The seed must be written before the managers' Init below, which is when they take their
        // values from the store; a later write would change the store and not memory.
        if (seed) seed();
        engine::SavedGames& service = engine::SavedGames::Get();
        service.Configure((root_ / name).string(), (root_ / "cloud").string());
        service.SetSignIn(signedIn);
        GPG_CloudSaveSystem::Install();
        // Launch's per-frame step: the upload cooldown.
        engine::Loop::Get().AddPhase(engine::Loop::Phase::EndOfFrame,
                                     [] { CloudSaveMgr::Instance().Update(); });
        // The start-up order of the managers that take part.
        CurrencyMgr::Instance().Init();
        CEOMgr::Instance().Init();
        UpgradeMgr::Instance().Init();
        FloorCardMgr::Instance().Init();
        FactoryMgr::Instance().Init();
        MissionMgr::Instance().Init();
    }
    static void AddMission(int id, MissionType type, int factory, int condition) {
        RefMission m;
        m.MissionId = id;
        m.MissionType = type;
        m.FactorId = factory;
        m.Condition = condition;
        m.RewardValue = 5;
        RefMission::cacheMap.Set(id, m);
    }
    static CloudSaveMgr& cloud() { return CloudSaveMgr::Instance(); }
    static GPG_CloudSaveSystem& gpg() { return GPG_CloudSaveSystem::Instance(); }
    static std::string Today() {
        return base::ShortDateText(TimeMgr::Instance().GetTimeStamp(true));
    }
    // Device A's progress, written as a played game would have left it.
    static void SeedPlayedGame() {
        LocalSave::SetString("Gold", "1000");
        LocalSave::SetString("Diamond", "55");
        LocalSave::SetInt("1_Floor_1", 5);
        LocalSave::SetInt("1_Floor_2", 3);
        LocalSave::SetInt("CEOLv_1", 2);
        LocalSave::SetInt("HireCEOCount", 1);
        LocalSave::SetInt("1_UpgradeLv", 4);  // research stays on the device
        // State 2 is read back as Complete, and MissionDataID_0 puts mission 2 in slot 0; the
        // restore test checks both on the other device.
        LocalSave::SetInt("MissionState_1", 2);
        LocalSave::SetInt("MissionState_2", 1);
        LocalSave::SetInt("MissionDataID_0", 2);
        LocalSave::SetString("MissionTarget_0", "30");
    }
    fs::path root_;
};

// Follows one game over three hops: device A's store to the cloud, the cloud to device B's store,
// and that store to B's managers in ResetGame. Each hop is checked before the next starts, so a
// failure shows where a value was lost.
TEST_F(CloudSaveTest, OneDeviceUploadsTheOtherRestoresAndReloads) {
    StartDevice("deviceA", true, SeedPlayedGame);
    ASSERT_EQ(Floor(1).Lv(), 5);
    int written = 0;
    cloud().SaveToCloud(false, [&] { ++written; });
    // Read before a frame has run, so the cooldown is tied to the call and not to the service's
    // answer.
    EXPECT_FALSE(cloud().canSave) << "the cooldown starts with the upload";
    EXPECT_TRUE(base::Log::Contains("Saving progress to the cloud... filename: game_save_name"));
    EXPECT_EQ(written, 0) << "the service answers later";
    RunFrames(10);
    ASSERT_EQ(written, 1);
    EXPECT_TRUE(base::Log::Contains("Game " + Today() + " written"));

    // Device B's values differ from A's: gold 5 must become 1000, while research 1 must stay 1
    // although A had 4. Equal values could not show which side won.
    StartDevice("deviceB", true, [] {
        LocalSave::SetString("Gold", "5");
        LocalSave::SetInt("1_UpgradeLv", 1);
    });
    ASSERT_EQ(CurrencyMgr::Instance().Gold(), 5);
    ASSERT_EQ(MissionMgr::Instance().GetMissionInfo(0)->DataID(), 1);
    bool checked = false;
    cloud().CheckData([&] { checked = true; });
    RunFrames(10);
    ASSERT_TRUE(checked);
    EXPECT_TRUE(cloud().HasData());
    EXPECT_EQ(cloud().GetDataDate(), Today());
    EXPECT_TRUE(base::Log::Contains("【cloud】gamedata:" + Today()));

    bool loaded = false;
    gpg().LoadFromCloud([&] { loaded = true; });
    RunFrames(10);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(base::Log::Contains("SaveGameLoaded, success=Success"));
    EXPECT_EQ(LocalSave::GetString("Gold"), "1000") << "the store holds the cloud values";
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 5) << "memory waits for the reset";

    int sceneResets = 0;
    CloudSaveReset::ResetFactoryScene() = [&] { ++sceneResets; };
    MsgRecorder rec({SendType::WorldChange});
    // ResetGame reloads the managers before it returns: the checks below run without a single
    // frame in between. The scene reset and the announcement are left to the routine behind the
    // returned handle.
    const engine::RoutineHandle delay = CloudSaveReset::ResetGame();
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 1000);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 55);
    EXPECT_EQ(Floor(1).Lv(), 5);
    EXPECT_EQ(Floor(2).Lv(), 3);
    EXPECT_EQ(CEOMgr::Instance().GetInfo(1)->Lv(), 2);
    EXPECT_EQ(UpgradeMgr::Instance().upgradeDic[UpgradeType::Common][0]->Lv(), 1)
        << "research levels are not in the document";
    EXPECT_EQ(MissionMgr::Instance().GetMissionData(1)->MissionState(), MissionState::Complete);
    EXPECT_EQ(MissionMgr::Instance().GetMissionInfo(0)->DataID(), 2);

    // The two waits are bracketed: 0.9 s is short of the first second, 1.1 s is past it, and 2.1 s
    // is past the second one. The tenth of a second leaves room for frame steps.
    RunSeconds(0.9f);
    EXPECT_EQ(sceneResets, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(sceneResets, 1) << "the factory scene resets after a second";
    EXPECT_EQ(rec.Count(SendType::WorldChange), 0u);
    RunSeconds(1.0f);
    ASSERT_EQ(rec.Count(SendType::WorldChange), 1u) << "and the world is announced a second later";
    EXPECT_EQ(MsgArg<int>(rec.log[0].args, 0), 101);
    EXPECT_TRUE(delay.done());
}

// The log count shows how far each call got. The first save reaches the sign-in check (1), the
// second stops at the cooldown (still 1), the third comes after it has run out (2), and the load
// makes it 3.
TEST_F(CloudSaveTest, SignedOutUploadsAreRefusedButStillStartTheCooldown) {
    StartDevice("deviceA", false);
    cloud().SaveToCloud(false);
    EXPECT_EQ(base::Log::Count("Not authenticated!"), 1u);
    EXPECT_FALSE(cloud().canSave);
    cloud().SaveToCloud(false);
    EXPECT_EQ(base::Log::Count("Not authenticated!"), 1u) << "blocked by the cooldown";
    RunSeconds(600.2f);
    EXPECT_TRUE(cloud().canSave);
    cloud().SaveToCloud(false);
    EXPECT_EQ(base::Log::Count("Not authenticated!"), 2u);

    bool loaded = false;
    // The save just above has restarted the cooldown, yet the load still reaches the sign-in
    // check: the cooldown does not apply to loading.
    gpg().LoadFromCloud([&] { loaded = true; });
    RunFrames(10);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(base::Log::Count("Not authenticated!"), 3u);
    EXPECT_FALSE(cloud().HasAuth());
    EXPECT_FALSE(fs::exists(root_ / "cloud" / "game_save_name.meta.json"));
}

// On the test's clock the unforced saves fall at 0, 300 and 601 seconds. The one at 300 is dropped
// and not kept for later, as written is still 1 when the cooldown is over.
TEST_F(CloudSaveTest, AutomaticUploadsAtMostOncePerCooldown) {
    StartDevice("deviceA", true);
    int written = 0;
    auto count = [&] { ++written; };
    cloud().SaveToCloud(false, count);
    RunSeconds(300);
    cloud().SaveToCloud(false, count);  // a second focus loss five minutes later
    RunSeconds(301);
    ASSERT_EQ(written, 1);
    cloud().SaveToCloud(false, count);  // ten minutes after the first
    RunFrames(10);
    EXPECT_EQ(written, 2);
    // The second upload has just started a new cooldown, so it is the forced flag that lets this
    // one through.
    cloud().SaveToCloud(true, count);  // the save button
    RunFrames(10);
    EXPECT_EQ(written, 3);
    EXPECT_FALSE(cloud().canSave) << "a forced upload restarts the cooldown";
    cloud().watchingAd = [] { return true; };
    cloud().SaveToCloud(true, count);
    RunFrames(10);
    EXPECT_EQ(written, 3) << "never while an ad plays";
}

TEST_F(CloudSaveTest, TheFirstSignInOnADeviceOpensTheCloudWindowOnce) {
    StartDevice("deviceA", true, SeedPlayedGame);
    cloud().SaveToCloud(true);
    RunFrames(10);

    struct Case {
        const char* device;
        bool cloudHasData;
    };
    // The order of the cases matters: deviceB needs the save uploaded above, and the deviceC case
    // deletes the whole cloud folder.
    for (const Case& c : {Case{"deviceB", true}, Case{"deviceC", false}}) {
        SCOPED_TRACE(c.device);
        if (!c.cloudHasData) fs::remove_all(root_ / "cloud");
        StartDevice(c.device, false);
        std::vector<std::string> opened;
        GameWiring::Instance().openWindow = [&](const std::string& w) { opened.push_back(w); };
        GoogleSignMgr& sign = GoogleSignMgr::Instance();
        sign.Init();
        // A player with an account that has never been used on this device.
        engine::SavedGames::PresetSignIn(true);
        // The preset has to stand before Reset for the new service to start with it, and the new
        // service needs its folders configured again.
        engine::SavedGames::Reset();
        engine::SavedGames::Get().Configure((root_ / c.device).string(),
                                            (root_ / "cloud").string());
        std::vector<engine::SavedGames::SignInStatus> results;
        sign.InitSign([&](engine::SavedGames::SignInStatus s) { results.push_back(s); });
        RunFrames(10);
        ASSERT_EQ(results, std::vector{engine::SavedGames::SignInStatus::UiSignInRequired})
            << "a silent sign-in needs the player's agreement first";
        EXPECT_TRUE(base::Log::Contains("Sign result : UiSignInRequired"));
        // The refused silent attempt must not use up the one-time check, or the later sign-in
        // would open nothing.
        EXPECT_FALSE(sign.LoadCloudSave());

        sign.GooglePlaySign(true,
                            [&](engine::SavedGames::SignInStatus s) { results.push_back(s); });
        RunFrames(10);
        ASSERT_EQ(results.back(), engine::SavedGames::SignInStatus::Success);
        EXPECT_TRUE(sign.LoadCloudSave());
        EXPECT_TRUE(LocalSave::GetBool("LoadCloudSave"));
        EXPECT_TRUE(base::Log::Contains(std::string("【cloud】check :") +
                                        (c.cloudHasData ? "True" : "False")));
        // On deviceC nothing opens, yet LoadCloudSave was set above all the same: the check is
        // spent once made, whatever it found.
        EXPECT_EQ(opened, c.cloudHasData ? std::vector<std::string>{"CloudSaveWindow"}
                                         : std::vector<std::string>{});

        // Signing in again on this device never reopens it, in this run or the next.
        opened.clear();
        sign.GooglePlaySign(true, nullptr);
        RunFrames(10);
        sign.Init();
        sign.GooglePlaySign(false, nullptr);
        RunFrames(10);
        EXPECT_TRUE(opened.empty());
        // The hook refers to opened, which ends with this pass of the loop.
        GameWiring::Instance().openWindow = nullptr;
    }
}

// The read succeeds and its callback comes in each case; what reaches the store depends on the
// content, judged key by key, so a bad value costs no more than its own key.
TEST_F(CloudSaveTest, BadDocumentsFromTheCloudLeaveTheStoreAlone) {
    struct Case {
        const char* name;
        std::string document;
        const char* log;
    };
    // In the last case "abc" and "2.5" are not integers, so the world and the floor level keep
    // their local values, while "777" is taken. Its empty log means that no line is looked for.
    const Case cases[] = {
        {"empty", "", "No data saved to the cloud yet..."},
        {"not an object", "[\"Gold\",\"1000\"]", "not a JSON object"},
        {"torn", "{\"Gold\":\"10", "not a JSON object"},
        {"values that do not parse",
         "{\"CurWorldID\":\"abc\",\"1_Floor_1\":\"2.5\",\"Gold\":\"777\"}", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_ / "cloud");
        StartDevice("deviceA", true, [] { LocalSave::SetInt("1_Floor_1", 4); });
        UploadFromAnotherDevice(c.document, "12/31/2025", [](int n) { RunFrames(n); });

        bool loaded = false;
        gpg().LoadFromCloud([&] { loaded = true; });
        RunFrames(10);
        EXPECT_TRUE(loaded) << "the read itself succeeded";
        if (*c.log) {
            EXPECT_TRUE(base::Log::Contains(c.log));
        }
        EXPECT_EQ(LocalSave::GetInt("CurWorldID"), 101);
        EXPECT_EQ(LocalSave::GetInt("1_Floor_1"), 4);
        EXPECT_EQ(LocalSave::GetString("Gold", "0"),
                  std::string(c.name).starts_with("values") ? "777" : "0");
    }
}

// A failed save or load is reported in the log and its callback is left out; CheckData, by
// contrast, calls back even then.
TEST_F(CloudSaveTest, ServiceErrorsAreLoggedAndNothingFollows) {
    // A cloud "folder" that is a plain file: the write fails.
    fs::create_directories(root_);
    std::ofstream(root_ / "cloud") << "x";
    StartDevice("deviceA", true);
    bool written = false;
    cloud().SaveToCloud(true, [&] { written = true; });
    RunFrames(10);
    EXPECT_FALSE(written);
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Warning, "Error saving game: InternalError"));

    // The player signs out while the open is on its way.
    fs::remove(root_ / "cloud");
    bool loaded = false;
    gpg().LoadFromCloud([&] { loaded = true; });
    // The load passed the sign-in check when it was called, so the refusal comes from the service
    // itself and is logged as AuthenticationError, not as "Not authenticated!".
    engine::SavedGames::Get().SetSignIn(false);
    RunFrames(10);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(
        base::Log::Contains(base::LogLevel::Warning, "Error opening game: AuthenticationError"));
    bool checked = false;
    cloud().CheckData([&] { checked = true; });
    RunFrames(10);
    EXPECT_TRUE(checked) << "the check reports back whatever the status";
    EXPECT_FALSE(cloud().HasData());
    EXPECT_TRUE(base::Log::Contains("【cloud】gamedata:Null"));
}

}  // namespace
