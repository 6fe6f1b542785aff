// The cloud save document of a late game (every floor of every world unlocked, the managers
// hired, missions and farm under way): building it from the registry, and restoring it into
// the on-disk store.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "base/Clock.h"
#include "base/Log.h"
#include "economy/card/FloorCardMgr.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/factory/FactoryMgr.h"
#include "engine/core/EngineReset.h"
#include "engine/prefs/Prefs.h"
#include "farm/FarmMgr.h"
#include "frame/CloudSaveMgr.h"
#include "frame/LocalSave.h"
#include "progression/managers/CEOMgr.h"
#include "progression/missions/MissionMgr.h"
#include "progression/research/UpgradeMgr.h"
#include "refdata/RefCEO.h"
#include "refdata/RefFarm.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMission.h"
#include "refdata/RefProduceSpeed.h"
#include "refdata/RefWorld.h"

namespace {

constexpr int kWorlds = 5;
// Five worlds of four factories with ten floors each make 20 factories and 200 floors.
constexpr int kFactoriesPerWorld = 4;

// A late game on a store file in a fresh folder: tables, stored progress, managers started.
class LateGame {
  public:
    // The order matters: the store is opened before anything is saved, the tables and stored
    // progress are filled next, and only then do the managers start, so that Init finds a late
    // game. The two documents are built last, from the running managers.
    LateGame() {
        engine::ResetEngine();
        base::Log::SetEcho(false);
        // A fixed time keeps the wall clock from changing the data between runs.
        base::Clock::SetManual(1767225600.0);
        dir_ = std::filesystem::temp_directory_path() / "brightmill-bench-cloud";
        // Clears what an interrupted earlier run may have left, since the folder name is the same
        // each time.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Prefs::Get().Open((dir_ / "prefs.db").string());

        int factory = 1;
        for (int w = 0; w < kWorlds; ++w) {
            RefWorld world;
            world.Index = 101 + w;
            world.StartFactory = factory;
            // The end is inclusive: world 101 gets factories 1 to 4 and world 105 gets 17 to 20.
            world.EndFactory = factory + kFactoriesPerWorld - 1;
            RefWorld::cacheMap.Set(world.Index, world);
            for (int f = 0; f < kFactoriesPerWorld; ++f, ++factory)
                for (int p = 1; p <= 10; ++p) {
                    RefFloor floor;
                    // Numbers floors on across factories: factory 1 has 1 to 10, factory 3 has 21
                    // to 30.
                    floor.FloorID = 10 * (factory - 1) + p;
                    floor.Factory = factory;
                    floor.GrindRate = 1 + p;
                    floor.ProductTypeID = 1 + p % 6;
                    floor.ProductID = p;
                    RefFloor::cacheMap.Set(floor.FloorID, floor);
                    // Gives keys such as "1_Floor_1", the one the restore benchmark reads back at
                    // its end. The card keys below start with the floor number instead.
                    const std::string key =
                        std::to_string(factory) + "_Floor_" + std::to_string(floor.FloorID);
                    LocalSave::SetInt(key, 25);
                    LocalSave::SetInt(key + "_Prestige", 2);
                    LocalSave::SetInt(std::to_string(floor.FloorID) + "_FloorCardID", 3);
                    LocalSave::SetFloat(std::to_string(floor.FloorID) + "_FloorCardProfit", 0.25f);
                }
        }
        // Covers levels 1 to 25, so the level 25 stored for the floors has its row.
        for (int lv = 1; lv <= 25; ++lv) {
            RefProduceSpeed s;
            s.Lv = lv;
            s.Speed = 1.0f;
            RefProduceSpeed::cacheMap.Set(lv, s);
        }
        for (int i = 1; i <= 30; ++i) {
            RefCEO ceo;
            ceo.Index = i;
            ceo.Probability = 10;
            ceo.Cost = 10;
            RefCEO::cacheMap.Set(i, ceo);
            LocalSave::SetInt("CEOLv_" + std::to_string(i), 1 + i % 5);
        }
        // Matches the thirty levels stored in the loop above.
        LocalSave::SetInt("HireCEOCount", 30);
        for (int i = 1; i <= 60; ++i) {
            RefMission m;
            m.MissionId = i;
            m.MissionType = i % 2 ? MissionType::ReachFloorAny : MissionType::UnlockFactory;
            m.Condition = i;
            m.RewardValue = 5;
            RefMission::cacheMap.Set(i, m);
            // Missions 1 to 49 are stored with state 2, the last eleven with 0.
            LocalSave::SetInt("MissionState_" + std::to_string(i), i < 50 ? 2 : 0);
        }
        for (int i = 1; i <= 3; ++i) {
            RefFarm farm;
            farm.Index = i;
            farm.FarmID = 1;
            farm.GrindRate = 2.0f * i;
            // The index starts at 1 and the enum value at 0, so the three rows get the values 0, 1
            // and 2.
            farm.FarmType = static_cast<FarmType>(i - 1);
            farm.MaxLv = 50;
            RefFarm::cacheMap.Set(i, farm);
            LocalSave::SetInt("1_FarmAnimal_" + std::to_string(i) + "_Lv", 20);
        }
        // Thirty digits do not fit a 64-bit integer, so the balance is stored as text.
        LocalSave::SetString("Gold", "123456789012345678901234567890");
        LocalSave::SetString("Diamond", "4321");
        LocalSave::SetInt("CurWorldID", 100 + kWorlds);
        // The loops leave factory one past the last, at 21, so this stores 20, which belongs to
        // world 105 stored above.
        LocalSave::SetInt("CurFactoryID", factory - 1);

        CurrencyMgr::Instance().Init();
        CEOMgr::Instance().Init();
        UpgradeMgr::Instance().Init();
        FloorCardMgr::Instance().Init();
        FactoryMgr::Instance().Init();
        FarmMgr::Instance().Init();
        MissionMgr::Instance().Init();
        document = CloudSaveMgr::Instance().GetDataJson();
        // The same keys with other values, as another device would have them: each still
        // one a game can hold, so that the restore writes every key.
        nlohmann::ordered_json other = nlohmann::ordered_json::object();
        for (const SaveDataInfo& e : CloudSaveMgr::Instance().dataDic()) {
            switch (e.type) {
                case SaveDataType::S_Int: {
                    const int v = std::stoi(e.value);
                    SaveRange::Verdict verdict = SaveRange::Verdict::Kept;
                    // Tries one step up and, if the range does not keep that value, takes one step
                    // down instead: a level of 25 becomes 26, or 24 where 26 is refused. Without a
                    // range the verdict stays Kept and the step up stands.
                    if (e.range) e.range->Apply(v + 1, e.fallback, verdict);
                    other[e.key] = std::to_string(verdict == SaveRange::Verdict::Kept ? v + 1 : v - 1);
                    break;
                }
                case SaveDataType::S_Float:
                    other[e.key] = e.value + "5";
                    // Another digit keeps the text a number but changes its value, as 0.25 becomes
                    // 0.255.
                    break;
                case SaveDataType::S_Bool:
                    other[e.key] = e.value == "True" ? "False" : "True";
                    break;
                case SaveDataType::S_String:
                    other[e.key] = e.value + "1";
                    // The extra digit leaves a numeric string such as the gold balance numeric.
                    break;
            }
        }
        otherDocument = other.dump();
    }
    ~LateGame() {
        // The reset comes first, so the store's folder still exists while the engine lets go of
        // its state.
        engine::ResetEngine();
        std::filesystem::remove_all(dir_);
    }
    // Both documents hold the same keys and are made once during setup, so the restore loop spends
    // no time building them.
    std::string document;
    std::string otherDocument;

