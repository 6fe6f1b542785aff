/*
 * Works out where a window goes from plain rectangles, without asking the system anything. Place
 * picks a display through DisplayOf, takes the frame off its area, shrinks the size through
 * FitInside, then clamps the old position or centres the window.
 */
#include "engine/platform/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace engine::platform {
namespace {

// The shared area in pixels. Rects that are apart give a negative width or height, and those that
// only touch give zero; both count as no overlap.
long long Overlap(const ScreenRect& a, const ScreenRect& b) {
    const long long w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const long long h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

glm::ivec2 WindowPlacement::FitInside(glm::ivec2 size, glm::ivec2 room) {
    // Raising both to at least 1 keeps the divisions below away from zero.
    size = glm::max(size, glm::ivec2(1));
    room = glm::max(room, glm::ivec2(1));
    if (size.x <= room.x && size.y <= room.y) return size;
    // The tighter side decides: 540x960 in 1920x720 scales by 0.75 to 405x720.
    const double scale = std::min(static_cast<double>(room.x) / size.x, static_cast<double>(room.y) / size.y);
    return glm::max(glm::ivec2(static_cast<int>(std::floor(size.x * scale)), static_cast<int>(std::floor(size.y * scale))),
                    glm::ivec2(1));
}

int WindowPlacement::DisplayOf(const ScreenRect& rect, std::span<const ScreenRect> usable) {
    int best = 0;
    long long most = 0;
    // Only a strictly larger overlap wins, so a tie goes to the earlier display.
    for (size_t i = 0; i < usable.size(); ++i)
        if (const long long o = Overlap(rect, usable[i]); o > most) {
            most = o;
            best = static_cast<int>(i);
        }
    return best;
}

ScreenRect WindowPlacement::Place(glm::ivec2 size, std::optional<glm::ivec2> position,
                                  std::span<const ScreenRect> usable, FrameBorders borders) {
    if (usable.empty()) return {position ? position->x : 0, position ? position->y : 0, size.x, size.y};
    const std::optional<ScreenRect> last =
        position ? std::optional<ScreenRect>(ScreenRect{position->x, position->y, size.x, size.y}) : std::nullopt;
    const ScreenRect& area = usable[last ? DisplayOf(*last, usable) : 0];
    // The content's room: the usable area less the frame around the content.
    const ScreenRect room{area.x + borders.left, area.y + borders.top,
                          std::max(1, area.w - borders.left - borders.right),
                          std::max(1, area.h - borders.top - borders.bottom)};
    const glm::ivec2 fitted = FitInside(size, {room.w, room.h});
    ScreenRect out{0, 0, fitted.x, fitted.y};
    if (last && Overlap(*last, area) > 0) {
        // The last place, moved only as far as it takes to show the whole window.
        out.x = std::clamp(last->x, room.x, room.x + room.w - fitted.x);
        out.y = std::clamp(last->y, room.y, room.y + room.h - fitted.y);
    } else {
        out.x = room.x + (room.w - fitted.x) / 2;
        out.y = room.y + (room.h - fitted.y) / 2;
    }
    return out;
}

}  // namespace engine::platform
