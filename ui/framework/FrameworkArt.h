#pragma once
// The code-drawn sprites every window shares, registered in the "UI" atlas: the cream
// panel, the ribbon, candy-coloured buttons, the round close button, the toast, the
// progress bar and the loading screen's art. Also the painting helpers other sprite files
// use so that every icon of the game has the same look.
//
// Sprites (all in the "UI" atlas):
//   panel_cream, panel_row, ribbon_pink, divider             panels (sliced)
//   btn_pink, btn_mint, btn_sky, btn_lemon, btn_lavender     candy buttons (sliced)
//   btn_close                                                round close button
//   toast_bg, bar_track, bar_fill                            toast and progress bar (sliced)
//   loading_bg, loading_factory, cloud, sparkle, dot         loading screen
//   candy_lollipop, candy_wrapped, candy_star, candy_heart, candy_drop
#include <glm/glm.hpp>

#include <functional>
#include <string>

#include "engine/ui/Painter.h"

class FrameworkArt {
  public:
    // Registers the sprites above (once per process; later calls change nothing).
    static void Register();

    // Shared helpers, in region pixels (origin top-left, +y down).
    // A glossy candy button face filling the region: darker base edge below, lighter top.
    static void CandyButton(engine::Painter& p, const glm::vec4& color, float radius, float depth);
    // A round icon badge: coloured disc with outline, depth and gloss. Returns its centre
    // and radius of the face, for the icon drawn on top.
    static void Badge(engine::Painter& p, const glm::vec4& color, glm::vec2& centre, float& radius);
    // A thick diagonal "off" slash over an icon.
    static void OffSlash(engine::Painter& p, glm::vec2 centre, float radius);
    // Colour helpers.
    static glm::vec4 Lighter(const glm::vec4& c, float t);
    static glm::vec4 Darker(const glm::vec4& c, float t);
    // Registers a sprite in the "UI" atlas unless the name is taken already.
    static void Add(const std::string& name, int w, int h,
                    std::function<void(engine::Painter&)> paint, glm::vec4 border = glm::vec4(0));
};
