// The foundation's hot paths: a committed store write, a store read, and one bus dispatch.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/Log.h"
#include "engine/core/EngineReset.h"
#include "engine/prefs/Prefs.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"

namespace {
// A real file store in WAL mode, as the game uses it.
struct FileStore {
    std::filesystem::path dir;
    FileStore() {
        engine::ResetEngine();
        base::Log::SetEcho(false);
        // The process id keeps the directories of benchmarks running at the same time apart.
        dir = std::filesystem::temp_directory_path() / ("brightmill-bench-" + std::to_string(getpid()));
        // Clears leftovers of an earlier process that had the same id, so the store starts empty.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Prefs::Get().Open((dir / "prefs.db").string());
    }
    ~FileStore() {
        // The reset comes before the directory that holds the store is deleted.
        engine::ResetEngine();
        std::filesystem::remove_all(dir);
    }
};

void BM_LocalSaveSetString(benchmark::State& state) {
    FileStore store;
    LocalSave::GetString("Gold", "0", true);  // a cloud-mirrored key, as the cash balance is
    long long i = 0;
    // The counter makes each write differ from the one before.
    for (auto _ : state) LocalSave::SetString("Gold", std::to_string(++i));
}
BENCHMARK(BM_LocalSaveSetString)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LocalSaveGetString(benchmark::State& state) {
    FileStore store;
    // Stored first, so the reads find a value instead of falling back to "0".
    LocalSave::SetString("Gold", "123456789");
    for (auto _ : state) benchmark::DoNotOptimize(LocalSave::GetString("Gold", "0", false));
}
BENCHMARK(BM_LocalSaveGetString)->Repetitions(5)->ReportAggregatesOnly(true);

struct Listener {
    double sum = 0;
    void OnGold(const MsgArgs& a) { sum += MsgArg<double>(a, 1); }
};

void BM_SendTwoArgsToFiveListeners(benchmark::State& state) {
    engine::ResetEngine();
    Listener ls[5];
    for (Listener& l : ls) Send::Listen<&Listener::OnGold>(SendType::GoldChange, &l);
    double v = 0;
    // Argument 1 is v after the addition, so three sends carry 1, 2 and 3 and leave each
    // listener's sum at 6.
    for (auto _ : state) Send::SendMsg(SendType::GoldChange, 1.0, v += 1.0);
    benchmark::DoNotOptimize(ls[4].sum);
    // Reset while the array still exists, since the bus was given pointers into it.
    engine::ResetEngine();
}
BENCHMARK(BM_SendTwoArgsToFiveListeners)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace
