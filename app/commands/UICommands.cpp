/*
 * Lets a script find, press, inspect and print the game's UI. Most handlers resolve a path to a
 * node with ResolveUIPath, then read it or send input to it through DriverPointer or queued key
 * events, so the game reacts as it does to a player. Failures travel as strings: a helper fills
 * error or returns text, and the handler returns it. The two hooks stay empty until code that owns
 * a window or a renderer sets them, and their commands fail until then.
 */
#include "app/commands/UICommands.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

#include "app/GameApp.h"
#include "app/ScriptDriver.h"
#include "app/commands/DriverPointer.h"
#include "base/NetParse.h"
#include "base/NumberArg.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlInput.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "ui/framework/WindowMgr.h"

namespace {
using Args = ScriptDriver::Args;

// Names a node for messages, in the form ResolveUIPath accepts. The nearest window above the node
// wins, so a node OK under Panel in window Shop becomes Shop/Panel/OK; outside a window the scene
// path with a leading slash is used.
std::string Describe(const engine::Node* n) {
    if (!n) return "nothing";
    // Inside a window, name it the way scripts do.
    for (const engine::Node* w = n; w; w = w->parent())
        if (const BaseWindow* win = w->GetComponent<BaseWindow>()) {
            std::vector<const std::string*> names;
            // Collected from the node upwards, without the window's own node, and then written in
            // reverse. For the window node itself the list is empty and the name stands alone.
            for (const engine::Node* p = n; p != w; p = p->parent()) names.push_back(&p->name());
            std::string out = win->windowName();
            for (auto it = names.rbegin(); it != names.rend(); ++it) out.append("/").append(**it);
            return out;
        }
    std::string out("/");
    out.append(n->Path());
    return out;
}

// Reference pixels well off the screen on every side, and a drag of a minute at most.
constexpr base::NumberArg kDragPoint{-100'000, 100'000};
constexpr base::NumberArg kDragSeconds{0, 60};

// The open or close animation of the window holding n, if one is running.
bool WindowAnimating(const engine::Node* n) {
    // Only the nearest window above the node counts. A node outside a window is never animating,
    // so a wait on it has nothing to wait for.
    for (; n; n = n->parent())
        if (const BaseWindow* win = n->GetComponent<BaseWindow>()) return win->tweener.IsActive();
    return false;
}

// How a command presses a button: a tap (press and release in two frames) or a click (both
// inside one frame).
enum class Press { Tap, Click };

// Shared by tap and click, which differ only in how the events fall into frames. It waits for the
// window, checks the button, measures where the press will land, and sends events only if that
// pixel would hit this same node.
std::string PressButton(ScriptDriver& d, const Args& a, Press press) {
    std::string error;
    engine::Node* n = ResolveUIPath(a[0], error);
    if (!n) return error;
    // A press lands once the window has finished popping in, as a player's would.
    d.RunUntil([n] { return !WindowAnimating(n); }, 2.0f);
    // Checked after the wait, since the frames just run may have changed the node's state. A wait
    // that timed out is not a failure in itself; the press goes on if these checks pass.
    if (!n->activeInHierarchy()) return a[0] + " is not active";
    auto* button = n->GetComponent<engine::Button>();
    if (!button) return a[0] + " is not a button";
    if (!button->isActiveAndEnabled()) return a[0] + " is disabled";
    if (!button->IsInteractable()) return a[0] + " is not interactable";
    engine::Canvas* canvas = engine::Canvas::Of(n);
    if (!canvas) return a[0] + " is not on a canvas";
    // Brings the rects up to date before the point is taken from them.
    canvas->UpdateLayout();
    // The mouse reports whole pixels: the press is checked where it will land.
    const glm::vec2 p = glm::round(canvas->ScreenPointOf(*n));
    if (!DriverPointer::OnScreen(p)) return a[0] + " is off the screen";
    engine::Node* target = engine::EventSystem::Get().ClickTargetAt(p);
    if (target != n) {
        // With no click target at the point, the plain raycast still finds what blocks it, such as
        // an image that is not a button, so the message can name it.
        engine::RaycastResult hit;
        engine::EventSystem::Get().Raycast(p, hit);
        return a[0] + " is covered by " + Describe(target ? target : hit.node);
    }
    if (press == Press::Tap)
        DriverPointer::Tap(d, p);
    else
        DriverPointer::Click(d, p);
    return {};
}

// Reads `count` reference-pixel coordinates (then an optional duration) from a.
std::string ReadPoints(const Args& a, size_t count, float* v) {
    // Writes one float for each argument, so v needs room for all the arguments the command is
    // registered with: 2 for click-at, 5 for drag. Entries without an argument keep the caller's
    // default.
    for (size_t i = 0; i < a.size(); ++i) {
        // The position picks the limits: in a drag, arguments 0 to 3 are coordinates and argument
        // 4 is the duration.
        const base::NumberArg& limits = i < count ? kDragPoint : kDragSeconds;
        const std::optional<double> d = limits.Parse(a[i]);
        if (!d) return (i < count ? "not a point: " : "not a duration: ") + limits.Refusal(a[i]);
        v[i] = static_cast<float>(*d);
    }
    return {};
}

// Unlike click, this looks for no button and checks no cover: whatever lies at the point gets the
// press, and a point off the screen is sent as well.
std::string ClickAt(ScriptDriver& d, const Args& a) {
    float v[2] = {0, 0};
    if (std::string error = ReadPoints(a, 2, v); !error.empty()) return error;
    DriverPointer::Click(d, DriverPointer::FromReference({v[0], v[1]}));
    return {};
}

std::string Drag(ScriptDriver& d, const Args& a) {
    // The last value is the duration in seconds used when the script gives none.
    float v[5] = {0, 0, 0, 0, 0.5f};
    if (std::string error = ReadPoints(a, 4, v); !error.empty()) return error;
    // One move a frame: 0.5 seconds gives 30 steps and the longest drag 3600. A duration of 0
    // still gets one step, so the pointer reaches the end before the release.
    const int steps = std::max(1, static_cast<int>(std::lround(v[4] / ScriptDriver::kFrame)));
    DriverPointer::Drag(d, DriverPointer::FromReference({v[0], v[1]}),
                        DriverPointer::FromReference({v[2], v[3]}), steps);
    return {};
}

// One frame with the key down, one with it released, as the keyboard sends them.
std::string Key(ScriptDriver& d, const Args& a) {
    // Both events are built before either is queued, so an unknown name cannot leave a key held
    // down.
    const std::optional<SDL_Event> down = engine::platform::SdlInput::Key(a[0], true);
    const std::optional<SDL_Event> up = engine::platform::SdlInput::Key(a[0], false);
    if (!down || !up) return "no key is called " + a[0];
    d.QueueEvent(*down);
    d.RunFrames(1);
    d.QueueEvent(*up);
    d.RunFrames(1);
    return {};
}

// Null means that error is filled, either by the path lookup or because the node carries no Text.
engine::Text* LabelAt(const std::string& path, std::string& error) {
    engine::Node* n = ResolveUIPath(path, error);
    if (!n) return nullptr;
    auto* t = n->GetComponent<engine::Text>();
    if (!t) error = path + " has no label";
    return t;
}

// Prints the node, then its children two spaces deeper. A line can read: Buy [button] "Get it".
void PrintTree(std::ostream& out, const engine::Node* n, int depth, int maxDepth) {
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << n->name();
    // This is the node's own switch: a child of an inactive parent is not marked unless it is
    // switched off itself.
    if (!n->activeSelf()) out << " (inactive)";
    if (const auto* b = n->GetComponent<engine::Button>())
        out << (b->IsInteractable() ? " [button]" : " [button, disabled]");
    if (const auto* img = n->GetComponent<engine::UIImage>(); img && img->sprite)
        out << " [" << img->sprite->name << "]";
    if (const auto* t = n->GetComponent<engine::Text>()) out << " \"" << t->text << "\"";
    out << '\n';
    // The limit counts levels below the starting node, so 0 prints that node alone.
    if (depth >= maxDepth) return;
    for (const auto& c : n->children()) PrintTree(out, c.get(), depth + 1, maxDepth);
}
}  // namespace

