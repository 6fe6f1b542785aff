// Brightmill: the desktop entry point. Plays in a window, or headless from a script, or
// runs the economy simulator.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "app/CommitLog.h"
#include "app/GameApp.h"
#include "app/CliChecks.h"
#include "app/ScriptDriver.h"
#include "app/commands/UICommands.h"
#include "app/desktop/GameView.h"
#include "app/sim/SimCommand.h"
#include "base/Clock.h"
#include "base/InstanceLock.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "engine/audio/Audio.h"
#include "engine/core/Loop.h"
#include "engine/platform/ErrorBox.h"
#include "engine/prefs/Prefs.h"
#include "engine/platform/SdlAudio.h"

namespace {
// A signal handler may portably write little more than a volatile sig_atomic_t, so OnSignal just
// sets this flag and the loop in RunHeadless does the shutting down.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

int RunScript(GameApp& app, const std::string& scriptPath, GameView* view) {
    ScriptDriver driver(app, std::cout);
    if (view) ScreenshotHook() = [view](const std::string& file) { return view->Screenshot(file); };
    if (view && !view->window().offscreen()) {
        // In a real window each frame takes in the window's own events, a player's mouse and
        // keyboard among them, and is drawn and shown.
        FullscreenHook() = [view] { return view->window().fullscreen(); };
        driver.SetFrameHooks([view] { return view->window().PumpEvents(); },
                             [view] {
                                 view->Draw();
                                 view->window().Present();
                             });
    }
    app.Boot();
    if (scriptPath == "-") return driver.Run(std::cin);
    std::ifstream in(scriptPath);
    if (!in) {
        std::cerr << "Cannot open script " << scriptPath << "\n";
        return 2;
    }
    return driver.Run(in);
}

// Without a window: real-time frames until interrupted.
int RunHeadless(GameApp& app) {
    // Installed before Boot, so an interrupt while loading lets Boot finish and then skips the
    // loop.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    app.Boot();
    using clock = std::chrono::steady_clock;
    // Read after Boot, so loading time is not charged to the first frame.
    auto last = clock::now();
    while (!gStop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        const auto now = clock::now();
        // The real elapsed time is measured because a sleep may last longer than the 16 ms asked
        // for.
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        app.Frame(dt);
    }
    app.Shutdown();
    return 0;
}

// What the command line may ask for: the clock's range, and a window from 100 pixels up
// to what a display can hold.
constexpr base::NumberArg kClockStart{0, base::Clock::kLatestUnixSeconds};
constexpr base::NumberArg kWindowSide{100, 16384, true};

bool ParseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const std::optional<double> width = kWindowSide.Parse(text.substr(0, x));
    const std::optional<double> height = kWindowSide.Parse(text.substr(x + 1));
    if (!width || !height) return false;
    w = static_cast<int>(*width);
    h = static_cast<int>(*height);
    return true;
}

// The lock that keeps a second game off this data directory, held until the process ends
// (across the script driver's restarts). Null when another game holds it: the player is
// told on standard error, and in a message box when the game would have opened a window.
std::unique_ptr<base::InstanceLock> LockDataDir(const GameOptions& options, bool windowed) {
    const std::string dir = GameApp::DataDir(options);
    base::Paths::EnsureDir(dir);
    std::string error;
    std::unique_ptr<base::InstanceLock> lock = base::InstanceLock::Acquire(dir, error);
    if (!lock) {
        std::cerr << error << "\n";
        if (windowed) engine::platform::ShowErrorBox("Brightmill", error);
    }
    return lock;
}

