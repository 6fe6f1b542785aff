#pragma once
// A message box for an error the player must see before any game window exists (a second
// game on the same data directory). Needs a display; false when none can show it.
#include <string>

namespace engine::platform {

bool ShowErrorBox(const std::string& title, const std::string& text);

}  // namespace engine::platform
