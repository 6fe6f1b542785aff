// The folder-backed saved-games service: sign-in with and without prompting, late answers,
// commits shared between two devices, crash safety and unwritable folders.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/services/SavedGames.h"
#include "support/GameTest.h"

namespace {

using engine::SavedGames;
using Status = SavedGames::SavedGameRequestStatus;
using SignIn = SavedGames::SignInStatus;
namespace fs = std::filesystem;

// Each test gets its own directory tree and drives the one shared service through it. The helpers
// Open, Commit and Read turn a callback request into a plain call: they send it, run three frames
// and return what the callback delivered. Their status starts as TimeoutError, so an answer that
// never comes cannot pass for a success.
class SavedGamesTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        SavedGames::ClearPresets();
        root_ = fs::temp_directory_path() /
                ("brightmill-saves-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Leftovers of a run that was cut short must go: an old sign-in record or saved game would
        // change what the test starts from.
        fs::remove_all(root_);
        fs::create_directories(root_ / "deviceA");
        fs::create_directories(root_ / "deviceB");
    }
    void TearDown() override {
        GameTest::TearDown();
        SavedGames::ClearPresets();
        fs::remove_all(root_);
    }
    static SavedGames& service() { return SavedGames::Get(); }
    // A device: its own data directory, the shared cloud folder, a signed-in player.
    void UseDevice(const char* device) {
        // Reset drops the state of the previous device, so what one device knows of the other has
        // to come through the cloud folder. Signing in comes last and is needed before Open, which
        // otherwise answers AuthenticationError.
        SavedGames::Reset();
        service().Configure((root_ / device).string(), (root_ / "cloud").string());
        service().SetSignIn(true);
    }
    std::optional<SavedGames::Metadata> Open(Status* status = nullptr) {
        std::optional<SavedGames::Metadata> meta;
        Status s = Status::TimeoutError;
        service().OpenWithAutomaticConflictResolution(
            "game_save_name", [&](Status st, const SavedGames::Metadata* m) {
                s = st;
                // The metadata pointer can be null, as for a failed request; the result then stays
                // empty. Otherwise the data is copied out, so the caller does not depend on the
                // pointer after the callback.
                if (m) meta = *m;
            });
        RunFrames(3);
        if (status) *status = s;
        return meta;
    }
    // The metadata passed to the callback is ignored. A test that needs the new revision or
    // description has to call Open again after the commit.
    Status Commit(const SavedGames::Metadata& game, const std::string& text,
                  const std::string& description) {
        Status s = Status::TimeoutError;
        SavedGames::MetadataUpdate update;
        update.description = description;
        service().CommitUpdate(game, update, std::vector<uint8_t>(text.begin(), text.end()),
                               [&](Status st, const SavedGames::Metadata*) { s = st; });
        RunFrames(3);
        return s;
    }
    // An empty text can mean a game that was never written or a failed read; pass `status` to tell
    // them apart.
    std::string Read(const SavedGames::Metadata& game, Status* status = nullptr) {
        std::string text;
        Status s = Status::TimeoutError;
        service().ReadBinaryData(game, [&](Status st, const std::vector<uint8_t>& d) {
            s = st;
            text.assign(d.begin(), d.end());
        });
        RunFrames(3);
        if (status) *status = s;
        return text;
    }
    fs::path root_;
};

// A silent sign-in needs both an account and an earlier agreement, and otherwise asks for the UI.
// A prompt makes up for the missing agreement but not for a missing account, which ends as
// Canceled.
TEST_F(SavedGamesTest, SignInWithAndWithoutPrompting) {
    struct Case {
        const char* name;
        bool account;
        bool agreedBefore;
        SavedGames::SignInInteractivity interactivity;
        SignIn expected;
    };
    using I = SavedGames::SignInInteractivity;
    const Case cases[] = {
        {"silent, agreed before", true, true, I::NoPrompt, SignIn::Success},
        {"silent, never agreed", true, false, I::NoPrompt, SignIn::UiSignInRequired},
        {"prompted, has an account", true, false, I::CanPromptOnce, SignIn::Success},
        {"prompted, no account", false, false, I::CanPromptOnce, SignIn::Canceled},
        {"silent, no account", false, false, I::NoPrompt, SignIn::UiSignInRequired},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one device directory, so an agreement stored in an earlier case would
        // make a later one start as agreed before.
        fs::remove_all(root_ / "deviceA");
        fs::create_directories(root_ / "deviceA");
        if (c.agreedBefore)
            std::ofstream(root_ / "deviceA" / "signin.json") << "{\"consented\":true}";
        SavedGames::Reset();
        // The preset has to be in place before Configure, because Configure already makes the
        // silent sign-in that is checked right after it.
        SavedGames::PresetSignIn(c.account);
        service().Configure((root_ / "deviceA").string(), "");
        // A player who agreed before is signed in again at start; sign out to ask afresh.
        const bool signedInAtStart = service().IsAuthenticated();
        EXPECT_EQ(signedInAtStart, c.account && c.agreedBefore);
        std::optional<SignIn> result;
        service().Authenticate(c.interactivity, [&](SignIn s) { result = s; });
        // The answer must wait for a later frame, so callers can rely on their own code after the
        // call running before the callback.
        EXPECT_FALSE(result) << "answered inside the call";
        RunFrames(3);
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, c.expected);
        EXPECT_EQ(service().IsAuthenticated(), c.expected == SignIn::Success);
    }
}

