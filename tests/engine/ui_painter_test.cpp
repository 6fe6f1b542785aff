// The icon painter and the procedural atlas: shapes land where they should with soft
// edges, gradients run between their colours, text leaves ink, and sprites are painted
// once, on first use, into their own region.
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/ui/Painter.h"
#include "engine/ui/SpriteAtlas.h"

using namespace engine;

namespace {

// Draws into small images and an atlas, then reads pixels back to check coverage, colour and
// lookup. The painter tests share a fixture whose 64x64 drawing region sits 8 pixels inside an
// 80x80 image: drawing calls and PixelAt count from the region's corner, while img.At counts from
// the image's. The image must be declared before the painter, and the comma expression resizes it
// before the painter receives it. The atlas test instead registers paint callbacks and follows one
// sprite from first request to repaint.
struct Canvas64 {
    Image img;
    Painter p;
    Canvas64() : p((img.Resize(80, 80), img), 8, 8, 64, 64) {}
};

TEST(PainterTest, ShapesFillInsideWithSoftEdgesAndStayInTheirRegion) {
    struct Case {
        const char* what;
        std::function<void(Painter&)> draw;
        // Both points must stay clear of the soft rim, since one is expected to be fully covered
        // and the other exactly empty.
        glm::ivec2 inside, outside;
    } cases[] = {
        {"circle",
         [](Painter& p) {
             p.FillCircle({32, 32}, 20, glm::vec4(1, 0, 0, 1));
         },
         {32, 32},
         {5, 5}},
        {"round rect corner",
         [](Painter& p) {
             // With radius 20 the corner arc is centred on (20, 20), so (1, 1) is about 26 pixels
             // away and stays empty.
             p.FillRoundRect({0, 0}, {64, 64}, 20, glm::vec4(1, 0, 0, 1));
         },
         {32, 2},
         {1, 1}},
        {"ring hole",
         [](Painter& p) {
             // (52, 32) is 20 pixels from the centre, on the ring itself; the centre is the hole.
             p.Ring({32, 32}, 20, 6, glm::vec4(1, 0, 0, 1));
         },
         {52, 32},
         {32, 32}},
        {"star",
         [](Painter& p) {
             // (32, 12) is 20 pixels from the centre, beyond the inner radius 12 but within the
             // outer 30, so it is filled only when a point of the star aims that way.
             p.FillStar({32, 32}, 30, 12, 5, 0, glm::vec4(1, 0, 0, 1));
         },
         {32, 12},
         {8, 8}},
        {"heart",
         [](Painter& p) {
             p.FillHeart({32, 32}, 50, glm::vec4(1, 0, 0, 1));
         },
         {32, 40},
         {32, 4}},
        {"line",
         [](Painter& p) {
             p.Line({4, 4}, {60, 60}, 6, glm::vec4(1, 0, 0, 1));
         },
         {32, 32},
         {56, 8}},
        {"polygon",
         [](Painter& p) {
             p.FillPolygon({{0, 64}, {32, 0}, {64, 64}}, glm::vec4(1, 0, 0, 1));
         },
         {32, 40},
         {4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh canvas per case, so ink from an earlier shape cannot satisfy or spoil a check.
        Canvas64 cv;
        c.draw(cv.p);
        EXPECT_GT(cv.p.PixelAt(c.inside.x, c.inside.y).a, 0.99f);
        EXPECT_EQ(cv.p.PixelAt(c.outside.x, c.outside.y).a, 0.0f);
        // Nothing spills outside the 64x64 region of the 80x80 image.
        for (int i = 0; i < 80; ++i) {
            // Channel 3 is alpha. The region covers image pixels 8 to 71, so these rows and this
            // column lie in the margin.
            EXPECT_EQ(cv.img.At(i, 0)[3], 0);
            EXPECT_EQ(cv.img.At(0, i)[3], 0);
            EXPECT_EQ(cv.img.At(i, 79)[3], 0);
        }
    }
    // Anti-aliasing: the circle's rim is partly covered.
    Canvas64 cv;
    // The fractional radius puts the rim at x = 52.3, so pixel 52 is roughly 30% covered; a radius
    // of 20 would end on a pixel boundary.
    cv.p.FillCircle({32, 32}, 20.3f, glm::vec4(1, 1, 1, 1));
    const float rim = cv.p.PixelAt(52, 32).a;
    EXPECT_GT(rim, 0.1f);
    EXPECT_LT(rim, 0.9f);
}

TEST(PainterTest, GradientsShadowsAndBlending) {
    Canvas64 cv;
    cv.p.FillRect({0, 0}, {64, 64},
                  Paint::Linear({0, 0}, glm::vec4(1, 0, 0, 1), {64, 0}, glm::vec4(0, 0, 1, 1)));
    EXPECT_GT(cv.p.PixelAt(0, 10).r, 0.95f);
    EXPECT_GT(cv.p.PixelAt(63, 10).b, 0.95f);
    EXPECT_NEAR(cv.p.PixelAt(32, 10).r, 0.5f, 0.05f);
    // Half-transparent white over red gives pink, still opaque.
    cv.p.FillRect({0, 0}, {64, 64}, glm::vec4(1, 1, 1, 0.5f));
    // The gradient has no green, so blending gives 1 * 0.5 + 0 * 0.5 = 0.5 green, and alpha 0.5 +
    // 1 * 0.5 = 1.
    const glm::vec4 mixed = cv.p.PixelAt(0, 10);
    EXPECT_NEAR(mixed.g, 0.5f, 0.02f);
    EXPECT_NEAR(mixed.a, 1.0f, 0.01f);

    Canvas64 sh;
    // The box spans 16 to 48 and is shifted by 4, so its far edge falls at y = 52; by y = 63 the
    // shadow must have faded to exactly zero.
    sh.p.DropShadow({16, 16}, {48, 48}, 8, 6, {0, 4}, glm::vec4(0, 0, 0, 0.5f));
    EXPECT_NEAR(sh.p.PixelAt(32, 36).a, 0.5f, 0.02f);  // under the panel: full shadow
    const float edge = sh.p.PixelAt(32, 52).a;         // at the offset edge: soft
    EXPECT_GT(edge, 0.05f);
    EXPECT_LT(edge, 0.45f);
    EXPECT_EQ(sh.p.PixelAt(32, 63).a, 0.0f);

    // Six digits imply alpha 1; each pair is divided by 255, so B3 (179) becomes about 0.702.
    EXPECT_EQ(Painter::Hex("#FFB3C7"), glm::vec4(1, 0xB3 / 255.0f, 0xC7 / 255.0f, 1));
    glm::vec4 c(0);
    EXPECT_TRUE(Painter::ParseColor("#00000080", c));
    EXPECT_NEAR(c.a, 0x80 / 255.0f, 1e-6f);
    // Bad input is reported through the return value: first a wrong digit count, then digits that
    // are not hexadecimal.
    EXPECT_FALSE(Painter::ParseColor("#12345", c));
    EXPECT_FALSE(Painter::ParseColor("#GG0000", c));
}

TEST(PainterTest, TextLeavesInkInsideItsBox) {
    Canvas64 cv;
    cv.p.DrawText("7", {0, 0}, {64, 64}, 48, glm::vec4(0, 0, 0, 1));
    int ink = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ink += cv.p.PixelAt(x, y).a > 0.5f;
    EXPECT_GT(ink, 60);
    EXPECT_EQ(cv.p.PixelAt(1, 1).a, 0.0f);  // centred: the corner stays clear
}

TEST(SpriteAtlasTest, SpritesArePaintedOnceOnFirstUseAndFoundByPath) {
    SpriteAtlas& atlas = SpriteAtlas::GetOrCreate("TestIcons");
    int paints = 0;
    // Registering only stores the callback. It captures the counter by reference, so it must not
    // run after this test's locals are gone.
    atlas.Register("coin_02", 40, 30, [&](Painter& p) {
        ++paints;
        p.Clear(glm::vec4(1, 0.8f, 0, 1));
    });
    EXPECT_EQ(paints, 0);
    const Sprite* s = atlas.GetSprite("coin_02");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(atlas.GetSprite("coin_02"), s);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(s->size, glm::vec2(40, 30));
    ASSERT_NE(s->texture, nullptr);
    // The sprite's region holds what its painter drew.
    const int x = static_cast<int>(s->uvMin.x * s->texture->width + 0.5f);
    // Adding 0.5 before truncating rounds to the nearest pixel, so float error in the UVs cannot
    // shift the lookup by one.
    const int y = static_cast<int>(s->uvMin.y * s->texture->height + 0.5f);
    EXPECT_NEAR((s->uvMax.x - s->uvMin.x) * s->texture->width, 40, 0.01f);
    EXPECT_EQ(s->texture->At(x, y)[0], 255);
    // The last pixel of a 40x30 sprite is at offset (39, 29).
    EXPECT_EQ(s->texture->At(x + 39, y + 29)[3], 255);

    // A path is "Atlas/", the atlas name, then the sprite name; an unknown atlas or sprite yields
    // null.
    EXPECT_EQ(SpriteAtlas::FindSprite("Atlas/TestIcons/coin_02"), s);
    EXPECT_EQ(SpriteAtlas::FindSprite("Atlas/TestIcons/nope"), nullptr);
    EXPECT_EQ(SpriteAtlas::FindSprite("Atlas/NoAtlas/coin_02"), nullptr);
    EXPECT_EQ(atlas.GetSprite("unknown"), nullptr);

    // A new look for the same name keeps the sprite object, so images follow it.
    const uint64_t v = s->version;
    atlas.Register("coin_02", 40, 30, [](Painter& p) { p.Clear(glm::vec4(0, 0, 1, 1)); });
    EXPECT_EQ(atlas.GetSprite("coin_02"), s);
    // Read through the old pointer, so a holder that remembers the version can notice the repaint.
    EXPECT_GT(s->version, v);
}

TEST(SpriteAtlasTest, BleedingGivesTransparentEdgesTheirNeighboursColour) {
    Canvas64 cv;
    cv.p.FillRect({0, 0}, {10, 64}, glm::vec4(1, 0, 0, 1));
    cv.p.BleedEdges();
    // The fill covers x 0 to 9, so x = 10 is the first empty pixel. It takes the red but keeps
    // alpha 0, which stops filtered sampling from mixing a dark fringe into the edge.
    const glm::vec4 next = cv.p.PixelAt(10, 20);
    EXPECT_EQ(next.a, 0.0f);
    EXPECT_GT(next.r, 0.99f);
    EXPECT_GT(cv.p.PixelAt(11, 20).r, 0.99f);  // two pixels deep
    EXPECT_EQ(cv.p.PixelAt(30, 20).r, 0.0f);
}

}  // namespace
