// Screenshots of the economy's panels in the real factory scene and of its windows,
// rendered offscreen: a factory with 1, 5 and 10 floors and their panels, a floor at a star
// step, the lock panel with a running build timer, the floor cards in both stages and the
// new-product window. The PNGs land in the working directory; with
// BRIGHTMILL_SCREENSHOT_DIR set they are copied there too (docs/screenshots).
#include <gtest/gtest.h>

#include "economy/EconomyFixture.h"
#include "economy/EconomyViews.h"
#include "economy/card/FloorCardWindow.h"
#include "economy/floor/NewItemWindow.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutLoader.h"
#include "render/OffscreenRenderTest.h"
#include "ui/art/SceneArt.h"
#include "ui/framework/UIRootTwoD.h"
#include "ui/framework/WindowMgr.h"
#include "ui/scene/FactoryCtrl.h"
#include "ui/scene/FactoryView.h"

namespace {

class PanelScreens : public OffscreenRenderTest<EconomyTest> {
protected:
    void SetUp() override {
        OffscreenRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::Input::SetScreenSize(540, 960);
        engine::EventSystem::InstallInLoop();
        engine::TweenManager::Init();
        engine::LayoutLoader::Install();
        RegisterSceneArt();
        WindowMgr::RegisterFrameworkWindows();
        EconomyViews::Install();
        UIRootTwoD::Ensure();
        StandardWorld(3);
    }
    // The scene as play starts it, with the first `floors` floors unlocked.
    void StartScene(int floors) {
        StartEconomy();
        CurrencyMgr::Instance().SetGold(5e4);
        for (int id = 1; id <= floors; ++id) Unlock(id);
        engine::Node* cam = engine::Node::Create("Main Camera");
        SceneArt::SetUpCamera(cam);
        FactoryCtrl::Instance().Init();
        RunFrames(3);
    }
    void Shot(const std::string& name) {
        RunFrames(2);
        engine::Canvas* canvas = engine::Canvas::Main();
        ASSERT_NE(canvas, nullptr);
        canvas->BuildDrawList(ui_);
        renderer_->Render(&ui_);
        engine::Image img;
        ASSERT_TRUE(renderer_->ReadPixels(img));
        EXPECT_GT(Colours(img), 300u) << name << " is nearly flat";
        ASSERT_FALSE(SaveShot(name).empty()) << name << " was not written";
    }
    engine::UIDrawList ui_;
};

TEST_F(PanelScreens, FactoryWithOneFloor) {
    StartScene(1);
    Shot("panels_factory_1");
    EXPECT_GE(ui_.worldCount, 2u);  // the floor panel and the lock panel
}

TEST_F(PanelScreens, FactoryWithFiveFloorsAtStarSteps) {
    StartScene(5);
    const int levels[] = {1, 5, 10, 15, 25};
    for (int id = 1; id <= 5; ++id) {
        Floor(id).SetLv(levels[id - 1]);
        Floor(id).RefreshData();
    }
    FactoryCtrl::Instance().FindView(1)->RefreshFloor(false);
    Shot("panels_factory_5");
}

TEST_F(PanelScreens, FactoryWithTenFloors) {
    StartScene(10);
    Shot("panels_factory_10");
}

TEST_F(PanelScreens, LockPanelWithARunningBuildTimer) {
    AddFactories(1, 1, 1, 30.0f);  // every floor takes 30 minutes
    StartScene(1);
    Floor(2).Upgrade(false, false, false);  // the permit: the timer starts
    base::Clock::Advance(75);
    Shot("panels_build_timer");
}

TEST_F(PanelScreens, CardWindowInBothStagesAndTheNewProduct) {
    Flags().floor_card_enable = true;
    StartScene(5);
    FloorCardWindow::OpenWindow(6, nullptr);
    RunFrames(30);
    Shot("panels_cards_stage1");
    FloorCardWindow* w = FloorCardWindow::Instance();
    w->node()->Find("Root/cardStage01/cards/card2")->GetComponent<engine::Button>()->Press();
    RunFrames(5);
    Shot("panels_cards_stage2");
    WindowMgr::Instance().CloseWindow<FloorCardWindow>();
    RunFrames(30);
    NewItemWindow::Instance()->ShowWindow(2, 3, &Floor(6));
    RunFrames(40);
    Shot("panels_new_item");
}

}  // namespace