// The hook takes the command's argument and returns an empty string on success or what went wrong.
// Returned by reference so that the code which can take screenshots assigns it.
std::function<std::string(const std::string&)>& ScreenshotHook() {
    static std::function<std::string(const std::string&)> hook;
    return hook;
}

// Answers whether the window is fullscreen; an empty hook means there is no window to ask.
std::function<bool()>& FullscreenHook() {
    static std::function<bool()> hook;
    return hook;
}

// Makes Describe, which is local to this file, usable by the other command files.
std::string NodePath(const engine::Node* n) {
    return Describe(n);
}

// A path that starts with a slash is searched in the scene; otherwise its first part names a
// window and the rest is searched inside it. Returns null with error filled on failure, and leaves
// error alone on success. Inactive nodes are not rejected here; callers that care check for
// themselves.
engine::Node* ResolveUIPath(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "empty path";
        return nullptr;
    }
    if (path[0] == '/') {
        const std::string rest = path.substr(1);
        engine::Scene& scene = engine::Scene::Get();
        if (rest.empty()) return scene.root();
        // The scene root is searched first, so a path found under both roots means the node there
        // and not the persistent one.
        if (engine::Node* n = scene.root()->Find(rest)) return n;
        if (engine::Node* n = scene.persistentRoot()->Find(rest)) return n;
        error = "no node " + path;
        return nullptr;
    }
    const size_t slash = path.find('/');
    // Without a slash, substr takes the whole path as the window's name.
    const std::string window = path.substr(0, slash);
    const auto& all = WindowMgr::Instance().allList;
    auto it = all.find(window);
    // An entry can exist with no window behind it, which is treated like a missing one.
    if (it == all.end() || !it->second) {
        error = "no window " + window + " (never opened, or it could not be made)";
        return nullptr;
    }
    engine::Node* root = it->second->node();
    // Shop and Shop/ both mean the window's own node.
    if (slash == std::string::npos || slash + 1 == path.size()) return root;
    engine::Node* n = root->Find(std::string_view(path).substr(slash + 1));
    if (!n) error = "no node " + path;
    return n;
}

