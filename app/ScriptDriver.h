#pragma once
// The headless script driver: plays the real game from a script, one command per line
// (the command table is in docs/driver.md). A failing command prints
// "FAIL line N: COMMAND: what was found" and the run exits 1; a script that runs to its
// end prints "ok" and exits 0. Later features add their commands with Register.
#include <SDL.h>

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class GameApp;

class ScriptDriver {
public:
    using Args = std::vector<std::string>;
    // Returns an empty string on success, otherwise what was found.
    using Handler = std::function<std::string(ScriptDriver&, const Args&)>;

    ScriptDriver(GameApp& app, std::ostream& out);
    int Run(std::istream& script);

    void Register(const std::string& name, int minArgs, int maxArgs, Handler handler);

    // Helpers for command handlers.
    GameApp& app() { return app_; }
    std::ostream& out() { return out_; }
    // Each frame starts as the window's event pump starts one (a new input frame, or, in a
    // real window, the window's own events), takes in the events queued for it through the
    // one translation of SDL events, runs, and is shown when there is a window.
    void RunFrames(int n);
    // The run ends: `quit`, or the window was closed. No more frames run.
    bool quitRequested() const { return quit_; }
    // An SDL event for the next frame to take in, as a mouse or keyboard would deliver it.
    void QueueEvent(const SDL_Event& event) { events_.push_back(event); }
    // In a real window: what starts a frame (the window's event pump; false once the window
    // was closed, which ends the run) and what ends it (drawing and presenting). Headless, a
    // frame starts a new input frame and ends there.
    void SetFrameHooks(std::function<bool()> begin, std::function<void()> end);
    // Runs frames until pred holds or `seconds` of game time pass; false on timeout.
    bool RunUntil(const std::function<bool()>& pred, float seconds);
    static constexpr float kFrame = 1.0f / 60.0f;

    // Asked by until-window / expect-window; the window framework plugs in here.
    static std::function<bool(const std::string&)>& WindowOpenQuery();

private:
    // Runs one tokenized command line (name first); empty on success.
    std::string RunCommand(Args args);
    struct Command {
        int minArgs;
        int maxArgs;
        Handler handler;
    };
    void RegisterCoreCommands();
    GameApp& app_;
    std::ostream& out_;
    std::map<std::string, Command> commands_;
    std::vector<SDL_Event> events_;
    std::function<bool()> beginFrame_;
    std::function<void()> endFrame_;
    bool quit_ = false;
};
