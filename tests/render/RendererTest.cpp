// Renders small scenes offscreen (SDL's offscreen driver with EGL) and checks the pixels.
// Skips only when no OpenGL context can be had at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Palette.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "render/OffscreenRenderTest.h"
#include "support/AllocationCount.h"

// The software GL driver keeps a few blocks until its modules are unloaded, where the leak
// checker can no longer name them; the GPU tests check memory errors but not leaks.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
#endif
#endif

namespace engine {
namespace {

using platform::Window;

// Runs before the offscreen suite opens its window, so SDL starts from nothing here.
TEST(WindowTest, WithoutADisplayTheWindowFailsAndPointsToHeadless) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "a display is present: a window would open";
    std::string error;
    platform::WindowOptions o;  // windowed
    auto w = Window::Create(o, error);
    if (w) GTEST_SKIP() << "this SDL found a video driver without a display";
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

struct Shape {
    MeshRenderer* renderer;
    glm::vec3 center;
};

// Four samples: covers the multisampled path, which a software rasteriser skips by default.
class RendererTest : public OffscreenRenderTest<::testing::Test, 4> {
protected:
    void SetUp() override {
        OffscreenRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Scene::Reset();
        RenderSettings::Reset();
        Input::SetScreenSize(540, 960);
    }
    void TearDown() override { Scene::Reset(); }

    // The candy-factory look in miniature: a cream floor with pastel shapes, a camera above
    // and in front looking down, the sun from above-front.
    void BuildScene() {
        Node* cam = Node::Create("Main Camera");
        cam->SetPosition({0, 14, -16});
        cam->SetEulerAngles({38, 0, 0});
        camera = cam->AddComponent<Camera>();
        Node* sun = Node::Create("Directional Light");
        sun->SetEulerAngles({55, 30, 0});
        light = sun->AddComponent<Light>();

        MeshBuilder b;
        b.SetColor(Palette::Cream).RoundedBox({16, 0.6f, 16}, 0.25f, 4);
        Add("Ground", b, {0, -0.3f, 4}, false);
        b.Clear();
        b.SetGradient(Shade(Palette::Pink, -0.1f), Palette::Pink)
            .RoundedBox({2.4f, 2.4f, 2.4f}, 0.5f, 6);
        pink = Add("PinkBox", b, {3.5f, 1.2f, 3}, true);
        b.Clear();
        b.SetColor(Palette::Mint).Sphere(1.3f, 32, 20);
        mint = Add("MintBall", b, {-3.5f, 1.3f, 3}, true);
        b.Clear();
        b.SetColor(Palette::Lemon).Cylinder(0.9f, 2.6f, 32);
        Add("LemonCan", b, {0, 1.3f, 7}, true);
        b.Clear();
        b.SetColor(Palette::Lavender).Torus(1.1f, 0.35f, 40, 16);
        Add("LavenderRing", b, {0.5f, 0.35f, 0.5f}, true);
        b.Clear();
        b.SetColor(Palette::Sky).Extrude(MeshBuilder::StarOutline(5, 1.2f, 0.55f), 0.5f, 0.1f, 2);
        Node* star = Add("Star", b, {-1.5f, 1.6f, 9.5f}, true).renderer->node();
        star->SetEulerAngles({0, 15, 0});
        b.Clear();
        b.SetColor(Palette::Chocolate).Extrude(MeshBuilder::HeartOutline(1.6f), 0.5f, 0.1f, 2);
        Node* heart = Add("Heart", b, {4.5f, 1.0f, 8.5f}, true).renderer->node();
        heart->SetEulerAngles({0, -20, 0});

        Node* fx = Node::Create("Sparkles");
        fx->SetPosition({-1.5f, 3.5f, 4});
        sparkles = fx->AddComponent<ParticleSystem>();
        sparkles->Stop(true);
        sparkles->burstCount = 40;
        sparkles->startSpeed = {1.5f, 3.5f};
        sparkles->spreadAngle = 70;
        sparkles->gravityModifier = 0.3f;
        sparkles->startSize = {0.35f, 0.6f};
        sparkles->startColor = Palette::Lemon;
        sparkles->startColor2 = Palette::White;
        sparkles->lifetime = {5, 5};
        sparkles->Play();
        sparkles->Simulate(0.3f);
    }

    Shape Add(const char* name, const MeshBuilder& b, const glm::vec3& pos, bool casts) {
        Node* n = Node::Create(name);
        n->SetPosition(pos);
        auto* mr = n->AddComponent<MeshRenderer>(b.BuildShared(), std::make_shared<Material>());
        mr->castShadow = casts;
        return {mr, pos};
    }