TEST_F(SavedGamesTest, AgreeingOnceIsRememberedOnTheDevice) {
    SavedGames::Reset();
    service().Configure((root_ / "deviceA").string(), "");
    // A null callback is allowed; the outcome is read from IsAuthenticated instead.
    service().Authenticate(SavedGames::SignInInteractivity::CanPromptOnce, nullptr);
    RunFrames(3);
    ASSERT_TRUE(service().IsAuthenticated());

    // Reset and Configure stand for a new launch: only the files in the device directory carry the
    // agreement over.
    SavedGames::Reset();
    service().Configure((root_ / "deviceA").string(), "");
    EXPECT_TRUE(service().IsAuthenticated()) << "the next launch signs the player in again";
    // Configure was given an empty cloud folder, and the service then uses "cloud" inside the
    // device directory.
    EXPECT_EQ(service().cloudDir(), (root_ / "deviceA" / "cloud").string());

    // Signing out also withdraws the stored agreement, so the launch after it does not sign the
    // player in.
    service().SetSignIn(false);
    SavedGames::Reset();
    service().Configure((root_ / "deviceA").string(), "");
    EXPECT_FALSE(service().IsAuthenticated());
}

TEST_F(SavedGamesTest, TwoDevicesShareOneCloudFolder) {
    UseDevice("deviceA");
    Status status;
    std::optional<SavedGames::Metadata> game = Open(&status);
    ASSERT_EQ(status, Status::Success);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->description, "") << "a saved game never written has no description";
    EXPECT_EQ(Read(*game), "");
    ASSERT_EQ(Commit(*game, "{\"Gold\":\"1000\"}", "1/1/2026"), Status::Success);

    UseDevice("deviceB");
    game = Open();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->description, "1/1/2026");
    EXPECT_EQ(Read(*game), "{\"Gold\":\"1000\"}");
    ASSERT_EQ(Commit(*game, "{\"Gold\":\"2500\"}", "1/2/2026"), Status::Success);

    // Back on the first device, the game is opened afresh: the metadata it held before names the
    // revision that the other device has since replaced.
    UseDevice("deviceA");
    game = Open();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->description, "1/2/2026");
    EXPECT_EQ(Read(*game), "{\"Gold\":\"2500\"}");
    // The comparison adds 0 or 1 per file. Two commits were made, but only the data of the last
    // may remain.
    int dataFiles = 0;
    for (const auto& e : fs::directory_iterator(root_ / "cloud"))
        dataFiles += e.path().extension() == ".data";
    EXPECT_EQ(dataFiles, 1) << "older revisions are removed";
}

TEST_F(SavedGamesTest, ACommitInterruptedBeforeItsMetadataLeavesTheOldSave) {
    UseDevice("deviceA");
    std::optional<SavedGames::Metadata> game = Open();
    ASSERT_TRUE(game);
    ASSERT_EQ(Commit(*game, "old", "1/1/2026"), Status::Success);
    // Reopening gives the revision the first commit produced. The torn data file below takes the
    // next number, the name the following commit would use: after revision 1 that is
    // game_save_name.2.data.
    game = Open();
    ASSERT_TRUE(game);
    // What a crash in the middle of the next commit leaves behind: its data file and a
    // half-written temporary metadata file, but no rename.
    std::ofstream(root_ / "cloud" /
                  ("game_save_name." + std::to_string(game->revision + 1) + ".data"))
        << "new";
    std::ofstream(root_ / "cloud" / "game_save_name.meta.json.tmp") << "{\"revis";

    // Sound metadata decides which data file is read, so a data file with a higher number has no
    // effect until the metadata names it.
    game = Open();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->description, "1/1/2026");
    EXPECT_EQ(Read(*game), "old");
    // The next commit takes the place of the torn one.
    ASSERT_EQ(Commit(*game, "newer", "1/3/2026"), Status::Success);
    game = Open();
    ASSERT_TRUE(game);
    EXPECT_EQ(Read(*game), "newer");
}

