#pragma once
// The game's wrapper around the cloud saved-games service: uploads the cloud document to the
// one saved game, downloads it and hands it to the document registry (CloudSaveMgr).
//
//     GPG_CloudSaveSystem::Install();   // once at start-up: CloudSaveMgr uploads through it
//     GPG_CloudSaveSystem::Instance().LoadFromCloud([] { /* store holds the cloud values */ });
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/SavedGames.h"
#include "frame/Singleton.h"

class GPG_CloudSaveSystem : public Singleton<GPG_CloudSaveSystem> {
  public:
    using Status = engine::SavedGames::SavedGameRequestStatus;
    using Metadata = engine::SavedGames::Metadata;

    static constexpr const char* m_saveName = "game_save_name";

    // The pending open is for writing.
    bool m_saving = false;
    // The document being written.
    std::string saveString;
    // Runs after a successful write or read.
    std::function<void()> callback;

    // Plugs this wrapper into CloudSaveMgr (upload, saved-game check, sign-in state).
    static void Install();

    // The player is signed in.
    bool Authenticated() const;
    void SaveToCloud(std::function<void()> _action);
    void LoadFromCloud(std::function<void()> _action);
    // Opens the saved game (cache or network, conflicts resolved by the longest play time).
    void CheckGameData(engine::SavedGames::OpenCallback _callback);

    void SavedGameOpened(Status status, const Metadata* game);
    void SavedGameWritten(Status status, const Metadata* game);
    void SavedGameLoaded(Status status, const std::vector<uint8_t>& data);
    void ProcessCloudData(const std::vector<uint8_t>& data);
    void MergeWith(const std::string& text);
};
