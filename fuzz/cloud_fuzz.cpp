// Restoring a downloaded cloud document of any text into a game whose registry holds keys
// of every kind: nothing but registered keys is written, and each keeps its kind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/core/EngineReset.h"
#include "engine/prefs/Prefs.h"
#include "frame/CloudSaveMgr.h"

namespace {

struct Key {
    SaveDataType type;
    const char* key;
    const char* value;
    engine::Prefs::Kind kind;
};
// Keys as a game registers them: levels, balances as texts, a float, a flag.
constexpr Key kKeys[] = {
    {SaveDataType::S_Int, "1_Floor_1", "3", engine::Prefs::Kind::Int},
    {SaveDataType::S_Int, "CurWorldID", "101", engine::Prefs::Kind::Int},
    {SaveDataType::S_String, "Gold", "1250", engine::Prefs::Kind::String},
    {SaveDataType::S_String, "Diamond", "40", engine::Prefs::Kind::String},
    {SaveDataType::S_Float, "11_FloorCardProfit", "0.25", engine::Prefs::Kind::Float},
    {SaveDataType::S_Bool, "SoundOn", "True", engine::Prefs::Kind::Int},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    engine::ResetEngine();
    engine::Prefs& store = engine::Prefs::Get();
    store.OpenInMemory();
    CloudSaveMgr& cloud = CloudSaveMgr::Instance();
    for (const Key& k : kKeys) cloud.AddSaveData(k.type, k.key, k.value);
    cloud.LoadData(std::string(reinterpret_cast<const char*>(data), size));
    size_t stored = 0;
    store.ForEachSorted([&](const std::string&, engine::Prefs::Kind, const std::string&) { ++stored; });
    size_t registered = 0;
    for (const Key& k : kKeys) {
        const engine::Prefs::Kind kind = store.KindOf(k.key);
        fuzz::Require(kind == engine::Prefs::Kind::None || kind == k.kind, "a key keeps its kind");
        registered += kind != engine::Prefs::Kind::None ? 1 : 0;
    }
    fuzz::Require(stored == registered, "only registered keys are written");
    base::Log::Clear();
    return 0;
}