void RegisterUICommands(ScriptDriver& driver) {
    // Plugs the window manager into until-window and expect-window. Before the manager exists the
    // answer is false, without touching its instance.
    ScriptDriver::WindowOpenQuery() = [](const std::string& name) {
        return WindowMgr::HasInstance() && WindowMgr::Instance().IsOpen(name);
    };
    driver.Register("tap", 1, 1, [](ScriptDriver& d, const Args& a) { return PressButton(d, a, Press::Tap); });
    driver.Register("click", 1, 1, [](ScriptDriver& d, const Args& a) { return PressButton(d, a, Press::Click); });
    driver.Register("click-at", 2, 2, ClickAt);
    driver.Register("drag", 4, 5, Drag);
    driver.Register("key", 1, 1, Key);
    driver.Register("dev-shortcuts", 1, 1, [](ScriptDriver& d, const Args& a) -> std::string {
        if (a[0] != "on" && a[0] != "off") return "expected on or off, found " + a[0];
        d.app().SetDevShortcuts(a[0] == "on");
        return {};
    });
    driver.Register("expect-text", 2, 2, [](ScriptDriver&, const Args& a) -> std::string {
        std::string error;
        engine::Text* t = LabelAt(a[0], error);
        if (!t) return error;
        // The whole text must match exactly, including case and spaces.
        return t->text == a[1] ? std::string() : "found \"" + t->text + "\"";
    });
    driver.Register("expect-active", 2, 2, [](ScriptDriver&, const Args& a) -> std::string {
        if (a[1] != "true" && a[1] != "false") return "expected true or false, found " + a[1];
        std::string error;
        engine::Node* n = ResolveUIPath(a[0], error);
        // A path that does not resolve fails even when false is expected; only an existing node
        // can count as inactive.
        if (!n) return error;
        const bool want = a[1] == "true";
        // Judged with the parents included, so a node under a hidden parent is inactive.
        if (n->activeInHierarchy() == want) return {};
        return a[0] + (want ? " is inactive" : " is active");
    });
    driver.Register("print-text", 1, 1, [](ScriptDriver& d, const Args& a) -> std::string {
        std::string error;
        engine::Text* t = LabelAt(a[0], error);
        if (!t) return error;
        d.out() << t->text << std::endl;
        return {};
    });
    driver.Register("print-tree", 1, 2, [](ScriptDriver& d, const Args& a) -> std::string {
        // The depth used when the script gives none.
        int depth = 100;
        if (a.size() == 2 && (!base::TryParseInt(a[1], depth) || depth < 0))
            return "not a depth: " + a[1];
        std::string error;
        engine::Node* n = ResolveUIPath(a[0], error);
        if (!n) return error;
        std::ostringstream s;
        PrintTree(s, n, 0, depth);
        d.out() << s.str();
        // Flushed so that a program reading along sees the output before the next command runs.
        d.out().flush();
        return {};
    });
    driver.Register("print-windows", 0, 0, [](ScriptDriver& d, const Args&) -> std::string {
        if (WindowMgr::HasInstance())
            for (const std::string& name : WindowMgr::Instance().openList) d.out() << name << '\n';
        d.out().flush();
        return {};
    });
    // Where a press on PATH lands, in window pixels (origin top-left): "PATH X Y".
    driver.Register("print-position", 1, 1, [](ScriptDriver& d, const Args& a) -> std::string {
        std::string error;
        engine::Node* n = ResolveUIPath(a[0], error);
        if (!n) return error;
        engine::Canvas* canvas = engine::Canvas::Of(n);
        if (!canvas) return a[0] + " is not on a canvas";
        canvas->UpdateLayout();
        // Rounded as in PressButton, so the printed pixel is the one a tap would use. Nothing here
        // checks that it is on screen or uncovered.
        const glm::vec2 p = glm::round(canvas->ScreenPointOf(*n));
        d.out() << a[0] << ' ' << p.x << ' ' << p.y << std::endl;
        return {};
    });
    // The screen the game lays itself out for, in window pixels: "screen W H".
    driver.Register("print-screen", 0, 0, [](ScriptDriver& d, const Args&) -> std::string {
        d.out() << "screen " << engine::Input::screenWidth() << ' ' << engine::Input::screenHeight() << std::endl;
        return {};
    });
    driver.Register("expect-fullscreen", 1, 1, [](ScriptDriver&, const Args& a) -> std::string {
        if (a[0] != "true" && a[0] != "false") return "expected true or false, found " + a[0];
        auto& hook = FullscreenHook();
        // A missing window fails both expectations, so false does not pass just because there is
        // nothing to ask.
        if (!hook) return "there is no window to be fullscreen (--real-window)";
        const bool on = hook();
        if (on == (a[0] == "true")) return {};
        return on ? "the window is fullscreen" : "the window is not fullscreen";
    });
    driver.Register("screenshot", 1, 1, [](ScriptDriver&, const Args& a) -> std::string {
        auto& hook = ScreenshotHook();
        if (!hook) return "screenshots need --render";
        // The hook's text becomes the command's result, so a non-empty answer fails the script.
        return hook(a[0]);
    });
}
