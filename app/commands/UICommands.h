#pragma once
// Driver commands that play the game through its windows: taps and drags through the real
// input path, keys, and checks and dumps of labels, nodes and open windows (docs/driver.md).
#include <functional>
#include <string>

class ScriptDriver;
namespace engine {
class Node;
}

void RegisterUICommands(ScriptDriver& driver);

// Writes a PNG of the current frame; returns what went wrong, or "" on success. Empty
// unless the run renders (--render): `screenshot` then fails with a clear message.
std::function<std::string(const std::string& file)>& ScreenshotHook();

// Whether the run's window is fullscreen; empty unless the run plays in a real window
// (--real-window): `expect-fullscreen` then fails with a clear message.
std::function<bool()>& FullscreenHook();

// A driver PATH: a window class name followed by a child path inside the window
// ("SettingWindow/Root/BG/btnSound"), or "/" and a path from the scene root. nullptr with
// the reason in `error` when there is no such node.
engine::Node* ResolveUIPath(const std::string& path, std::string& error);

// A node as scripts name it: "Window/child/path" inside a window, else "/" and its path
// from the scene root.
std::string NodePath(const engine::Node* n);
