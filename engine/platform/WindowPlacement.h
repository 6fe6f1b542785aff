#pragma once
// Where the game's window opens on the desktop: on the display it was last on (the first
// one otherwise), inside that display's usable area (the screen less its panels and docks,
// less the window's own frame), shrunk to fit with the shape the player chose, at its last
// place when that place still shows it and centred otherwise. Pure arithmetic: the window
// asks SDL for the displays and applies the result.
#include <glm/glm.hpp>

#include <optional>
#include <span>

namespace engine::platform {

struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ScreenRect&) const = default;
    glm::ivec2 center() const { return {x + w / 2, y + h / 2}; }
    bool Contains(glm::ivec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

// The frame a window manager draws around the window's content, in screen pixels.
struct FrameBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

class WindowPlacement {
  public:
    // The window's content rect for a wanted content size and, when it has one, its last
    // content position. `usable` holds each display's usable area (at least one).
    static ScreenRect Place(glm::ivec2 size, std::optional<glm::ivec2> position,
                            std::span<const ScreenRect> usable, FrameBorders borders = {});
    // The display of `usable` that shows the most of `rect` (the first when none does).
    static int DisplayOf(const ScreenRect& rect, std::span<const ScreenRect> usable);
    // `size` scaled down to fit inside `room`, keeping its width-to-height ratio; unchanged
    // when it fits.
    static glm::ivec2 FitInside(glm::ivec2 size, glm::ivec2 room);
};

}  // namespace engine::platform