// The game in its window: events -> input -> one frame -> UI draw list -> render -> present.
// While the window is unfocused or minimised the game is in the background, as on a phone:
// no frames run, and the offline gain pays for that time when it comes back.
int RunWindowed(GameApp& app, const engine::platform::WindowOptions& windowOptions) {
    std::string error;
    std::unique_ptr<GameView> view = GameView::Create(windowOptions, error);
    if (!view) {
        std::cerr << error << "\n";
        return 2;
    }
    view->window().SetKeepScreenOn(true);
    app.Boot();
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    int framesShown = 0;
    while (view->window().PumpEvents()) {
        const auto now = clock::now();
        const float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
        last = now;
        if (!engine::Loop::Get().focused()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            last = clock::now();
            continue;
        }
        app.Frame(dt);
        view->Draw();
        view->window().Present();
        // The sound card opens once the loading screen shows (on some machines that takes a
        // tenth of a second, which the loading screen's minimum second then covers), a frame
        // after the first one, which is slow too: a frame's time counts for at most 0.1 s.
        // The tables still load for many frames before the music starts.
        if (++framesShown == 2) engine::Audio::SetDevice(engine::CreateSdlAudioDevice());
    }
    app.Shutdown();
    engine::Audio::Reset();
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Brightmill: run candy factories, level their floors, hire managers and earn while away."};
    cli.set_version_flag("--version", base::Paths::Version());
    GameOptions options;
    bool headless = false, render = false, fullscreen = false, realWindow = false;
    std::string script, window = "540x960";
    double clockStart = 0;
    cli.add_flag("--headless", headless, "No window and no GL; frames are driven by the script");
    cli.add_option("--script", script, "Play a script of driver commands (- = standard input); implies --headless");
    cli.add_flag("--render", render, "With --headless: render offscreen so that screenshots work");
    cli.add_flag("--real-window", realWindow,
                 "With --script: play the script in a real window, which takes a player's mouse and keyboard too");
    cli.add_option("--data-dir", options.dataDir, "Store, cloud folder and logs (default: the XDG data directory)");
    cli.add_option("--cloud-dir", options.cloudDir, "Folder of the local cloud saved games (default: <data-dir>/cloud)");
    auto* clockOpt = cli.add_option("--clock", clockStart, "Start value of the wall clock (Unix seconds)")
                         ->check(NumberCheck(kClockStart));
    auto* seedOpt = cli.add_option("--seed", options.seed, "Seed of every random draw")->check(SeedCheck());
    auto* windowOpt = cli.add_option("--window", window, "Window size WxH (default: as it was left, else 540x960)")->check(CLI::Validator(
        [](std::string& s) { return s.find('x') == std::string::npos ? std::string("expected WxH") : std::string(); },
        "WxH"));
    cli.add_flag("--fullscreen", fullscreen, "Start in fullscreen");
    cli.add_flag("--dev-shortcuts", options.devShortcuts,
                 "The developers' keyboard shortcuts (F offers the flying reward); off for players");
    std::string commitLog;
    cli.add_option("--commit-log", commitLog, "Record every store transaction in FILE (the store's torture test)")
        ->group("");
    SimOptions simOptions;
    CLI::App* sim = AddSimCommand(cli, simOptions);
    CLI11_PARSE(cli, argc, argv);
    if (sim->parsed()) return RunSimCommand(simOptions);

    if (clockOpt->count() > 0) options.clock = clockStart;
    options.seeded = seedOpt->count() > 0;
    engine::platform::WindowOptions windowOptions;
    if (!ParseSize(window, windowOptions.width, windowOptions.height)) {
        std::cerr << "--window: expected WxH, each " << kWindowSide.Expected() << ", for example 540x960\n";
        return 2;
    }
    windowOptions.fullscreen = fullscreen;
    windowOptions.sizeGiven = windowOpt->count() > 0;
    // The window's size, place and fullscreen belong to this data directory's desktop.
    windowOptions.settingsFile = base::Paths::Join(GameApp::DataDir(options), "window.json");
    const auto lock = LockDataDir(options, (script.empty() && !headless) || realWindow);
    if (!lock) return 3;
    if (!commitLog.empty()) engine::Prefs::SetCommitObserver(std::make_shared<CommitLog>(commitLog));
    if (!script.empty()) {
        if (!options.clock) options.clock = base::Clock::Now();  // scripts run on a manual clock
        GameApp app(options);
        std::unique_ptr<GameView> view;
        if (realWindow || render) {
            windowOptions.offscreen = !realWindow;
            std::string error;
            view = GameView::Create(windowOptions, error);
            if (!view) {
                std::cerr << (realWindow ? "--real-window: " : "--render: ") << error << "\n";
                return 2;
            }
        }
        return RunScript(app, script, view.get());
    }
    GameApp app(options);
    if (headless) return RunHeadless(app);
    return RunWindowed(app, windowOptions);
}
