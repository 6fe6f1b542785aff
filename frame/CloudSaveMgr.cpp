/*
 * Keeps saved values as text in a vector, with a map from key to position, so the document follows
 * registration order while lookups stay direct. GetDataJson builds a document from that registry;
 * LoadData goes the other way, handing each known entry to SetValue, which updates the text and
 * the preferences store. A key must be registered before a document is loaded, or its entry is
 * skipped. Separately, Update and SaveToCloud share a cooldown, and CheckData leaves a callback
 * for SavedGameOpened to run.
 */
#include "frame/CloudSaveMgr.h"

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "frame/SaveText.h"

void SaveDataInfo::SetValue(const std::string& text, bool saveLocal) {
    value = text;
    if (!saveLocal) return;
    engine::Prefs& store = engine::Prefs::Get();
    switch (type) {
        case SaveDataType::S_Int:
            if (auto v = SaveText::ParseInt(text)) store.SetInt(key, *v);
            break;
        case SaveDataType::S_Float:
            if (auto v = SaveText::ParseFloat(text)) store.SetFloat(key, *v);
            break;
        case SaveDataType::S_Bool:
            // Bools live in the store as int 1 or 0, the form LocalSave::GetBool reads.
            if (auto v = SaveText::ParseBool(text)) store.SetInt(key, *v ? 1 : 0);
            break;
        case SaveDataType::S_String: store.SetString(key, text); break;
    }
}

void CloudSaveMgr::AddSaveData(SaveDataType type, const std::string& key, const std::string& valueText) {
    if (index_.count(key)) return;
    // The size before the push is the index the new entry will get. Entries are never removed or
    // reordered, so stored positions stay valid.
    index_.emplace(key, entries_.size());
    entries_.push_back(SaveDataInfo{type, key, valueText});
}

void CloudSaveMgr::SaveData(const std::string& key, const std::string& valueText) {
    auto it = index_.find(key);
    if (it != index_.end()) entries_[it->second].value = valueText;
}

// The pointer leads into entries_, so a later AddSaveData that makes the vector grow invalidates
// it.
const SaveDataInfo* CloudSaveMgr::Find(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

std::string CloudSaveMgr::GetDataJson() const {
    // Written by hand: the document is flat and its order is the registration order.
    std::string out;
    out.reserve(entries_.size() * 32 + 2);
    out.push_back('{');
    bool first = true;
    for (const SaveDataInfo& e : entries_) {
        if (!first) out.push_back(',');
        first = false;
        // dump() adds the quotes and escapes the text, so a quote or backslash in a key or value
        // cannot break the document.
        out += nlohmann::json(e.key).dump();
        out.push_back(':');
        out += nlohmann::json(e.value).dump();
    }
    out.push_back('}');
    return out;
}

void CloudSaveMgr::LoadData(const std::string& json) {
    if (json.size() > kMaxDocumentBytes) {
        base::Log::Error("Cloud document refused: " + std::to_string(json.size()) + " bytes is larger than any save");
        return;
    }
    // The last argument turns parse exceptions off; malformed text gives a discarded value
    // instead, which the next test catches.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        base::Log::Error("Cloud document is not a JSON object; nothing restored");
        return;
    }
    // One transaction for the whole document: fast, and all or nothing if the game dies
    // half-way through.
    struct Batch {
        // Tying the batch to a scope ends it on the way out of the function, also when an entry
        // throws.
        Batch() { engine::Prefs::Get().BeginBatch(); }
        ~Batch() { engine::Prefs::Get().EndBatch(); }
    } batch;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        auto found = index_.find(it.key());
        if (found == index_.end()) continue;
        // A bare number or bool is taken as its JSON text, so 5 and "5" restore alike.
        const std::string text = it->is_string() ? it->get<std::string>() : it->dump();
        entries_[found->second].SetValue(text, true);
    }
}

void CloudSaveMgr::Update() {
    if (canSave) return;
    curCoolTime += engine::Time::deltaTime();
    if (curCoolTime >= maxCoolTime) {
        canSave = true;
        curCoolTime = 0;
    }
}

void CloudSaveMgr::SaveToCloud(bool force, std::function<void()> action) {
    // force overrides the cooldown alone; a playing ad still blocks the upload.
    if ((!canSave && !force) || (watchingAd && watchingAd())) return;
    // The cooldown starts with the attempt, not with its success, and forced uploads restart it
    // too.
    canSave = false;
    curCoolTime = 0;
    if (upload) upload(std::move(action));
}

bool CloudSaveMgr::HasAuth() const {
    return authenticated && authenticated();
}

std::string CloudSaveMgr::GetDataDate() const {
    base::Log::Info("【cloud】gamedata:" +
                    (gameData ? gameData->description : std::string("Null")));
    return gameData ? gameData->description : std::string();
}

void CloudSaveMgr::CheckData(std::function<void()> _action) {
    checkCallback = std::move(_action);
    if (checkGameData)
        checkGameData(
            [this](engine::SavedGames::SavedGameRequestStatus status,
                   const engine::SavedGames::Metadata* game) { SavedGameOpened(status, game); });
}

void CloudSaveMgr::SavedGameOpened(engine::SavedGames::SavedGameRequestStatus,
                                   const engine::SavedGames::Metadata* game) {
    if (game)
        gameData = *game;
    else
        gameData.reset();
    // The member is emptied before the call, so a callback that calls CheckData again does not
    // have its new callback wiped afterwards.
    std::function<void()> callback = std::move(checkCallback);
    checkCallback = nullptr;
    if (callback) callback();
}
