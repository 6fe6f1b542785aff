/*
 * Keeps a player's sign-in state and named, revisioned saves as JSON and data files in a folder.
 * Configure must set the folders first; calls that take a callback then queue a closure through
 * Answer, and Tick runs the due ones once a frame. Those closures check sign-in, names and folders
 * when they run, not when they are queued, so they see whatever earlier answers changed. Opening
 * yields a Metadata handle whose revision ReadBinaryData and CommitUpdate use to find or number
 * the data file. Both of them and the open go through ReadMeta, which falls back to Salvage when
 * the JSON is unusable.
 */
#include "engine/services/SavedGames.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/AtomicFile.h"
#include "base/Clock.h"
#include "base/DateText.h"
#include "base/Log.h"
#include "base/WholeFile.h"
#include "engine/services/ServiceSlot.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
// Has three states: unset leaves the member default of accountAvailable_ in place, while true or
// false overrides it in the constructor. Being a function-local static, it is untouched when Reset
// deletes the instance.
std::optional<bool>& PresetAccount() {
    static std::optional<bool> preset;
    return preset;
}

bool ReadFile(const fs::path& path, std::string& out) {
    return base::WholeFile::Read(path.string(), out);
}

// Saved-game names become file names: letters, digits, '_', '-' and '.', not leading.
bool ValidName(const std::string& name) {
    // Refusing a leading dot also rules out "." and "..", which would name directories.
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

// "slot" at revision 3 gives "slot.3.data". Salvage and the cleanup in CommitUpdate take this
// shape apart again, so all three must change together.
std::string DataFileName(const std::string& name, int64_t revision) {
    return name + "." + std::to_string(revision) + ".data";
}
}  // namespace

SavedGames& SavedGames::Get() {
    return ServiceSlot<SavedGames>::Get([] { return new SavedGames(); },
                                        [](SavedGames& s) { s.Tick(); });
}

void SavedGames::Reset() {
    ServiceSlot<SavedGames>::Reset();
}

SavedGames::SavedGames() {
    // Only sets whether an account exists. The player is not signed in until Configure also finds
    // remembered consent, or until Authenticate succeeds.
    if (PresetAccount()) accountAvailable_ = *PresetAccount();
}

void SavedGames::PresetSignIn(bool yes) {
    PresetAccount() = yes;
}
void SavedGames::ClearPresets() {
    PresetAccount().reset();
}

void SavedGames::Configure(const std::string& dataDir, const std::string& cloudDir) {
    dataDir_ = dataDir;
    // An explicit cloud folder wins; otherwise it is derived from the data directory. With both
    // empty the path stays empty, and each saved-game call then answers with an error instead of
    // touching files.
    cloudDir_ = !cloudDir.empty() ? cloudDir
                : dataDir.empty() ? std::string()
                                  : (fs::path(dataDir) / "cloud").string();
    consented_ = false;
    if (!dataDir_.empty()) {
        std::string text;
        if (ReadFile(fs::path(dataDir_) / "signin.json", text)) {
            // With exceptions turned off, malformed text parses to a discarded value that is not
            // an object, so consent stays false.
            const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
            if (doc.is_object() && doc.value("consented", false) == true) consented_ = true;
        }
    }
    authenticated_ = accountAvailable_ && consented_;
}

void SavedGames::Remember(bool consented) {
    consented_ = consented;
    // Without a data directory the consent lives only in memory and is lost with the instance.
    if (dataDir_.empty()) return;
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    const std::string text = nlohmann::json{{"consented", consented}}.dump() + "\n";
    std::string error;
    const fs::path path = fs::path(dataDir_) / "signin.json";
    if (!base::AtomicFile::Write(path.string(), text, error))
        base::Log::Error("SavedGames: cannot write " + path.string() + ": " + error);
}