// Only the first case is broken JSON. The others parse but hold a wrong type or a path that leads
// out of the cloud folder, and each must be treated as damage as a whole: even a readable
// description is not taken over.
TEST_F(SavedGamesTest, DamagedMetadataOpensFromTheNewestDataFile) {
    struct Case {
        const char* name;
        const char* meta;
    };
    const Case cases[] = {
        {"torn", R"({"description":"1/2/2026","revis)"},
        {"a description that is no text", R"({"description":5,"revision":2,"data":"game_save_name.2.data"})"},
        {"a revision that is no number", R"({"description":"1/2/2026","revision":"2","data":"game_save_name.2.data"})"},
        {"data outside the cloud folder", R"({"description":"1/2/2026","revision":2,"data":"../deviceA/signin.json"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the old folder the revisions start over, so the second commit of each case lands
        // in game_save_name.2.data.
        fs::remove_all(root_ / "cloud");
        UseDevice("deviceA");
        std::optional<SavedGames::Metadata> game = Open();
        ASSERT_TRUE(game);
        ASSERT_EQ(Commit(*game, "first", "1/1/2026"), Status::Success);
        game = Open();
        ASSERT_TRUE(game);
        ASSERT_EQ(Commit(*game, "second", "1/2/2026"), Status::Success);
        const fs::path data = root_ / "cloud" / "game_save_name.2.data";
        ASSERT_TRUE(fs::exists(data));
        // Written at noon UTC, so the date is the same in every time zone within 12 hours.
        const std::chrono::sys_seconds noon =
            std::chrono::sys_days(std::chrono::year(2025) / 12 / 20) + std::chrono::hours(12);
        // The file gets a date that differs from both commit descriptions, so the description
        // expected below can only come from the file's time.
        fs::last_write_time(data, std::chrono::file_clock::from_sys(noon));
        std::ofstream(root_ / "cloud" / "game_save_name.meta.json", std::ios::trunc) << c.meta;

        base::Log::Clear();
        game = Open();
        ASSERT_TRUE(game);
        EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "is damaged"));
        EXPECT_EQ(game->revision, 2);
        EXPECT_EQ(game->description, "12/20/2025") << "the date the data was written";
        EXPECT_EQ(Read(*game), "second");
        // The next commit writes sound metadata again.
        ASSERT_EQ(Commit(*game, "third", "1/3/2026"), Status::Success);
        // Clearing the log again makes the check below speak for this open alone, not for the
        // damage reported earlier.
        base::Log::Clear();
        game = Open();
        ASSERT_TRUE(game);
        EXPECT_FALSE(base::Log::Contains("is damaged"));
        EXPECT_EQ(game->description, "1/3/2026");
        EXPECT_EQ(Read(*game), "third");
    }
}

TEST_F(SavedGamesTest, FailuresAnswerWithTheirStatus) {
    SavedGames::Reset();
    // Configure alone does not sign anyone in here, since this device directory holds no earlier
    // agreement.
    service().Configure((root_ / "deviceA").string(), (root_ / "cloud").string());
    Status status;
    EXPECT_FALSE(Open(&status));
    EXPECT_EQ(status, Status::AuthenticationError) << "nobody signed in";

    service().SetSignIn(true);
    fs::create_directories(root_ / "cloud");
    // Unlike the damaged games above, this one has no data file to fall back on, so it opens with
    // Success and an empty description.
    std::ofstream(root_ / "cloud" / "game_save_name.meta.json") << "not json";
    std::optional<SavedGames::Metadata> game = Open(&status);
    EXPECT_EQ(status, Status::Success);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->description, "") << "damaged metadata opens as a new saved game";
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "is damaged"));

    // A cloud "folder" that is a plain file cannot be written, whoever runs the test.
    std::ofstream(root_ / "blocked") << "x";
    SavedGames::Reset();
    service().Configure((root_ / "deviceA").string(), (root_ / "blocked").string());
    service().SetSignIn(true);
    // Opening still succeeds when the cloud path cannot hold files; the trouble shows only at the
    // commit, as InternalError and a logged error.
    game = Open();
    ASSERT_TRUE(game);
    EXPECT_EQ(Commit(*game, "data", "1/1/2026"), Status::InternalError);
    EXPECT_TRUE(
        base::Log::Contains(base::LogLevel::Error, "SavedGames: cannot write game_save_name"));
}

}  // namespace
