#pragma once
// One run of the game inside this process: opens the data directory (store, log,
// analytics), registers the game's content and wiring, creates the start-up object, and
// drives frames. The script driver and the window loop both sit on top of it.
#include <cstdint>
#include <optional>
#include <string>

struct GameOptions {
    std::string dataDir;
    std::string cloudDir;  // empty = <dataDir>/cloud
    std::optional<double> clock;  // manual wall clock start (scripts)
    uint64_t seed = 0;
    bool seeded = false;
    bool devShortcuts = false;  // the developers' keyboard shortcuts (DevShortcuts)
};

class GameApp {
public:
    explicit GameApp(GameOptions options) : options_(std::move(options)) {}

    // Starts the game: the start-up object is created; frames then run the loading screen.
    void Boot();
    // One frame of dt seconds; with a manual clock the wall clock advances with it.
    void Frame(float dt);
    // Quits as a player would (focus lost, exit) and tears the run down.
    void Shutdown();
    bool booted() const { return booted_; }

    // The main screen is up and play has started.
    bool InMainState() const;

    const GameOptions& options() const { return options_; }
    // Turns the developers' shortcuts on or off now and for every later Boot of this run.
    void SetDevShortcuts(bool enabled);
    // The data directory the options name (the XDG one by default).
    static std::string DataDir(const GameOptions& options);

private:
    // Logs where the tables, layouts and configuration come from; an error when nothing is
    // there, so that a broken install says so in the log.
    static void ReportAssets();

    GameOptions options_;
    bool booted_ = false;
};
