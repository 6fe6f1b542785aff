/*
 * Moves the cloud document between CloudSaveMgr and the saved-games service in asynchronous steps.
 * Both directions open the saved game first; SavedGameOpened then branches on m_saving to commit
 * saveString or to read the stored bytes. The fields m_saving, saveString and callback carry one
 * request through these steps, so they must be set before the open.
 */
#include "save/GPG_CloudSaveSystem.h"

#include "base/DateText.h"
#include "base/EnumText.h"
#include "base/Log.h"
#include "frame/CloudSaveMgr.h"
#include "frame/TimeMgr.h"

namespace {
engine::SavedGames& Service() {
    return engine::SavedGames::Get();
}
}  // namespace

void GPG_CloudSaveSystem::Install() {
    CloudSaveMgr& cloud = CloudSaveMgr::Instance();
    // Only the upload, the check and the sign-in state are plugged in; CloudSaveWindow calls
    // LoadFromCloud directly.
    cloud.upload = [](std::function<void()> action) { Instance().SaveToCloud(std::move(action)); };
    cloud.checkGameData = [](engine::SavedGames::OpenCallback cb) {
        Instance().CheckGameData(std::move(cb));
    };
    cloud.authenticated = [] { return Instance().Authenticated(); };
}

bool GPG_CloudSaveSystem::Authenticated() const {
    return Service().IsAuthenticated();
}

void GPG_CloudSaveSystem::SaveToCloud(std::function<void()> _action) {
    if (!Authenticated()) {
        base::Log::Info("Not authenticated!");
        return;
    }
    callback = std::move(_action);
    // The document is taken now, so changes made to the game while the saved game is being opened
    // are not part of this upload.
    saveString = CloudSaveMgr::Instance().GetDataJson();
    base::Log::Info(std::string("Saving progress to the cloud... filename: ") + m_saveName);
    m_saving = true;
    CheckGameData([this](Status s, const Metadata* g) { SavedGameOpened(s, g); });
}

void GPG_CloudSaveSystem::LoadFromCloud(std::function<void()> _action) {
    if (!Authenticated()) {
        base::Log::Info("Not authenticated!");
        return;
    }
    callback = std::move(_action);
    base::Log::Info("Loading game progress from the cloud.");
    // A previous save leaves this true; without the reset, a load would commit the old saveString
    // over the cloud document.
    m_saving = false;
    CheckGameData([this](Status s, const Metadata* g) { SavedGameOpened(s, g); });
}

// Leaves the transfer fields alone, so a mere date check can use it as well as both transfers.
void GPG_CloudSaveSystem::CheckGameData(engine::SavedGames::OpenCallback _callback) {
    Service().OpenWithAutomaticConflictResolution(m_saveName, std::move(_callback));
}

void GPG_CloudSaveSystem::SavedGameOpened(Status status, const Metadata* game) {
    if (status != Status::Success || !game) {
        base::Log::Warning("Error opening game: " + base::EnumName(status));
        return;
    }
    if (m_saving) {
        engine::SavedGames::MetadataUpdate update;
        // This text comes back as the metadata's description, from which the cloud window shows
        // the upload date.
        update.description = base::ShortDateText(TimeMgr::Instance().GetTimeStamp(true));
        // Copies the characters without a terminator, so "{}" becomes two bytes; ProcessCloudData
        // turns them back the same way.
        std::vector<uint8_t> bytes(saveString.begin(), saveString.end());
        Service().CommitUpdate(*game, update, std::move(bytes),
                               [this](Status s, const Metadata* g) { SavedGameWritten(s, g); });
    } else {
        Service().ReadBinaryData(
            *game, [this](Status s, const std::vector<uint8_t>& d) { SavedGameLoaded(s, d); });
    }
}

void GPG_CloudSaveSystem::SavedGameWritten(Status status, const Metadata* game) {
    if (status != Status::Success || !game) {
        base::Log::Warning("Error saving game: " + base::EnumName(status));
        return;
    }
    base::Log::Info("Game " + game->description + " written");
    if (callback) callback();
}

void GPG_CloudSaveSystem::SavedGameLoaded(Status status, const std::vector<uint8_t>& data) {
    base::Log::Info("SaveGameLoaded, success=" + base::EnumName(status));
    if (status != Status::Success) {
        base::Log::Warning("Error reading game: " + base::EnumName(status));
        return;
    }
    // Must precede the callback, since the cloud window's LoadCallback reads lastRestore. The
    // callback also runs after an empty document, which counts as a successful read.
    ProcessCloudData(data);
    if (callback) callback();
}

void GPG_CloudSaveSystem::ProcessCloudData(const std::vector<uint8_t>& data) {
    // Cleared before the empty test, so an empty document cannot pass off an earlier load's result
    // as its own.
    CloudSaveMgr::Instance().lastRestore = {};  // nothing restored until a document says so
    if (data.empty()) {
        base::Log::Info("No data saved to the cloud yet...");
        return;
    }
    base::Log::Info("Decoding cloud data from bytes.");
    const std::string text(data.begin(), data.end());
    base::Log::Info("Merging with existing game progress.");
    MergeWith(text);
}

void GPG_CloudSaveSystem::MergeWith(const std::string& text) {
    if (text.empty()) {
        base::Log::Info("Loaded save string doesn't have any content");
        return;
    }
    CloudSaveMgr::Instance().LoadData(text);
}
