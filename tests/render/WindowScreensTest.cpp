// The loading screen and the settings window drawn offscreen at 540x960, as the player
// sees them; the pictures go to docs/screenshots/ and the pixels are checked where the
// layout puts things.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameUI.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "render/OffscreenRenderTest.h"
#include "support/GameTest.h"
#include "ui/framework/LoadingWindow.h"
#include "ui/framework/UIRootTwoD.h"
#include "ui/framework/WindowMgr.h"
#include "ui/settings/SettingWindow.h"
#include "ui/settings/SettingsMgr.h"

namespace {

class WindowScreensTest : public OffscreenRenderTest<GameTest> {
  protected:
    void SetUp() override {
        OffscreenRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::Input::SetScreenSize(540, 960);
        engine::TweenManager::Init();
        RegisterGameUI();
        UIRootTwoD::Ensure();
    }

    engine::Image Draw(const std::string& name) {
        engine::UIDrawList ui;
        UIRootTwoD::Instance()->canvas()->BuildDrawList(ui);
        renderer_->Render(&ui);
        engine::Image img = LastFrame();
        // Into the documentation's pictures; a read-only source tree gets them beside the
        // test instead.
        std::filesystem::path dir =
            std::filesystem::path(BRIGHTMILL_SOURCE_DIR) / "docs" / "screenshots";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        std::string file = (dir / name).string();
        if (!renderer_->Screenshot(file)) {
            file = (std::filesystem::current_path() / name).string();
            EXPECT_TRUE(renderer_->Screenshot(file));
        }
        EXPECT_GT(std::filesystem::file_size(file, ec), 20000u) << file;
        return img;
    }
    // The pixel at reference coordinates (1080 x 1920, origin top-left).
    static glm::ivec3 At(const engine::Image& img, float x, float y) {
        const int px = std::clamp(static_cast<int>(x * img.width / 1080.0f), 0, img.width - 1);
        const int py = std::clamp(static_cast<int>(y * img.height / 1920.0f), 0, img.height - 1);
        const uint8_t* p = img.At(px, py);
        return {p[0], p[1], p[2]};
    }
};

TEST_F(WindowScreensTest, LoadingScreen) {
    WindowMgr::Instance().OpenWindow<LoadingWindow>();
    // No configuration and no managers here: the bar creeps to its waiting cap.
    RunSeconds(1.9f);
    LoadingWindow* w = LoadingWindow::Instance();
    ASSERT_NE(w, nullptr);
    EXPECT_GT(w->progress(), 0.5f);
    EXPECT_LT(w->progress(), 0.7f);
    const engine::Image img = Draw("loading.png");
    EXPECT_GT(Colours(img), 400u);

    // Sky blue at the top, pink towards the bottom.
    const glm::ivec3 top = At(img, 540, 20), bottom = At(img, 540, 1900);
    EXPECT_GT(top.b, top.r + 20);
    EXPECT_GT(bottom.r, bottom.b);
    // The title's white letters with their chocolate outline: both in the title band.
    int white = 0, brown = 0;
    for (float x = 150; x < 930; x += 3) {
        const glm::ivec3 c = At(img, x, 390);
        white += c.r > 240 && c.g > 240 && c.b > 240;
        brown += c.r < 150 && c.g < 110 && c.b < 100;
    }
    EXPECT_GT(white, 20);
    EXPECT_GT(brown, 10);
    // The bar: pink fill at its left end, the cream track at its right end.
    const float barY = 1920 - 330 - 55;
    const glm::ivec3 fill = At(img, 200, barY), track = At(img, 900, barY);
    EXPECT_GT(fill.r, fill.g + 40) << fill.r << "," << fill.g << "," << fill.b;
    EXPECT_GT(track.g, fill.g + 40) << track.r << "," << track.g << "," << track.b;
}

TEST_F(WindowScreensTest, SettingsWindow) {
    SettingsMgr::Instance().Init();
    SettingsMgr::Instance().SetOpenVibrate(false);  // one switch off, to show both looks
    // The game's sky behind the window (the factory scene is not part of this picture).
    engine::Node* cam = engine::Node::Create("Main Camera");
    cam->AddComponent<engine::Camera>();
    WindowMgr::Instance().OpenWindow<SettingWindow>();
    RunSeconds(0.5f);
    SettingWindow* w = SettingWindow::Instance();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->tweener.IsActive());
    const engine::Image img = Draw("settings.png");
    EXPECT_GT(Colours(img), 300u);

    // The mask dims the sky outside the panel; the panel is cream.
    const glm::ivec3 outside = At(img, 540, 60), panel = At(img, 110, 900);
    EXPECT_LT(outside.r + outside.g + outside.b, 600);
    EXPECT_GT(panel.r, 240);
    EXPECT_GT(panel.g, 215);
    EXPECT_GT(panel.r, panel.b + 15);
    // The switches: sound on (mint badge), vibration off (grey badge with a red slash).
    // The panel's top edge is at 970 - 590; the icon row starts 150 below it, 240 high.
    const float iconY = 970 - 590 + 150 + 120;
    const glm::ivec3 sound = At(img, 540 - 280, iconY + 75);
    EXPECT_GT(sound.g, sound.r + 30) << sound.r << "," << sound.g << "," << sound.b;
    int red = 0;
    for (float d = -70; d <= 70; d += 2) {
        const glm::ivec3 c = At(img, 540 + 280 + d, iconY - d);
        red += c.r > 200 && c.g < 120 && c.b < 140;
    }
    EXPECT_GT(red, 10);
}

}  // namespace