  private:
    std::filesystem::path dir_;
};

void BM_CloudDocumentBuild(benchmark::State& state) {
    // Built outside the timed loop, so filling the tables and the store does not count. It must
    // outlive the loop, as its destructor resets the engine and deletes the folder.
    LateGame game;
    const CloudSaveMgr& cloud = CloudSaveMgr::Instance();
    for (auto _ : state) {
        std::string doc = cloud.GetDataJson();
        benchmark::DoNotOptimize(doc.data());
    }
    state.counters["keys"] = static_cast<double>(cloud.dataDic().size());
    // Size of the document made during setup, not of the last one timed.
    state.counters["bytes"] = static_cast<double>(game.document.size());
}
BENCHMARK(BM_CloudDocumentBuild)->Unit(benchmark::kMicrosecond);

void BM_CloudDocumentRestore(benchmark::State& state) {
    LateGame game;
    CloudSaveMgr& cloud = CloudSaveMgr::Instance();
    // Alternate two documents so that every restore changes every key.
    bool flip = false;
    for (auto _ : state) {
        // flip starts false, so the other document goes first; the store already holds the values
        // of game.document, and restoring that one first would change nothing.
        cloud.LoadData(flip ? game.document : game.otherDocument);
        flip = !flip;
    }
    const int level = engine::Prefs::Get().GetInt("1_Floor_1");
    // Floor 1 is at 25 in one document and at 24 in the other, so either is right depending on
    // which restore ran last. Any other value fails the benchmark rather than reporting the time
    // of a restore that wrote nothing.
    if (level != 24 && level != 25) state.SkipWithError("the restore did not reach the store");
    // Skipped keys would make the restore look faster than it is. This sees only the last restore.
    if (cloud.lastRestore.skipped > 0) state.SkipWithError("the restore skipped keys");
    state.counters["keys"] = static_cast<double>(cloud.dataDic().size());
    state.counters["restored"] = static_cast<double>(cloud.lastRestore.restored);
}
BENCHMARK(BM_CloudDocumentRestore)->Unit(benchmark::kMicrosecond);

}  // namespace
