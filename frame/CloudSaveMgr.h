#pragma once
// The cloud save document's registry and its upload cooldown. The registry holds every key
// read with saveData in this run, in registration order, with its latest value text; the
// document is built from it and a downloaded document is restored through it. Talking to
// the saved-games service is the job of the service wrapper, which plugs in through
// `upload`, `checkGameData` and `authenticated` when the cloud feature starts.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/services/SavedGames.h"
#include "frame/SaveDataInfo.h"
#include "frame/Singleton.h"

class CloudSaveMgr : public Singleton<CloudSaveMgr> {
public:
    // --- registry ----------------------------------------------------------------------
    // Registers key with its current value text; a key already registered is left as is
    // (the first registration of a run fixes its kind). A number read through a range is
    // registered with it and with the owner's default, so that a restore applies the same
    // rule as the owner's read.
    void AddSaveData(SaveDataType type, const std::string& key, const std::string& valueText,
                     const std::optional<SaveRange>& range = std::nullopt, double fallback = 0.0);
    // Replaces the text of a registered key (the store is written by the caller).
    void SaveData(const std::string& key, const std::string& valueText);
    const SaveDataInfo* Find(const std::string& key) const;
    const std::vector<SaveDataInfo>& dataDic() const { return entries_; }

    // The document: a JSON object, one string property per registered key, in order.
    std::string GetDataJson() const;

    // What a restore did with the registered keys of a document.
    struct RestoreResult {
        int restored = 0;  // written to the store
        int skipped = 0;   // refused: the store keeps its value
        bool Any() const { return restored > 0; }
    };
    // Applies a downloaded document: registered keys are written to the store by kind;
    // other keys are ignored, and values that do not parse for their key's kind or that no
    // game can hold are skipped with a log line (SaveDataInfo::SetValue). A text that is not
    // a JSON object, or larger than kMaxDocumentBytes, writes nothing. The result is also
    // kept as lastRestore until the next document.
    RestoreResult LoadData(const std::string& json);
    RestoreResult lastRestore;
    static constexpr size_t kMaxDocumentBytes = 1u << 20;

    // --- automatic uploads ---------------------------------------------------------------
    bool canSave = true;
    float curCoolTime = 0.0f;
    float maxCoolTime = 600.0f;
    // Once per frame: runs the cooldown.
    void Update();
    // Starts an upload unless the cooldown runs (and force is false) or an ad is playing.
    void SaveToCloud(bool force, std::function<void()> action = nullptr);

    // --- the saved game in the cloud ------------------------------------------------------
    // The metadata the service returned when the saved game was last opened; none before
    // the first check (or after a failed one).
    std::optional<engine::SavedGames::Metadata> gameData;
    std::function<void()> checkCallback;
    // The player is signed in to the saved-games service.
    bool HasAuth() const;
    // The saved game's description (the date of the last upload), "" without metadata;
    // logs what it found.
    std::string GetDataDate() const;
    bool HasData() const { return !GetDataDate().empty(); }
    // Opens the saved game to refresh gameData, then runs _action once.
    void CheckData(std::function<void()> _action);
    void SavedGameOpened(engine::SavedGames::SavedGameRequestStatus status,
                         const engine::SavedGames::Metadata* game);

    // Plugged in by the saved-games feature.
    std::function<void(std::function<void()>)> upload;  // GPG_CloudSaveSystem::SaveToCloud
    std::function<void(engine::SavedGames::OpenCallback)> checkGameData;  // ...::CheckGameData
    std::function<bool()> authenticated;  // GPG_CloudSaveSystem::Authenticated
    std::function<bool()> watchingAd;     // KelAdManager::inWatchAD

private:
    std::vector<SaveDataInfo> entries_;
    std::unordered_map<std::string, size_t> index_;
};
