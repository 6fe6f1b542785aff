// The application icon: every hicolor size is a square tile, transparent at its rounded
// corners and solid in the middle, showing the loading screen's factory (its brown door and
// outlines, its pink walls) and the same overall colour as the master it is shrunk from.
#include <gtest/gtest.h>

#include <array>

#include "engine/render/Image.h"
#include "support/GameTest.h"
#include "ui/art/AppIconArt.h"

namespace {

class AppIconArtTest : public GameTest {};

// Alpha-weighted mean colour and mean coverage of an image.
std::array<double, 4> Mean(const engine::Image& img) {
    std::array<double, 4> t{0, 0, 0, 0};
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.At(x, y);
            const double a = p[3] / 255.0;
            for (int c = 0; c < 3; ++c) t[c] += p[c] * a;
            t[3] += a;
        }
    for (int c = 0; c < 3; ++c) t[c] /= t[3];
    t[3] /= static_cast<double>(img.width) * img.height;
    return t;
}

// Share of the picture in a colour family, away from the tile's own outline.
double Share(const engine::Image& img, bool (*family)(const uint8_t*)) {
    const int inset = img.width / 8;
    int hits = 0, all = 0;
    for (int y = inset; y < img.height - inset; ++y)
        for (int x = inset; x < img.width - inset; ++x, ++all) hits += family(img.At(x, y));
    return static_cast<double>(hits) / all;
}
bool Chocolate(const uint8_t* p) {
    return p[3] > 200 && p[0] < 175 && p[1] < 120 && p[2] < 110;
}
bool WallPink(const uint8_t* p) {
    return p[3] > 200 && p[0] > 235 && p[1] > 140 && p[1] < 215 && p[2] > 170 && p[2] - p[1] > 8;
}

TEST_F(AppIconArtTest, EverySizeIsASolidTileWithSoftCornersAndTheMastersColours) {
    for (const int size : AppIconArt::Sizes()) {
        SCOPED_TRACE(size);
        const engine::Image icon = AppIconArt::Paint(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        EXPECT_LT(icon.At(0, 0)[3], 128) << "corner";
        EXPECT_LT(icon.At(size - 1, size - 1)[3], 128) << "corner";
        EXPECT_EQ(icon.At(size / 2, size / 2)[3], 255) << "centre";
        EXPECT_EQ(icon.At(size / 2, size / 8)[3], 255) << "top of the tile";
        const auto got = Mean(icon), want = Mean(AppIconArt::Master(size));
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 2.0) << "channel " << c;
        EXPECT_NEAR(got[3], want[3], 0.01) << "coverage";
    }
}

// Both masters (the full picture and the tighter one of the small sizes) carry the factory:
// its walls cover a good part of the tile and its outlines and door draw in chocolate.
TEST_F(AppIconArtTest, TheMastersShowTheLoadingScreensFactory) {
    for (const int size : {16, 512}) {
        SCOPED_TRACE(size);
        const engine::Image master = AppIconArt::Master(size);
        EXPECT_GT(Share(master, WallPink), 0.15);
        EXPECT_GT(Share(master, Chocolate), 0.03);
    }
}

}  // namespace
