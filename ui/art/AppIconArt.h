#pragma once
// The application icon the desktop shows in its launcher: the loading screen's candy factory
// standing on a rounded tile of the loading screen's sky, with a cloud and a twinkle. It is
// composed once from the "UI" atlas's own sprites on a large master and shrunk with a box
// filter to each size, so every size shows the same picture the player sees at start-up.
#include <span>

#include "engine/render/Image.h"

class AppIconArt {
  public:
    // The sizes of the hicolor icon theme the game installs (square, in pixels).
    static std::span<const int> Sizes();
    // The side of the master picture the large sizes are shrunk from.
    static constexpr int kMasterSize = 832;

    // The square master the icon of `size` pixels is shrunk from (straight RGBA, transparent
    // outside the tile): kMasterSize for the large sizes, a tighter picture for small ones.
    static engine::Image Master(int size);
    // The icon at size x size pixels.
    static engine::Image Paint(int size);
};
