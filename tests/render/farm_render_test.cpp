// The farm world drawn the way the game draws it on a software rasteriser: every area with
// all ten machines and every manager building up, seen from the farm camera's start and from
// out in the fields. Checks the picture is a picture and the frame stays within its triangle
// and draw-call budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/EngineReset.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutLoader.h"
#include "render/OffscreenRenderTest.h"
#include "ui/art/FarmArt.h"
#include "ui/art/FarmSprites.h"
#include "ui/art/SceneArt.h"

namespace {

using engine::Node;

class FarmRenderTest : public OffscreenRenderTest<> {
  protected:
    void SetUp() override {
        OffscreenRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::ResetEngine();
        engine::Input::SetScreenSize(540, 960);
        engine::LayoutLoader::Install();
        RegisterSceneArt();
        FarmSprites::Register();
        FarmArt::Register();
        // The farm as play places it, everything built.
        Node* ctrl = Node::Create("FarmCtrl");
        ctrl->SetPosition({0, 100, 0});
        const engine::Template* tpl = engine::Assets::LoadTemplate(FarmArt::kTemplate);
        ASSERT_NE(tpl, nullptr);
        farm_ = engine::Instantiate(*tpl, ctrl);
        for (int a = 1; a <= FarmArt::kAreas; ++a)
            for (const auto& child :
                 farm_->Find("FactoryBuild/Area/Area_" + std::to_string(a))->children())
                child->SetActive(true);
        for (const auto& house : farm_->Find("FactoryBuild/Building")->children())
            house->SetActive(true);
        camera_ = farm_->Find("FactoryBuild/factoryCamera");
        ASSERT_NE(camera_, nullptr);
    }
    void TearDown() override { engine::ResetEngine(); }

    // The best of a few frames, and what the last one drew.
    double Frame() {
        renderer_->SetFinishEachFrame(true);
        for (int i = 0; i < 2; ++i) renderer_->Render(nullptr);
        double best = 1e9;
        for (int i = 0; i < 8; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            renderer_->Render(nullptr);
            best = std::min(best, std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - t0)
                                      .count());
        }
        return best;
    }

    Node* farm_ = nullptr;
    Node* camera_ = nullptr;
};

TEST_F(FarmRenderTest, TheFullFarmStaysWithinTheBudgetFromEveryWhereTheCameraGoes) {
    ASSERT_EQ(engine::Camera::main(), camera_->GetComponent<engine::Camera>());
    const glm::vec3 home = camera_->position();
    // The start (drawn first, so its shadow casters are all drawn as while the camera moves),
    // and the four corners of the farm camera's bounds (the fields around).
    const glm::vec3 places[] = {
        home, {0, home.y, 45}, {80, home.y, 45}, {0, home.y, 170}, {80, home.y, 170}};
    for (const glm::vec3& p : places) {
        camera_->SetPosition(p);
        const double ms = Frame();
        const auto& st = renderer_->stats();
        std::cout << "farm at (" << p.x << ", " << p.z << "): best frame " << ms << " ms, "
                  << st.triangles << " triangles, " << st.drawCalls << " draws, " << st.casters
                  << " shadow casters\n";
        EXPECT_GT(Colours(LastFrame()), 200u) << "a picture at " << p.x << ", " << p.z;
        // What the view and the shadow pass draw together.
        EXPECT_LT(st.triangles, 90000u) << "at " << p.x << ", " << p.z;
        EXPECT_LT(st.drawCalls, 230u) << "at " << p.x << ", " << p.z;
    }
}

}  // namespace
