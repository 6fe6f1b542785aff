#pragma once
// What the game remembers of its window between runs: the size and place of the window
// (its content, in screen pixels) and whether it was fullscreen. A small JSON file of its
// own in the data directory, apart from the game's store (whose keys the cloud save
// mirrors: a window's place belongs to this desktop, not to the player's progress), written
// whole and atomically.
//
//   {"x": 413, "y": 0, "width": 432, "height": 768, "fullscreen": false}
#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace engine::platform {

struct WindowSettings {
    std::optional<glm::ivec2> position;
    std::optional<glm::ivec2> size;
    bool fullscreen = false;

    // What the file holds. A missing file gives nothing remembered; a file that does not
    // parse, or a value of the wrong kind or out of range, gives nothing for that value and
    // a log line, never a failure.
    static WindowSettings Load(const std::string& path);
    // False with a log line when the file cannot be written; the old file then stays.
    bool Save(const std::string& path) const;

    // A side from 100 to 16384 pixels (what the command line takes), a place within
    // 100000 pixels of the origin.
    static constexpr int kMinSide = 100, kMaxSide = 16384, kMaxOffset = 100000;
};

}  // namespace engine::platform
