// The late factory from a played save (tests/fixtures/late_factory.store: ten floors at
// level 25, every floor throwing, the chute full), its 3D scene drawn as the game draws it
// at 540x960: a steady frame stays within the art budget of triangles and draw calls
// (docs/art.md). The screenshot lands in the working directory (and in
// BRIGHTMILL_SCREENSHOT_DIR when that is set).
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "render/OffscreenRenderTest.h"
#include "support/LateGame.h"

namespace {

class LateFactoryRenderTest : public OffscreenRenderTest<> {};

TEST_F(LateFactoryRenderTest, ASteadyFrameOfTheLateFactoryStaysWithinTheArtBudget) {
    LateGame game;
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    EXPECT_GT(game.OnChute(), 80) << "the chute of the played save is not full";
    // Half a second for the still casters to settle into the kept part of the shadow map.
    for (int i = 0; i < 40; ++i) {
        game.Frame();
        renderer_->Render(nullptr);
    }
    std::vector<uint32_t> triangles, draws;
    for (int i = 0; i < 60; ++i) {
        game.Frame();
        renderer_->Render(nullptr);
        triangles.push_back(renderer_->stats().triangles);
        draws.push_back(renderer_->stats().drawCalls);
    }
    // A steady frame is the median one: now and then a frame also redraws the settled shadow
    // casters (a box stops on the belt, the arm starts or rests), which stays under the
    // ten-floor art view's limit.
    std::sort(triangles.begin(), triangles.end());
    std::sort(draws.begin(), draws.end());
    const uint32_t tri = triangles[triangles.size() / 2], drawn = draws[draws.size() / 2];
    std::cout << "late factory: " << tri << " triangles in " << drawn << " draws (median), "
              << triangles.back() << " in " << draws.back() << " at most\n";
    EXPECT_LE(tri, 57000u);
    EXPECT_LE(drawn, 104u);
    EXPECT_LT(triangles.back(), 85000u);
    EXPECT_LT(draws.back(), 160u);
    EXPECT_FALSE(SaveShot("late_factory").empty());
}

}  // namespace