    // A panel at the bottom of the canvas and a small textured badge, in canvas pixels.
    void BuildUi() {
        ui.Clear();
        ui.canvasSize = {1080, 1920};
        badge.Resize(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                uint8_t* p = badge.At(x, y);
                const bool on = (x + y) % 2 == 0;
                p[0] = on ? 255 : 123, p[1] = on ? 229 : 75, p[2] = on ? 143 : 58, p[3] = 255;
            }
        badge.linearFilter = false;
        Quad({60, 60, 960, 220}, PackColor(glm::vec4(1, 1, 1, 0.92f)), nullptr);
        Quad({100, 100, 140, 140}, 0xffffffffu, &badge);
    }
    void Quad(const glm::vec4& r, uint32_t color, const Image* tex) {
        const uint32_t base = static_cast<uint32_t>(ui.vertices.size());
        ui.vertices.push_back({{r.x, r.y}, {0, 1}, color});
        ui.vertices.push_back({{r.x + r.z, r.y}, {1, 1}, color});
        ui.vertices.push_back({{r.x + r.z, r.y + r.w}, {1, 0}, color});
        ui.vertices.push_back({{r.x, r.y + r.w}, {0, 0}, color});
        UIDrawCmd cmd;
        cmd.texture = tex;
        cmd.firstIndex = static_cast<uint32_t>(ui.indices.size());
        cmd.indexCount = 6;
        ui.indices.insert(ui.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        ui.cmds.push_back(cmd);
    }

    Image Draw() {
        renderer_->Render(&ui);
        return LastFrame();
    }
    // Pixel at a window position with the origin at the bottom-left (the camera's screen).
    static glm::ivec3 At(const Image& img, float x, float y) {
        const int px = std::clamp(static_cast<int>(x), 0, img.width - 1);
        const int py = std::clamp(img.height - 1 - static_cast<int>(y), 0, img.height - 1);
        const uint8_t* p = img.At(px, py);
        return {p[0], p[1], p[2]};
    }
    static int Brightness(const glm::ivec3& c) { return c.r + c.g + c.b; }

    Camera* camera = nullptr;
    Light* light = nullptr;
    Shape pink{}, mint{};
    ParticleSystem* sparkles = nullptr;
    UIDrawList ui;
    Image badge;
};

TEST_F(RendererTest, SceneWithSkyShapesShadowParticlesAndUi) {
    BuildScene();
    BuildUi();
    const Image img = Draw();
    const std::string path = (std::filesystem::current_path() / "render_scene.png").string();
    ASSERT_TRUE(renderer_->Screenshot(path));
    EXPECT_TRUE(std::filesystem::file_size(path) > 10000) << path;
    std::cout << "screenshot: " << path << "\n";

    // Many distinct colours, not a flat fill.
    EXPECT_GT(Colours(img), 200u);

    // The sky: blue at the top, turning lighter towards the horizon.
    const RenderSettings& rs = RenderSettings::Get();
    const glm::ivec3 top = At(img, 10, 955), lower = At(img, 10, 700);
    EXPECT_NEAR(top.b, rs.skyTop.b * 255, 6);
    EXPECT_NEAR(top.r, rs.skyTop.r * 255, 6);
    EXPECT_GT(lower.r, top.r + 20);  // lighter, warmer
    EXPECT_GT(top.b, top.r + 60);

    // Shapes where the camera puts them: the pink box on the right, the mint ball on the
    // left (the left-handed world is not mirrored), each in its own colour.
    const glm::vec3 ps = camera->WorldToScreenPoint(pink.center);
    const glm::vec3 ms = camera->WorldToScreenPoint(mint.center);
    EXPECT_GT(ps.x, 270);
    EXPECT_LT(ms.x, 270);
    const glm::ivec3 pc = At(img, ps.x, ps.y), mc = At(img, ms.x, ms.y);
    EXPECT_GT(pc.r, pc.g + 25) << "pink box pixel " << pc.r << "," << pc.g << "," << pc.b;
    EXPECT_GT(mc.g, mc.r + 25) << "mint ball pixel " << mc.r << "," << mc.g << "," << mc.b;

    // The UI on top: the textured badge's corner texel is the lemon colour, untouched.
    const float s = 540.0f / 1080.0f;
    const glm::ivec3 b = At(img, (100 + 5) * s, (100 + 140 - 5) * s);
    EXPECT_EQ(b, glm::ivec3(255, 229, 143));
}

TEST_F(RendererTest, ShadowsDarkenTheGroundBehindCasters) {
    BuildScene();
    ui.Clear();
    // Sun from the upper right so the pink box's shadow falls to its left, in plain view;
    // look at the ground just left of the box.
    const glm::vec3 want = glm::normalize(glm::vec3(-1, -1.4f, 0.2f));
    const glm::vec3 axis = glm::cross(glm::vec3(0, 0, 1), want);
    light->node()->SetRotation(glm::angleAxis(std::acos(want.z), glm::normalize(axis)));
    const glm::vec3 L = light->direction();
    ASSERT_NEAR(glm::distance(L, want), 0.0f, 1e-4f);
    const glm::vec3 spot =
        pink.center + glm::vec3(L.x, 0, L.z) / glm::length(glm::vec2(L.x, L.z)) * 1.9f;
    const glm::vec3 sp = camera->WorldToScreenPoint({spot.x, 0.01f, spot.z});
    const int shaded = Brightness(At(Draw(), sp.x, sp.y));
    for (MeshRenderer* mr : RenderRegistry::Get().meshRenderers()) mr->castShadow = false;
    const int lit = Brightness(At(Draw(), sp.x, sp.y));
    EXPECT_LT(shaded, lit - 40) << "shaded " << shaded << " lit " << lit;
    EXPECT_GT(shaded, lit / 3);  // soft: the ambient light still shows the floor
}

TEST_F(RendererTest, AMovingCasterOverSettledOnesLooksAsAFullRedrawOfTheMapWould) {
    BuildScene();
    ui.Clear();
    Node* heart = nullptr;
    for (MeshRenderer* mr : RenderRegistry::Get().meshRenderers())
        if (mr->node()->name() == "Heart") heart = mr->node();
    ASSERT_NE(heart, nullptr);
    for (int i = 0; i < 40; ++i) renderer_->Render(&ui);  // every caster settles
    // The heart walks off: each frame copies back only what it darkened and darkens anew.
    for (int i = 0; i < 6; ++i) {
        heart->SetPosition(heart->position() + glm::vec3(-0.35f, 0.0f, 0.15f));
        renderer_->Render(&ui);
    }
    ASSERT_LT(renderer_->frame().sceneViews.at(0).shadow.settledBatches,
              renderer_->frame().sceneViews.at(0).shadow.casters.count);  // one is moving
    const Image partial = Draw();
    // Another map size and back: the next frame redraws and copies the whole map.
    RenderSettings& rs = RenderSettings::Get();
    const int res = rs.shadowResolution;
    rs.shadowResolution = res / 2;
    renderer_->Render(&ui);
    rs.shadowResolution = res;
    const Image full = Draw();
    ASSERT_EQ(partial.pixels.size(), full.pixels.size());
    size_t differing = 0;
    for (size_t i = 0; i < full.pixels.size(); ++i) differing += partial.pixels[i] != full.pixels[i];
    EXPECT_EQ(differing, 0u) << "the partly copied map left traces";
}

TEST_F(RendererTest, TheSceneUnderOpaqueUiIsLeftUndrawnAndTheFrameLooksTheSame) {
    BuildScene();
    BuildUi();  // the opaque badge sits at canvas (100, 100), 140 across
    const Image shown = Draw();
    // The badge's inside, less a margin, is all the scene needs to leave.
    ui.occluders.push_back({104, 104, 132, 132});
    const Image occluded = Draw();
    ASSERT_EQ(shown.pixels.size(), occluded.pixels.size());
    size_t differing = 0;
    for (size_t i = 0; i < shown.pixels.size(); ++i) differing += shown.pixels[i] != occluded.pixels[i];
    EXPECT_EQ(differing, 0u);
    // Without the panel on top, the occluded rectangle shows that nothing was drawn there:
    // the clear colour of the sky's horizon, where the pink box stood in front of it before.
    ui.Clear();
    ui.canvasSize = {1080, 1920};
    ui.occluders.push_back({0, 0, 1080, 1920});
    const Image empty = Draw();
    const RenderSettings& rs = RenderSettings::Get();
    const glm::vec3 ps = camera->WorldToScreenPoint(pink.center);
    const glm::ivec3 c = At(empty, ps.x, ps.y);
    EXPECT_NEAR(c.r, rs.skyHorizon.r * 255, 2);
    EXPECT_NEAR(c.g, rs.skyHorizon.g * 255, 2);
    EXPECT_NEAR(c.b, rs.skyHorizon.b * 255, 2);
    EXPECT_LE(Colours(empty), 2u);
}

TEST_F(RendererTest, ParticlesShowAndGoAway) {
    BuildScene();
    ui.Clear();
    const Image with = Draw();
    sparkles->Stop(true);
    const Image without = Draw();
    const glm::vec3 c = camera->WorldToScreenPoint(sparkles->node()->position());
    int changed = 0;
    for (int dy = -60; dy <= 60; dy += 2)
        for (int dx = -60; dx <= 60; dx += 2)
            if (At(with, c.x + dx, c.y + dy) != At(without, c.x + dx, c.y + dy)) ++changed;
    EXPECT_GT(changed, 100);
}

TEST_F(RendererTest, UiModelIsDrawnInItsWindowRectangle) {
    // No scene camera at all: only a panel and a product model inside it.
    Node* holder = Node::Create("ProductModel");
    holder->SetPosition({540, 960, 0});
    holder->SetLocalScale({100, 100, 100});
    MeshBuilder b;
    b.SetColor(Palette::Pink).Sphere(1, 24, 16);
    b.SetColor(Palette::Cream).SetTransform({0, -1.6f, 0}).Cylinder(0.12f, 2, 12);
    Node* part = Node::Create("Lollipop", holder);
    part->AddComponent<MeshRenderer>(b.BuildShared(), std::make_shared<Material>());
    holder->SetLayerRecursive(Layers::UI);
    ui.Clear();
    ui.canvasSize = {1080, 1920};
    Quad({240, 660, 600, 600}, PackColor(Palette::Lavender), nullptr);
    UIDrawCmd cmd;
    cmd.kind = UIDrawCmd::Kind::Model;
    cmd.model = holder;
    cmd.viewport = {340, 760, 400, 400};
    ui.cmds.push_back(cmd);
    const Image img = Draw();
    renderer_->Screenshot((std::filesystem::current_path() / "render_ui_model.png").string());
    // The lollipop's head is pink where the model's own camera puts it, inside the
    // viewport; the panel stays lavender outside the viewport.
    ASSERT_EQ(renderer_->frame().modelViews.size(), 1u);
    const RenderFrame::View& v = renderer_->frame().modelViews[0];
    const glm::vec4 c = v.viewProj * glm::vec4(holder->position(), 1);
    const glm::vec2 hp =
        (glm::vec2(c) / c.w * 0.5f + 0.5f) * glm::vec2(v.viewport.z, v.viewport.w) +
        glm::vec2(v.viewport.x, v.viewport.y);
    EXPECT_GT(hp.y, v.viewport.y + v.viewport.w * 0.5f);  // head up, stick down
    const glm::ivec3 head = At(img, hp.x, hp.y);
    EXPECT_GT(head.r, head.b + 15) << head.r << "," << head.g << "," << head.b;
    EXPECT_EQ(At(img, 130, 340), glm::ivec3(195, 177, 225));
}

TEST_F(RendererTest, UiCanvasKeepsItsAspectAndHonoursClipRectangles) {
    // A square canvas on the portrait target: scaled by 0.5 and centred, 210 px of scene
    // above and below. A canvas-wide quad clipped to the canvas's lower half.
    ui.Clear();
    ui.canvasSize = {1080, 1080};
    Quad({0, 0, 1080, 1080}, PackColor(Palette::Pink), nullptr);
    ui.cmds.back().clip = {0, 0, 1080, 540};
    const Image img = Draw();
    const glm::ivec3 pink(255, 179, 199);
    EXPECT_EQ(At(img, 270, 210 + 100), pink);  // inside the clip
    EXPECT_EQ(At(img, 5, 212), pink);          // the canvas's lower-left corner
    EXPECT_NE(At(img, 270, 210 + 400), pink);  // clipped away
    EXPECT_NE(At(img, 270, 200), pink);        // below the canvas
    EXPECT_NE(At(img, 270, 960 - 100), pink);  // above it
}

TEST_F(RendererTest, SteadyFrameAllocatesNothingAndUploadsMeshesOnce) {
    BuildScene();
    BuildUi();
    // A few frames first: the driver compiles its shader variants on first use.
    for (int i = 0; i < 10; ++i) renderer_->Render(&ui);
    EXPECT_GT(renderer_->stats().drawCalls, 5u);
    AllocationCount::Start();
    renderer_->Render(&ui);
    EXPECT_EQ(AllocationCount::Stop(), 0);
    EXPECT_EQ(renderer_->stats().meshUploads, 0u);
    EXPECT_EQ(renderer_->stats().textureUploads, 0u);
    // A changed image goes up again, once.
    badge.At(0, 0)[0] = 1;
    ++badge.version;
    renderer_->Render(&ui);
    EXPECT_EQ(renderer_->stats().textureUploads, 1u);
}

}  // namespace
}  // namespace engine