// Takes effect at once, unlike Authenticate, and answers already queued will see the new state.
// Passing false also overwrites the stored consent, so the next Configure does not sign the player
// in.
void SavedGames::SetSignIn(bool yes) {
    accountAvailable_ = yes;
    authenticated_ = yes;
    Remember(yes);
}

void SavedGames::Answer(std::function<void()> fn) {
    answers_.Push(answerDelayFrames, std::move(fn));
}

void SavedGames::Tick() {
    answers_.DeliverDue();
}

void SavedGames::Authenticate(SignInInteractivity interactivity,
                              std::function<void(SignInStatus)> callback) {
    Answer([this, interactivity, callback = std::move(callback)] {
        SignInStatus status = SignInStatus::Success;
        // A player already signed in gets Success whatever the interactivity. Otherwise NoPrompt
        // may only rely on earlier consent, while both prompting values share the branches below.
        if (!authenticated_) {
            if (interactivity == SignInInteractivity::NoPrompt) {
                status = accountAvailable_ && consented_ ? SignInStatus::Success
                                                         : SignInStatus::UiSignInRequired;
            } else if (!accountAvailable_) {
                status = SignInStatus::Canceled;
            } else {
                Remember(true);
            }
            // Updated before the callback runs, so the callback already sees the result through
            // IsAuthenticated.
            authenticated_ = status == SignInStatus::Success;
        }
        if (callback) callback(status);
    });
}

std::string SavedGames::MetaPath(const std::string& name) const {
    return (fs::path(cloudDir_) / (name + ".meta.json")).string();
}

std::optional<SavedGames::Metadata> SavedGames::ReadMeta(const std::string& name,
                                                         std::string& dataFile,
                                                         bool& damaged) const {
    damaged = false;
    std::string text;
    // An unreadable metadata file counts as a save never written, not as damage: damaged stays
    // false and Salvage is not consulted.
    if (!ReadFile(MetaPath(name), text)) return std::nullopt;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    // Every field of its kind, and a data file inside the cloud folder.
    using Kind = nlohmann::json::value_t;
    const auto is = [&doc](const char* key, Kind kind, bool required) {
        const auto it = doc.find(key);
        if (it == doc.end()) return !required;
        // Only strings and integers are told apart. is_number_integer also accepts the unsigned
        // kind the parser gives to non-negative numbers, which a direct comparison with
        // Kind::number_integer would reject.
        return kind == Kind::string ? it->is_string() : it->is_number_integer();
    };
    // The order matters: the object test comes before the key lookups, and "data" is known to
    // exist as a string before it is read. ValidName then refuses path separators, so the name
    // cannot lead out of the folder.
    if (!doc.is_object() || !is("revision", Kind::number_integer, true) ||
        !is("data", Kind::string, true) || !is("description", Kind::string, false) ||
        !is("playedTimeMs", Kind::number_integer, false) ||
        !is("modified", Kind::number_integer, false) ||
        !ValidName(doc["data"].get<std::string>())) {
        damaged = true;
        return Salvage(name, dataFile);
    }
    Metadata m;
    m.filename = name;
    m.description = doc.value("description", std::string());
    m.totalTimePlayedMs = doc.value("playedTimeMs", int64_t{0});
    m.lastModifiedTimestamp = doc.value("modified", int64_t{0});
    m.revision = doc["revision"].get<int64_t>();
    dataFile = doc["data"].get<std::string>();
    return m;
}

