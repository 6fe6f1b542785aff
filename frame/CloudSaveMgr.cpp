/*
 * Keeps the registered save entries, turns them into one JSON document and writes a downloaded
 * document back to the local store. entries_ holds the order and index_ maps a key to its position
 * there, which stays valid because entries are only appended. A key has to be registered before
 * SaveData or LoadData can touch it. Uploads and metadata checks go out through the plugged-in
 * functions, with a cooldown in between.
 */
#include "frame/CloudSaveMgr.h"

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "frame/LocalSave.h"
#include "frame/SaveText.h"

namespace {
// The number a restored text holds for a numeric entry, parsed by the entry's kind.
std::optional<double> ParseNumber(SaveDataType type, const std::string& text) {
    switch (type) {
        case SaveDataType::S_Int:
            if (auto v = SaveText::ParseInt(text)) return *v;
            return std::nullopt;
        case SaveDataType::S_Float:
            if (auto v = SaveText::ParseFloat(text)) return *v;
            return std::nullopt;
        // A string entry gets here only when it has a range, that is, when its text stands for a
        // number.
        case SaveDataType::S_String: return SaveText::ParseDouble(text);
        case SaveDataType::S_Bool: return std::nullopt;
    }
    return std::nullopt;
}

// Returns false so that SetValue can log and refuse in one statement.
bool Skip(const std::string& key, const std::string& text, const char* why) {
    base::Log::Warning("Cloud save: " + key + " = \"" + text + "\" skipped: " + why);
    return false;
}
}  // namespace

// Without saveLocal only the text in memory changes, unchecked. With it, the checks come before
// any write, so a refused text leaves both value and store as they were.
bool SaveDataInfo::SetValue(const std::string& text, bool saveLocal) {
    if (!saveLocal) {
        value = text;
        return true;
    }
    engine::Prefs& store = engine::Prefs::Get();
    if (type == SaveDataType::S_Bool) {
        const std::optional<bool> v = SaveText::ParseBool(text);
        if (!v) return Skip(key, text, "not a bool");
        value = LocalSave::BoolText(*v);
        store.SetInt(key, *v ? 1 : 0);
        return true;
    }
    if (type == SaveDataType::S_String && !range) {
        value = text;
        store.SetString(key, text);
        return true;
    }
    const std::optional<double> v = ParseNumber(type, text);
    if (!v) return Skip(key, text, "not a number of its kind");
    SaveRange::Verdict verdict = SaveRange::Verdict::Kept;
    // Only the verdict counts here: a number the range would not keep is refused, not replaced by
    // the adjusted one.
    if (range) range->Apply(*v, fallback, verdict);
    if (verdict != SaveRange::Verdict::Kept) return Skip(key, text, "no game holds it");
    switch (type) {
        case SaveDataType::S_Int:
            // The text is rebuilt from the parsed number, so value and store agree however the
            // document spelled it.
            value = LocalSave::IntText(static_cast<int>(*v));
            store.SetInt(key, static_cast<int>(*v));
            break;
        case SaveDataType::S_Float:
            value = LocalSave::FloatText(static_cast<float>(*v));
            store.SetFloat(key, static_cast<float>(*v));
            break;
        default:
            // A ranged string keeps its own text, since rebuilding it from the double could change
            // its digits.
            value = text;
            store.SetString(key, text);
            break;
    }
    return true;
}

void CloudSaveMgr::AddSaveData(SaveDataType type, const std::string& key,
                               const std::string& valueText,
                               const std::optional<SaveRange>& range, double fallback) {
    if (index_.count(key)) return;
    // The size before the append is the position the new entry is about to take.
    index_.emplace(key, entries_.size());
    entries_.push_back(SaveDataInfo{type, key, valueText, range, fallback});
}

void CloudSaveMgr::SaveData(const std::string& key, const std::string& valueText) {
    auto it = index_.find(key);
    if (it != index_.end()) entries_[it->second].value = valueText;
}

// The pointer leads into entries_, so a later AddSaveData may invalidate it; use it at once.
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
        // dump adds the quotes and escapes. Numbers are written as strings too: key gold with text
        // 250 becomes "gold":"250".
        out += nlohmann::json(e.key).dump();
        out.push_back(':');
        out += nlohmann::json(e.value).dump();
    }
    out.push_back('}');
    return out;
}

CloudSaveMgr::RestoreResult CloudSaveMgr::LoadData(const std::string& json) {
    // Cleared first, so that a refused document reports zero counts, not those of the one before.
    lastRestore = RestoreResult{};
    if (json.size() > kMaxDocumentBytes) {
        base::Log::Error("Cloud document refused: " + std::to_string(json.size()) + " bytes is larger than any save");
        return lastRestore;
    }
    // The false makes a syntax error come back as a discarded value instead of an exception.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        base::Log::Error("Cloud document is not a JSON object; nothing restored");
        return lastRestore;
    }
    {
        // One transaction for the whole document: fast, and all or nothing if the game dies
        // half-way through.
        struct Batch {
            Batch() { engine::Prefs::Get().BeginBatch(); }
            // Ending the batch in a destructor closes the transaction on each way out of the
            // block, an exception included.
            ~Batch() { engine::Prefs::Get().EndBatch(); }
        } batch;
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            auto found = index_.find(it.key());
            // Unknown keys count as neither restored nor skipped.
            if (found == index_.end()) continue;
            // dump would put quotes around a string, so strings are read directly; a bare 12 or
            // true becomes the text "12" or "true".
            const std::string text = it->is_string() ? it->get<std::string>() : it->dump();
            if (entries_[found->second].SetValue(text, true))
                ++lastRestore.restored;
            else
                ++lastRestore.skipped;
        }
    }
    const std::string counts = std::to_string(lastRestore.restored) + " values restored, " +
                               std::to_string(lastRestore.skipped) + " skipped";
    if (lastRestore.Any())
        base::Log::Info("Cloud document: " + counts);
    else
        base::Log::Error("Cloud document holds nothing this game can use: " + counts);
    return lastRestore;
}

void CloudSaveMgr::Update() {
    if (canSave) return;
    // Time counts only while uploads are held back; with the default 600 the next automatic one is
    // allowed after ten minutes.
    curCoolTime += engine::Time::deltaTime();
    if (curCoolTime >= maxCoolTime) {
        canSave = true;
        curCoolTime = 0;
    }
}

void CloudSaveMgr::SaveToCloud(bool force, std::function<void()> action) {
    // force overrides the cooldown but not a playing ad. A refused call drops action without
    // running it.
    if ((!canSave && !force) || (watchingAd && watchingAd())) return;
    // A forced upload restarts the cooldown as well.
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
    // The metadata is copied, so the pointer is not needed after this call; null clears what an
    // earlier check found.
    if (game)
        gameData = *game;
    else
        gameData.reset();
    // Moved out before it runs, so a callback that calls CheckData again does not have its new
    // callback wiped.
    std::function<void()> callback = std::move(checkCallback);
    checkCallback = nullptr;
    if (callback) callback();
}
