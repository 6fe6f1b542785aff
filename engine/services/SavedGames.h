#pragma once
// The cloud saved-games service with player sign-in, as a local substitute. Saved games are
// files in a cloud folder (default <data dir>/cloud; two data directories given the same
// folder behave as two devices of one player):
//   <name>.meta.json     description, played time, revision and the name of the data file
//   <name>.<rev>.data    the saved bytes of that revision
// A commit writes the new data file, then replaces the metadata by an atomic rename
// (temporary file in the folder, fsync, rename, fsync of the folder); that rename is the
// commit point, so a crash leaves the old save or the new one, never a mixture. There is
// one version per name: the last commit wins, so an open has no conflict left to resolve.
// Damaged metadata is logged and the saved game opens from its newest data file (described
// by the date that file was written), or as a new saved game when there is none.
//
// Sign-in: the player either has an account that signs in (`signin yes`) or not
// (`signin no`). A prompted sign-in succeeds when there is an account; a silent one only
// when the player has also agreed before on this device (remembered in signin.json in the
// data directory), and such a player is signed in again when the game starts.
//
// Every answer is queued and delivered at the start of a later frame, on the main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/EnumText.h"
#include "engine/services/AnswerQueue.h"

namespace engine {

class SavedGames {
  public:
    enum class SignInInteractivity { NoPrompt = 0, CanPromptAlways = 1, CanPromptOnce = 2 };
    enum class SignInStatus {
        Success = 0,
        UiSignInRequired = 1,
        DeveloperError = 2,
        NetworkError = 3,
        InternalError = 4,
        Canceled = 5,
        AlreadyInProgress = 6,
        Failed = 7,
        NotAuthenticated = 8,
    };
    enum class SavedGameRequestStatus {
        Success = 1,
        TimeoutError = -1,
        InternalError = -2,
        AuthenticationError = -3,
        BadInputError = -4,
    };

    struct Metadata {
        std::string filename;
        std::string description;  // "" for a saved game never written
        int64_t totalTimePlayedMs = 0;
        int64_t lastModifiedTimestamp = 0;  // Unix seconds
        int64_t revision = 0;               // 0 for a saved game never written
    };
    struct MetadataUpdate {
        std::optional<std::string> description;
        std::optional<int64_t> playedTimeMs;
    };
    using OpenCallback = std::function<void(SavedGameRequestStatus, const Metadata*)>;
    using ReadCallback = std::function<void(SavedGameRequestStatus, const std::vector<uint8_t>&)>;

    static SavedGames& Get();
    // Gone at the next Get (tests; the engine teardown drops it as well).
    static void Reset();

    // The device (data directory, for the remembered sign-in) and the cloud folder (empty:
    // <dataDir>/cloud). Signs a remembered player in.
    void Configure(const std::string& dataDir, const std::string& cloudDir);
    const std::string& cloudDir() const { return cloudDir_; }

    // --- sign-in -------------------------------------------------------------------------
    bool IsAuthenticated() const { return authenticated_; }
    void Authenticate(SignInInteractivity interactivity,
                      std::function<void(SignInStatus)> callback);

    // --- saved games (need a signed-in player) --------------------------------------------
    // Opens `name` (a name never written opens as an empty saved game).
    void OpenWithAutomaticConflictResolution(const std::string& name, OpenCallback callback);
    void ReadBinaryData(const Metadata& game, ReadCallback callback);
    void CommitUpdate(const Metadata& game, const MetadataUpdate& update,
                      std::vector<uint8_t> bytes, OpenCallback callback);

    // --- control (tests, the script driver) ----------------------------------------------
    // yes: the player has an account and is signed in now; no: signed out, and sign-in
    // attempts fail.
    void SetSignIn(bool yes);
    bool accountAvailable() const { return accountAvailable_; }
    // What a script chose outlives a restart inside the process.
    static void PresetSignIn(bool yes);
    static void ClearPresets();
    int answerDelayFrames = 2;
    size_t pendingAnswers() const { return answers_.size(); }
    // Delivers the answers that are due; the frame loop calls it at the start of a frame.
    void Tick();

  private:
    SavedGames();
    void Answer(std::function<void()> fn);
    void Remember(bool consented);
    // The metadata of `name`; a damaged file (damaged = true) gives what Salvage finds.
    std::optional<Metadata> ReadMeta(const std::string& name, std::string& dataFile,
                                     bool& damaged) const;
    // The newest data file of `name` as a saved game described by the date it was written;
    // none when there is no data file.
    std::optional<Metadata> Salvage(const std::string& name, std::string& dataFile) const;
    std::string MetaPath(const std::string& name) const;

    AnswerQueue answers_;
    std::string dataDir_;
    std::string cloudDir_;
    bool accountAvailable_ = true;
    bool consented_ = false;
    bool authenticated_ = false;
};

BM_ENUM_NAMES(SavedGames::SignInStatus, Success, UiSignInRequired, DeveloperError, NetworkError,
              InternalError, Canceled, AlreadyInProgress, Failed, NotAuthenticated)
BM_ENUM_NAMES(SavedGames::SavedGameRequestStatus, Success, TimeoutError, InternalError,
              AuthenticationError, BadInputError)

}  // namespace engine