std::optional<SavedGames::Metadata> SavedGames::Salvage(const std::string& name,
                                                        std::string& dataFile) const {
    // Commits write their data file (atomically) before the metadata, so the newest data
    // file is the newest complete save.
    const std::string prefix = name + ".";
    std::optional<Metadata> found;
    std::error_code ec;
    // The error code keeps a missing folder from throwing; the loop then has no entries and the
    // result is empty.
    for (const auto& entry : fs::directory_iterator(cloudDir_, ec)) {
        const std::string file = entry.path().filename().string();
        if (!file.starts_with(prefix) || !file.ends_with(".data")) continue;
        // Cuts out what lies between the prefix and the five characters of ".data": "slot.12.data"
        // gives 12 - 5 - 5 = 2 characters, "12". For "slot.data" the length wraps to a huge value,
        // substr clamps it, and the resulting "data" fails the digit test.
        const std::string_view digits =
            std::string_view(file).substr(prefix.size(), file.size() - prefix.size() - 5);
        int64_t revision = 0;
        // Eighteen digits always fit in int64_t, so the sum below cannot overflow. The digit test
        // also skips files of longer names, such as "slot.b.3.data" when looking for "slot".
        if (digits.empty() || digits.size() > 18 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        for (const char c : digits) revision = revision * 10 + (c - '0');
        // Revision 0 is reserved for saves never written, so such a file is not a candidate.
        if (revision == 0 || (found && found->revision >= revision)) continue;
        const auto written = fs::last_write_time(entry.path(), ec);
        if (ec) continue;
        // Starts from fresh metadata, so the played time of a salvaged save is 0.
        found.emplace();
        found->filename = name;
        found->revision = revision;
        // The file clock may count from another epoch, so the time is converted to the system
        // clock before it is stored as Unix seconds.
        found->lastModifiedTimestamp = std::chrono::duration_cast<std::chrono::seconds>(
                                           std::chrono::file_clock::to_sys(written).time_since_epoch())
                                           .count();
        found->description = base::ShortDateText(found->lastModifiedTimestamp);
        dataFile = file;
    }
    return found;
}

void SavedGames::OpenWithAutomaticConflictResolution(const std::string& name,
                                                     OpenCallback callback) {
    // Replaces an empty callback with a no-op, so the queued closure can call it on every path
    // without a check.
    if (!callback) callback = [](SavedGameRequestStatus, const Metadata*) {};
    Answer([this, name, callback = std::move(callback)] {
        if (!authenticated_) return callback(SavedGameRequestStatus::AuthenticationError, nullptr);
        if (!ValidName(name)) return callback(SavedGameRequestStatus::BadInputError, nullptr);
        if (cloudDir_.empty()) return callback(SavedGameRequestStatus::InternalError, nullptr);
        std::string dataFile;
        bool damaged = false;
        std::optional<Metadata> meta = ReadMeta(name, dataFile, damaged);
        if (damaged && meta)
            base::Log::Error("SavedGames: " + MetaPath(name) + " is damaged; the saved game opens from " +
                             DataFileName(name, meta->revision) + ", written " + meta->description);
        else if (damaged)
            base::Log::Error("SavedGames: " + MetaPath(name) +
                             " is damaged; it opens as a new saved game");
        if (!meta) {
            // Keeps revision 0, for which ReadBinaryData returns no bytes and a first commit
            // normally writes revision 1.
            meta.emplace();
            meta->filename = name;
        }
        // The pointer refers to a local of this closure, so a callback that needs the metadata
        // later must copy it.
        callback(SavedGameRequestStatus::Success, &*meta);
    });
}

void SavedGames::ReadBinaryData(const Metadata& game, ReadCallback callback) {
    if (!callback) callback = [](SavedGameRequestStatus, const std::vector<uint8_t>&) {};
    Answer([this, game, callback = std::move(callback)] {
        static const std::vector<uint8_t> none;
        if (!authenticated_) return callback(SavedGameRequestStatus::AuthenticationError, none);
        if (!ValidName(game.filename) || cloudDir_.empty())
            return callback(SavedGameRequestStatus::BadInputError, none);
        if (game.revision == 0) return callback(SavedGameRequestStatus::Success, none);
        // The opened revision, or the newer one that replaced it since.
        std::string text;
        // If revision 3 was opened and a commit of 4 has since removed "slot.3.data", this read
        // fails and the metadata leads to "slot.4.data".
        bool ok = ReadFile(fs::path(cloudDir_) / DataFileName(game.filename, game.revision), text);
        if (!ok) {
            std::string dataFile;
            bool damaged = false;
            if (ReadMeta(game.filename, dataFile, damaged))
                ok = ReadFile(fs::path(cloudDir_) / dataFile, text);
        }
        if (!ok) {
            base::Log::Error("SavedGames: the data of " + game.filename + " cannot be read");
            return callback(SavedGameRequestStatus::InternalError, none);
        }
        callback(SavedGameRequestStatus::Success, std::vector<uint8_t>(text.begin(), text.end()));
    });
}

void SavedGames::CommitUpdate(const Metadata& game, const MetadataUpdate& update,
                              std::vector<uint8_t> bytes, OpenCallback callback) {
    if (!callback) callback = [](SavedGameRequestStatus, const Metadata*) {};
    Answer([this, game, update, bytes = std::move(bytes), callback = std::move(callback)] {
        if (!authenticated_) return callback(SavedGameRequestStatus::AuthenticationError, nullptr);
        if (!ValidName(game.filename) || cloudDir_.empty())
            return callback(SavedGameRequestStatus::BadInputError, nullptr);
        std::string oldData;
        bool damaged = false;
        const std::optional<Metadata> current = ReadMeta(game.filename, oldData, damaged);
        // Starts from what is stored now rather than from the caller's handle, so fields the
        // update leaves unset keep their latest values.
        Metadata next = current ? *current : game;
        next.filename = game.filename;
        // Goes past both the stored revision and the handle's: stored 5 and handle 3 give 6. Two
        // commits queued from one handle at revision 3 therefore write 4 and then 5.
        next.revision = std::max(current ? current->revision : 0, game.revision) + 1;
        if (update.description) next.description = *update.description;
        if (update.playedTimeMs) next.totalTimePlayedMs = *update.playedTimeMs;
        next.lastModifiedTimestamp = static_cast<int64_t>(base::Clock::Now());
        const std::string dataFile = DataFileName(game.filename, next.revision);

        std::error_code ec;
        fs::create_directories(cloudDir_, ec);
        std::string error;
        const fs::path dataPath = fs::path(cloudDir_) / dataFile;
        const nlohmann::json meta = {{"description", next.description},
                                     {"playedTimeMs", next.totalTimePlayedMs},
                                     {"modified", next.lastModifiedTimestamp},
                                     {"revision", next.revision},
                                     {"data", dataFile}};
        const std::string metaText = meta.dump() + "\n";
        const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // The short circuit means metadata is written only after its data file succeeded, so it
        // does not name a file that was never written.
        if (!base::AtomicFile::Write(dataPath.string(), raw, error) ||
            !base::AtomicFile::Write(MetaPath(game.filename), metaText, error)) {
            base::Log::Error("SavedGames: cannot write " + game.filename + " to " + cloudDir_ +
                             ": " + error);
            // Takes back the data file of the failed commit; left behind, Salvage could later pick
            // it as the newest save.
            fs::remove(dataPath, ec);
            return callback(SavedGameRequestStatus::InternalError, nullptr);
        }
        // Older revisions are no longer referenced.
        const std::string prefix = game.filename + ".";
        for (const auto& entry : fs::directory_iterator(cloudDir_, ec)) {
            const std::string file = entry.path().filename().string();
            // The first dot after the prefix must be the one of ".data". For "slot", "slot.3.data"
            // has it at 6 = 11 - 5 and is removed, while "slot.b.3.data" has it at 6, not 8, and
            // stays because it belongs to "slot.b".
            if (file != dataFile && file.starts_with(prefix) && file.ends_with(".data") &&
                file.find('.', prefix.size()) == file.size() - 5)
                fs::remove(entry.path(), ec);
        }
        callback(SavedGameRequestStatus::Success, &next);
    });
}

}  // namespace engine
