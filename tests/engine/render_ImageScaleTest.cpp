// Box-filter resampling: exact area weights at fractional ratios, premultiplied averaging at
// soft edges, and the picture's overall colour and coverage kept at every icon size.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/ImageScale.h"

namespace engine {
namespace {

using Rgba = std::array<int, 4>;

// The pixels are listed row by row and must number at least w * h, since the loop indexes them
// without a check. Each channel is cut to a byte, so the values have to lie within 0 to 255.
Image Make(int w, int h, const std::vector<Rgba>& pixels) {
    Image img;
    img.Resize(w, h);
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < 4; ++c) img.pixels[i * 4 + c] = static_cast<uint8_t>(pixels[i][c]);
    return img;
}

Rgba At(const Image& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// Three to two: each target pixel covers 1.5 source pixels, so the first is (0 + 0.5 * 90) / 1.5 =
// 30 and the second is (0.5 * 90 + 180) / 1.5 = 150. Colour is weighted by alpha: for alphas 255
// and 85 the coverage is their mean, 170, while white has 255 of the 340 alpha and gives 255 *
// 0.75 = 191.
TEST(ImageScaleTest, TargetPixelsAverageTheSourceAreaTheyCover) {
    struct Case {
        const char* what;
        int w, h;
        std::vector<Rgba> source;
        int tw, th;
        std::vector<Rgba> expected;
    } cases[] = {
        {"halving averages pairs",
         4,
         1,
         {{0, 0, 0, 255}, {200, 100, 50, 255}, {10, 10, 10, 255}, {30, 30, 30, 255}},
         2,
         1,
         {{100, 50, 25, 255}, {20, 20, 20, 255}}},
        {"three to two weighs the middle pixel half to each side",
         3,
         1,
         {{0, 0, 0, 255}, {90, 90, 90, 255}, {180, 180, 180, 255}},
         2,
         1,
         {{30, 30, 30, 255}, {150, 150, 150, 255}}},
        {"a transparent neighbour lowers coverage, not brightness",
         2,
         1,
         {{255, 0, 0, 255}, {0, 0, 0, 0}},
         1,
         1,
         {{255, 0, 0, 128}}},
        {"half-transparent pixels count by their alpha",
         2,
         1,
         {{255, 255, 255, 255}, {0, 0, 0, 85}},
         1,
         1,
         {{191, 191, 191, 170}}},
        {"both axes",
         2,
         2,
         {{0, 0, 0, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}},
         1,
         1,
         {{64, 64, 64, 255}}},
        {"enlarging repeats pixels",
         2,
         1,
         {{10, 20, 30, 255}, {40, 50, 60, 255}},
         4,
         1,
         {{10, 20, 30, 255}, {10, 20, 30, 255}, {40, 50, 60, 255}, {40, 50, 60, 255}}},
        {"fully transparent stays transparent",
         2,
         2,
         {{9, 9, 9, 0}, {9, 9, 9, 0}, {9, 9, 9, 0}, {9, 9, 9, 0}},
         1,
         1,
         {{0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image out = ResampleImage(Make(c.w, c.h, c.source), c.tw, c.th);
        // The sizes are asserted first because the loop below reads pixels at the expected
        // coordinates.
        ASSERT_EQ(out.width, c.tw);
        ASSERT_EQ(out.height, c.th);
        for (int y = 0; y < c.th; ++y)
            for (int x = 0; x < c.tw; ++x) {
                const Rgba got = At(out, x, y), want = c.expected[y * c.tw + x];
                // One step of tolerance leaves the rounding open: opaque beside transparent gives
                // an alpha of 127.5, which may end as 127 or 128.
                for (int k = 0; k < 4; ++k)
                    EXPECT_NEAR(got[k], want[k], 1) << "pixel " << x << "," << y;
            }
    }
}

// A noisy master with a soft-edged blob keeps its total coverage and its alpha-weighted
// colour at every size, including ratios that are not whole numbers (832 -> 22, 24, 96).
TEST(ImageScaleTest, ShrinkingKeepsCoverageAndColourAtEveryIconSize) {
    constexpr int kSide = 832;
    Image master;
    master.Resize(kSide, kSide);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = master.At(x, y);
            const float dx = x - 300.0f, dy = y - 500.0f;
            // The disc of radius 250 around (300, 500) lies wholly inside the 832-pixel square.
            const bool inside = dx * dx + dy * dy < 250.0f * 250.0f;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(byte(random));
            // Outside the disc alpha runs from 0 to 63, so the noisy colours there count a little,
            // and an average that ignored alpha would shift the totals.
            p[3] = inside ? 255 : static_cast<uint8_t>(byte(random) / 4);
        }
    // Colour is summed times alpha and divided by the pixel count, which makes pictures of
    // different sizes comparable. A full red pixel of alpha 51 adds 0.2 to both the red and the
    // coverage sum.
    auto totals = [](const Image& img) {
        std::array<double, 4> t{0, 0, 0, 0};
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const uint8_t* p = img.At(x, y);
                const double a = p[3] / 255.0;
                for (int c = 0; c < 3; ++c) t[c] += p[c] / 255.0 * a;
                t[3] += a;
            }
        const double n = static_cast<double>(img.width) * img.height;
        for (double& v : t) v /= n;
        return t;
    };
    const auto want = totals(master);
    for (int size : {16, 22, 24, 32, 48, 64, 96, 128, 256, 512}) {
        SCOPED_TRACE(size);
        const auto got = totals(ResampleImage(master, size, size));
        // The tolerance is about one step of an 8-bit channel (1 / 255 = 0.0039), the room that
        // rounding the result to bytes needs.
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(got[c], want[c], 0.004) << "channel " << c;
    }
}

}  // namespace
}  // namespace engine
