// Start-up of the whole program, as a player starts it: from launching the executable on
// a fresh data directory to the log line of the loading screen handing over to the main
// screen ("LoadingComplete"), headless (a script runs frames as fast as they go) and in a
// 540x960 window (SDL's offscreen driver, real-time frames, rendered; the loading screen
// stays at least a second). The first start fills an empty cache folder (the music made,
// the sprites painted, Mesa's shaders compiled) and is reported as cold_ms; the timed
// starts find it filled.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

std::string Executable() {
    const char* env = std::getenv("BRIGHTMILL_EXE");
    return env && *env ? env : BRIGHTMILL_EXE;
}

// A folder of its own under the system's temporary folder, removed at the end.
struct TempDir {
    fs::path path;
    explicit TempDir(const std::string& what)
        : path(fs::temp_directory_path() /
               ("brightmill-startup-" + what + "-" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// Launches the game with `args` and a fresh data directory, reads what it logs until the
// main screen opens, and stops it. The milliseconds that took; -1 when it never got there.
double TimeOneStart(std::vector<std::string> args, const fs::path& data) {
    fs::remove_all(data);
    args.insert(args.begin(), Executable());
    args.push_back("--data-dir");
    args.push_back(data.string());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out[1], 1);
    posix_spawn_file_actions_adddup2(&files, out[1], 2);
    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    close(out[1]);
    double ms = -1;
    if (spawned == 0) {
        std::string seen;
        char buf[4096];
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
            seen.append(buf, static_cast<size_t>(n));
            if (seen.find("LoadingComplete") != std::string::npos) {
                ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                break;
            }
            // Keep only the tail, where a line may be cut in two.
            if (seen.size() > 8192) seen.erase(0, seen.size() - 64);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(out[0]);
    return ms;
}

void Starts(benchmark::State& state, const std::vector<std::string>& args) {
    TempDir cache("cache"), data("data");
    setenv("XDG_CACHE_HOME", cache.path.c_str(), 1);
    const double cold = TimeOneStart(args, data.path);
    std::vector<double> warm;
    for (auto _ : state) {
        const double ms = TimeOneStart(args, data.path);
        if (ms < 0) {
            state.SkipWithError(("the main screen did not open: " + Executable()).c_str());
            break;
        }
        warm.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    unsetenv("XDG_CACHE_HOME");
    state.counters["median_ms"] = Median(warm);
    state.counters["cold_ms"] = cold;
}

void BM_StartupHeadlessToMainScreen(benchmark::State& state) {
    TempDir script("script");
    const fs::path file = script.path / "main.bms";
    std::ofstream(file) << "until-window MainWindow\nwait 60\n";
    Starts(state, {"--headless", "--clock", "1767225600", "--script", file.string()});
}
BENCHMARK(BM_StartupHeadlessToMainScreen)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(11);

void BM_StartupWindowedToInteractive540x960(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Starts(state, {"--window", "540x960"});
    unsetenv("SDL_VIDEODRIVER");
}
BENCHMARK(BM_StartupWindowedToInteractive540x960)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace
