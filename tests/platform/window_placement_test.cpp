// Where the window opens: inside the usable area of its display, shrunk with its shape
// kept, at its last place when that place still shows it, centred otherwise.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/WindowPlacement.h"

using engine::platform::FrameBorders;
using engine::platform::ScreenRect;
using engine::platform::WindowPlacement;

namespace {

// Checks where a window lands, first through a table of whole placements, then through the choice
// of display alone. A table row gives Place a wanted size, an optional last position, the usable
// rectangles and the frame borders, and all four numbers of the result are compared. The result
// then goes back through DisplayOf, so the bounds are checked against the display the window ended
// on. Rows share no state, so their order does not matter.
TEST(WindowPlacement, OpensInsideTheUsableAreaOfItsDisplay) {
    const std::vector<ScreenRect> laptop{{0, 0, 1366, 768}};
    const std::vector<ScreenRect> desktop{{0, 0, 1920, 1040}};  // a 40 px panel at the bottom
    const std::vector<ScreenRect> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        glm::ivec2 size;
        std::optional<glm::ivec2> last;
        std::vector<ScreenRect> usable;
        // The first border is the top one. With 30 there on a 768 px high display, 738 px remain,
        // 738 x 540 / 960 = 415.1 gives a width of 415, and the window starts at y = 30.
        FrameBorders borders;
        ScreenRect want;
    } cases[] = {
        {"portrait on a laptop: shrunk to its height, centred", {540, 960}, {}, laptop, {}, {467, 0, 432, 768}},
        {"the large portrait too", {1080, 1920}, {}, laptop, {}, {467, 0, 432, 768}},
        {"a frame's title bar takes its share", {540, 960}, {}, laptop, {30, 0, 0, 0}, {475, 30, 415, 738}},
        {"side and bottom frames too", {540, 960}, {}, laptop, {24, 4, 4, 4}, {475, 24, 416, 740}},
        {"room enough: the size asked for", {540, 960}, {}, desktop, {}, {690, 40, 540, 960}},
        {"landscape keeps its shape", {1280, 720}, {}, laptop, {}, {43, 24, 1280, 720}},
        {"a tiny screen", {540, 960}, {}, {{0, 0, 200, 300}}, {}, {16, 0, 168, 300}},
        {"its last place, when it still fits", {540, 960}, glm::ivec2(100, 40), desktop, {}, {100, 40, 540, 960}},
        {"its last place, moved just enough to show it", {540, 960}, glm::ivec2(413, -96), laptop, {}, {413, 0, 432, 768}},
        {"past the right edge", {540, 960}, glm::ivec2(1200, 0), laptop, {}, {934, 0, 432, 768}},
        {"on the second display", {540, 960}, glm::ivec2(2000, 10), two, {}, {2000, 10, 540, 960}},
        {"mostly on the second display, shrunk to it", {540, 1200}, glm::ivec2(1800, 0), two, {}, {1920, 0, 460, 1024}},
        {"a display that is gone: centred on the first", {540, 960}, glm::ivec2(3000, 100), laptop, {}, {467, 0, 432, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenRect got = WindowPlacement::Place(c.size, c.last, c.usable, c.borders);
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
        EXPECT_EQ(got.w, c.want.w);
        EXPECT_EQ(got.h, c.want.h);
        // Never beyond the usable area, frame included, and the shape kept to a pixel.
        const ScreenRect& area = c.usable[WindowPlacement::DisplayOf(got, c.usable)];
        // The rectangle leaves the frame out, so the borders are added back on each side. With
        // {24, 4, 4, 4} the window spans 24 + 740 and the bottom border ends at 768, exactly the
        // display's height.
        EXPECT_GE(got.x - c.borders.left, area.x);
        EXPECT_GE(got.y - c.borders.top, area.y);
        EXPECT_LE(got.x + got.w + c.borders.right, area.x + area.w);
        EXPECT_LE(got.y + got.h + c.borders.bottom, area.y + area.h);
        // Whole pixels cannot keep the ratio exactly: 168 x 300 gives 0.56 where 540 x 960 gives
        // 0.5625, and that 0.0025 is within the 1 / 168 allowed.
        EXPECT_NEAR(static_cast<double>(got.w) / got.h, static_cast<double>(c.size.x) / c.size.y,
                    1.0 / std::min(got.w, got.h));
    }
}

TEST(WindowPlacement, TheDisplayIsTheOneShowingMostOfTheWindow) {
    const std::vector<ScreenRect> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    EXPECT_EQ(WindowPlacement::DisplayOf({100, 100, 540, 960}, two), 0);
    EXPECT_EQ(WindowPlacement::DisplayOf({1700, 0, 540, 960}, two), 1);  // 320 of 540 on the right
    // Spans 1500 to 2040: 420 px on the left display, 120 on the right.
    EXPECT_EQ(WindowPlacement::DisplayOf({1500, 0, 540, 960}, two), 0);
    EXPECT_EQ(WindowPlacement::DisplayOf({5000, 5000, 540, 960}, two), 0);  // on none: the first
}

}  // namespace
