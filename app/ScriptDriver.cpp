/*
 * Runs a text script against the game, one command per line, and stops at the first one that
 * fails. Run parses a line and hands it to RunCommand, which looks the name up in commands_,
 * checks the argument count and calls the handler. A handler returns an empty string for success
 * or the reason for its refusal. Commands that need time to pass go through RunFrames or RunUntil,
 * which step the app; quit_ ends those loops and the script. Commands such as try, not and until
 * call RunCommand again with the rest of their arguments, so they can be nested.
 */
#include "app/ScriptDriver.h"

#include <cmath>
#include <iostream>
#include <optional>

#include "app/GameApp.h"
#include "app/ScriptLine.h"
#include "app/commands/Commands.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/NumberArg.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlInput.h"
#include "engine/prefs/Prefs.h"
#include "frame/LocalSave.h"

namespace {
// What the driver accepts from a script: a week of frames or seconds at most (a longer
// stretch is a clock move), and the clock's own range.
constexpr base::NumberArg kFrameCount{0, 36'288'000, true};
// A week is 7 x 86,400 = 604,800 seconds; the frame limit above is the same week at 60 frames a
// second.
constexpr base::NumberArg kSeconds{0, 604'800};
constexpr base::NumberArg kWindowSeconds{0, 3'600};
constexpr base::NumberArg kClockTime{0, base::Clock::kLatestUnixSeconds};
// The range starts at 0 because the clock command takes the sign off before it parses the
// distance.
constexpr base::NumberArg kClockMove{0, base::Clock::kLatestUnixSeconds};

// A refusal that no frame can change: the script itself is wrong.
bool IsMisuse(const std::string& result) {
    // These texts must stay equal to the ones RunCommand returns, or try, not and until would
    // treat a misspelled command as an ordinary refusal.
    return result == "unknown command" || result == "wrong number of arguments";
}

std::string KindName(engine::Prefs::Kind k) {
    switch (k) {
        case engine::Prefs::Kind::Int: return "int";
        case engine::Prefs::Kind::Float: return "float";
        case engine::Prefs::Kind::String: return "string";
        default: return "none";
    }
}

// A missing key gives an empty text, just as a stored empty string does, so expect-store asks
// HasKey first.
std::string StoredText(const std::string& key) {
    engine::Prefs& p = engine::Prefs::Get();
    switch (p.KindOf(key)) {
        case engine::Prefs::Kind::Int: return std::to_string(p.GetInt(key));
        case engine::Prefs::Kind::Float: return LocalSave::FloatText(p.GetFloat(key));
        case engine::Prefs::Kind::String: return p.GetString(key);
        default: return {};
    }
}
}  // namespace

// One query shared by all drivers, empty until somebody assigns it through the returned reference.
// While it is empty, the window commands answer "no window framework".
std::function<bool(const std::string&)>& ScriptDriver::WindowOpenQuery() {
    static std::function<bool(const std::string&)> query;
    return query;
}

ScriptDriver::ScriptDriver(GameApp& app, std::ostream& out) : app_(app), out_(out) {
    RegisterCoreCommands();
    RegisterGameCommands(*this);
}

void ScriptDriver::Register(const std::string& name, int minArgs, int maxArgs, Handler handler) {
    // Registering a name again replaces the earlier command. As the constructor registers the core
    // commands first, a game command of the same name would win. A negative maxArgs means no upper
    // limit.
    commands_[name] = Command{minArgs, maxArgs, std::move(handler)};
}

void ScriptDriver::SetFrameHooks(std::function<bool()> begin, std::function<void()> end) {
    beginFrame_ = std::move(begin);
    endFrame_ = std::move(end);
}

void ScriptDriver::RunFrames(int n) {
    for (int i = 0; i < n && !quit_; ++i) {
        // A begin hook takes the place of Input::BeginFrame here; when it returns false, no
        // further frame is run.
        if (!beginFrame_)
            engine::Input::BeginFrame();
        else if (!beginFrame_()) {
            quit_ = true;  // the window was closed: the run ends as a player's quit
            break;
        }
        // Queued events are fed after the input frame has begun and before the app's frame, so
        // this frame sees them. Clearing the queue delivers each event once.
        for (const SDL_Event& e : events_) engine::platform::SdlInput::Feed(e);
        events_.clear();
        app_.Frame(kFrame);
        if (endFrame_) endFrame_();
    }
}

bool ScriptDriver::RunUntil(const std::function<bool()>& pred, float seconds) {
    // A part of a frame counts as a whole one, so the wait is not shorter than asked.
    const int maxFrames = static_cast<int>(std::ceil(seconds / kFrame));
    // The condition is tested before the first frame and again after the last: a limit of 3 frames
    // allows 4 tests, and 0 seconds means one test with no frame run. A quit ends the wait with
    // false.
    for (int i = 0; i <= maxFrames && !quit_; ++i) {
        if (pred()) return true;
        if (i < maxFrames) RunFrames(1);
    }
    return false;
}

int ScriptDriver::Run(std::istream& script) {
    std::string text;
    int lineNo = 0;
    while (std::getline(script, text)) {
        ++lineNo;
        const ScriptLine line = ScriptLine::Parse(text);
        if (line.kind == ScriptLine::Kind::Nothing) continue;
        // A line that could not be parsed brings its own error and fails the same way as a refused
        // command.
        std::string result = line.error;
        if (line.kind == ScriptLine::Kind::Command) {
            Args args{line.name};
            args.insert(args.end(), line.args.begin(), line.args.end());
            result = RunCommand(std::move(args));
        }
        if (!result.empty()) {
            if (quit_) result += " (the window was closed)";
            out_ << "FAIL line " << lineNo << ": " << line.text << ": " << result << std::endl;
            app_.Shutdown();
            return 1;
        }
        // A quit is a success: the remaining lines are not read and the run still ends with "ok"
        // and 0.
        if (quit_) break;
    }
    // Shutdown runs before "ok" is printed, so a reader who sees "ok" knows the game has already
    // been taken down.
    app_.Shutdown();
    out_ << "ok" << std::endl;
    return 0;
}

std::string ScriptDriver::RunCommand(Args args) {
    // The name is copied before the erase, which shifts the remaining arguments down so that
    // handlers find their first one at index 0.
    const std::string name = args.front();
    args.erase(args.begin());
    auto it = commands_.find(name);
    if (it == commands_.end()) return "unknown command";
    if (static_cast<int>(args.size()) < it->second.minArgs ||
        (it->second.maxArgs >= 0 && static_cast<int>(args.size()) > it->second.maxArgs))
        return "wrong number of arguments";
    return it->second.handler(*this, args);
}

void ScriptDriver::RegisterCoreCommands() {
    // A command whose failure does not end the script (random play, whatever the state).
    Register("try", 1, -1, [](ScriptDriver& d, const Args& a) -> std::string {
        // The arguments of try already start with the inner command's name, which is the form
        // RunCommand expects.
        const std::string result = d.RunCommand(a);
        return IsMisuse(result) ? result : std::string();
    });
    // A command run on every frame until it holds (a state that comes from outside: a real
    // mouse, the window manager), failing with its last refusal after S seconds.
    Register("until", 2, -1, [](ScriptDriver& d, const Args& a) -> std::string {
        const std::optional<double> s = kWindowSeconds.Parse(a[0]);
        if (!s) return "not a number of seconds: " + kWindowSeconds.Refusal(a[0]);
        const Args command(a.begin() + 1, a.end());
        std::string last;
        const bool held = d.RunUntil(
            [&] {
                // The command runs afresh on every test, so last ends up holding the newest
                // refusal. Frames that the command runs itself do not count against the limit.
                last = d.RunCommand(command);
                // Misuse also ends the wait, since more frames cannot mend it. RunUntil then
                // returns true, which is why last is checked for misuse before held is used.
                return last.empty() || IsMisuse(last);
            },
            static_cast<float>(*s));
        if (IsMisuse(last)) return last;
        return held ? std::string() : "not within " + a[0] + " s: " + last;
    });
    // A check that must fail.
    Register("not", 1, -1, [](ScriptDriver& d, const Args& a) -> std::string {
        const std::string result = d.RunCommand(a);
        // Misuse stays a failure here; otherwise a misspelled command would pass as a check that
        // rightly failed.
        if (IsMisuse(result)) return result;
        return result.empty() ? "it holds" : std::string();
    });
    // A line of its own on standard output, for whoever reads the run as it goes.
    Register("echo", 0, -1, [](ScriptDriver& d, const Args& a) -> std::string {
        for (size_t i = 0; i < a.size(); ++i) d.out() << (i ? " " : "") << a[i];
        d.out() << std::endl;
        return {};
    });
    Register("frames", 1, 1, [](ScriptDriver& d, const Args& a) -> std::string {
        const std::optional<double> n = kFrameCount.Parse(a[0]);
        if (!n) return "not a frame count: " + kFrameCount.Refusal(a[0]);
        // The upper limit of kFrameCount keeps this cast within the range of int.
        d.RunFrames(static_cast<int>(*n));
        return {};
    });
    Register("wait", 1, 1, [](ScriptDriver& d, const Args& a) -> std::string {
        const std::optional<double> s = kSeconds.Parse(a[0]);
        if (!s) return "not a number of seconds: " + kSeconds.Refusal(a[0]);
        // The small margin absorbs rounding in the summed frame times: a total of 0.9999999 counts
        // as 1 second instead of costing another frame.
        const double until = engine::Time::time() + *s - 1e-6;
        while (engine::Time::time() < until && !d.quitRequested()) d.RunFrames(1);
        return {};
    });
    Register("clock", 1, 2, [](ScriptDriver&, const Args& a) -> std::string {
        // Two forms are taken: "clock = 1000" sets the time with two arguments, while "clock +60"
        // or "clock -60" moves it with one.
        if (a.size() == 2 && a[0] == "=") {
            const std::optional<double> t = kClockTime.Parse(a[1]);
            if (!t) return "not a Unix time: " + kClockTime.Refusal(a[1]);
            base::Clock::SetManual(*t);
            return {};
        }
        if (a.size() == 1 && !a[0].empty() && (a[0][0] == '+' || a[0][0] == '-')) {
            const std::optional<double> s = kClockMove.Parse(a[0].substr(1));
            if (!s) return "not a number of seconds: " + kClockMove.Refusal(a[0].substr(1));
            const double to = base::Clock::Now() + (a[0][0] == '+' ? *s : -*s);
            // The sum is checked as well as the distance: at time 100, "-200" is a valid distance
            // but would lead to -100. The negated test also refuses a NaN.
            if (!(to >= kClockTime.min && to <= kClockTime.max))
                return "the clock would leave its range: " + kClockTime.Expected();
            base::Clock::SetManual(to);
            return {};
        }
        return "expected +S, -S or = UNIX";
    });
    Register("focus", 1, 1, [](ScriptDriver&, const Args& a) -> std::string {
        if (a[0] == "lost") engine::Loop::Get().Focus(false);
        else if (a[0] == "gained") engine::Loop::Get().Focus(true);
        else return "expected lost or gained, found " + a[0];
        return {};
    });
    Register("restart", 0, 0, [](ScriptDriver& d, const Args&) -> std::string {
        // The same app object is booted again, so its options and a manual clock's time carry
        // over. The registered commands belong to the driver and stay.
        d.app().Shutdown();
        d.app().Boot();
        if (!d.RunUntil([&] { return d.app().InMainState(); }, 30.0f)) return "the main screen did not open within 30 s";
        return {};
    });
    Register("until-window", 1, 2, [](ScriptDriver& d, const Args& a) -> std::string {
        double s = 10;
        if (a.size() == 2) {
            const std::optional<double> given = kWindowSeconds.Parse(a[1]);
            if (!given) return "not a number of seconds: " + kWindowSeconds.Refusal(a[1]);
            s = *given;
        }
        // The query is fetched on each call, so one assigned after the commands were registered is
        // still found.
        auto& query = WindowOpenQuery();
        if (!query) return "no window framework";
        if (!d.RunUntil([&] { return query(a[0]); }, static_cast<float>(s)))
            return a[0] + " did not open within " + (a.size() == 2 ? a[1] : std::string("10")) + " s";
        return {};
    });
    Register("expect-window", 2, 2, [](ScriptDriver&, const Args& a) -> std::string {
        auto& query = WindowOpenQuery();
        if (!query) return "no window framework";
        if (a[1] != "open" && a[1] != "closed") return "expected open or closed";
        const bool open = query(a[0]);
        if (open != (a[1] == "open")) return a[0] + " is " + (open ? "open" : "closed");
        return {};
    });
    Register("expect-store", 2, 2, [](ScriptDriver&, const Args& a) -> std::string {
        const bool has = engine::Prefs::Get().HasKey(a[0]);
        // The word none stands for an absent key, so it is handled before any comparison with
        // stored text.
        if (a[1] == "none") return has ? "found \"" + StoredText(a[0]) + "\"" : std::string();
        if (!has) return "no such key";
        const std::string found = StoredText(a[0]);
        // Only the text is compared, not the kind: an int 5 and a string "5" both match 5.
        return found == a[1] ? std::string() : "found \"" + found + "\"";
    });
    Register("expect-log", 1, 1, [](ScriptDriver&, const Args& a) -> std::string {
        return base::Log::Contains(a[0]) ? std::string() : "no log line contains it";
    });
    Register("print-store", 0, 1, [](ScriptDriver& d, const Args& a) -> std::string {
        const std::string prefix = a.empty() ? "" : a[0];
        engine::Prefs::Get().ForEachSorted([&](const std::string& key, engine::Prefs::Kind kind, const std::string&) {
            // An empty prefix matches every key, and a key shorter than the prefix does not match.
            if (key.compare(0, prefix.size(), prefix) == 0)
                d.out() << key << '\t' << KindName(kind) << '\t' << StoredText(key) << '\n';
        });
        d.out().flush();
        return {};
    });
    Register("print-log", 0, 0, [](ScriptDriver& d, const Args&) -> std::string {
        for (const auto& l : base::Log::Lines()) d.out() << l.text << '\n';
        d.out().flush();
        return {};
    });
    Register("quit", 0, 0, [](ScriptDriver& d, const Args&) -> std::string {
        // Only the flag is set here; Run shuts the game down once this command has returned.
        d.quit_ = true;
        return {};
    });
}
