// Screenshots of the factory scene art, rendered offscreen: the building with 1, 5 and 10
// floors stacked as the factory view stacks them, the machines of the five star steps, all
// sixty products, the packing line, the gift boxes, the flying rewards and a portal. The
// PNGs land in the working directory; with BRIGHTMILL_SCREENSHOT_DIR set they are copied
// there too (docs/screenshots). A second suite times a ten-floor frame the way the game
// renders it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/core/EngineReset.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "render/OffscreenRenderTest.h"
#include "ui/art/FloorArt.h"
#include "ui/art/LayoutArt.h"
#include "ui/art/PackingArt.h"
#include "ui/art/ProductArt.h"
#include "ui/art/SceneArt.h"

namespace {

using engine::Node;
using L = LayoutArt;

// A path with no template is recorded as a test failure and gives null. EXPECT is used because
// gtest's fatal ASSERT macros only compile in functions returning void. Callers here use the
// result unchecked, so each path must name a registered template.
Node* Spawn(const std::string& path, Node* parent = nullptr) {
    const engine::Template* t = engine::Assets::LoadTemplate(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? engine::Instantiate(*t, parent) : nullptr;
}

// The floor's step machine shown, as the floor view's ShowStepModel leaves it.
void ShowStep(Node* floor, int step) {
    Node* road = floor->Find("Road");
    // Every step node is set, not just the wanted one, so a floor can be switched from any earlier
    // state. A step outside 1 to kSteps leaves them all hidden.
    for (int s = 1; s <= FloorArt::kSteps; ++s)
        road->Find("level_" + std::to_string(s))->SetActive(s == step);
}

// A point on a product's flight from the produce point: up 6 in the middle, 5.5 across.
glm::vec3 ArcPoint(const glm::vec3& p0, float t) {
    const glm::vec3 p2 = p0 + glm::vec3(5.5f, -1.0f, 0);
    // This is the control point of a quadratic curve, which the curve is pulled towards but does
    // not reach. At t = 0.5 the weights are 0.25, 0.5 and 0.25, so the 6 raises the path by 3 over
    // the chord, 2.5 above p0 once the chord's drop of 0.5 is taken off.
    const glm::vec3 p1 = p0 + (p2 - p0) * 0.5f + glm::vec3(0, 6, 0);
    return (1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * p1 + t * t * p2;
}

// Stateless builder shared by the picture tests and the frame timing, so both draw the same
// building.
class SceneShots {
  public:
    // A building with `floors` floors under "Floors" at the slots' heights, sweets in the
    // air, on the chute and in the waiting box: a moment of play.
    static Node* Factory(int floors, const std::string& name = "Factory_1_1") {
        Node* factory = Spawn("Prefab/Factory/" + name);
        Node* parent = factory->Find("Floors");
        for (int a = 1; a <= floors; ++a) {
            Node* floor = Spawn("Prefab/Floor/Floor_Candy1_" + std::to_string(a), parent);
            floor->SetLocalPosition({0, 0, L::SlotZ(a)});
            // Pairs of floors share a step, highest at the bottom: floors 1 and 2 get 6 - 1 = 5,
            // floors 3 and 4 get 4, floors 9 and 10 get 1. The clamp takes effect from floor 11,
            // where 6 - 6 = 0 becomes 1.
            ShowStep(floor, std::clamp(6 - (a + 1) / 2, 1, 5));
            // Types run 1 to 6 and start over, so floor 7 is type 1 again and floor 10 is type 4.
            const int type = (a - 1) % 6 + 1;
            Spawn("Prefab/Item/" + ProductArt::ItemName(type, a),
                  floor->Find("FloorBase/ItemPoint/model"));
            // Read only after the floor has been moved to its slot, because the flight is laid out
            // from this point's final position.
            const glm::vec3 p0 = floor->Find("FloorBase/ProducePoint")->position();
            for (float t : {0.3f, 0.75f}) {
                Node* flying = Spawn("Prefab/Product/" + ProductArt::ProductName(type, a));
                flying->SetPosition(ArcPoint(p0, t));
                // The turn grows with the flight: -54 degrees at t = 0.3 and -135 at t = 0.75.
                flying->SetEulerAngles({-180 * t, 0, 0});
            }
            Node* sliding = Spawn("Prefab/Product/" + ProductArt::ProductName(type, a));
            sliding->SetPosition({L::kChuteX + 0.3f, L::kChuteFrontY + 0.5f, L::SlotZ(a) - 3.5f});
        }
        Node* box = Spawn("Prefab/Box/box_2", factory->Find("CurBoxPoint"));
        // Lid and flower are hidden so the sweets placed inside can be seen.
        box->Find("gift_box_lid")->SetActive(false);
        box->Find("flower")->SetActive(false);
        Node* points = box->Find("CandyPoints");
        // The box needs at least four candy points. The names run from type 1, number 3 to type 4,
        // number 6.
        for (size_t k = 0; k < 4; ++k)
            Spawn("Prefab/Product/" +
                      ProductArt::ProductName(static_cast<int>(k) % 6 + 1, static_cast<int>(k) + 3),
                  points->GetChild(k));
        Node* hand = factory->Find("Pack/robotHand");
        for (int k = 1; k <= 2; ++k) {
            Node* packed = Spawn("Prefab/Box/box_" + std::to_string(k * 2 + 1), hand);
            // The lay-down point is taken into the hand's own space, shifted there by one box step
            // per k and taken back out, so the row follows the hand's axes however the hand is
            // turned. k = 1 places box_3 and k = 2 places box_5.
            packed->SetPosition(hand->TransformPoint(hand->InverseTransformPoint(L::kLayDownPoint) +
                                                     glm::vec3(L::kBoxStep * k, 0, 0)));
            packed->SetEulerAngles({0, 90, 0});
        }
        // The popup sits on the first floor, so a building with no floors has to skip it:
        // GetChild(0) would have nothing to return.
        if (floors > 0) {
            Node* pop = Spawn("Prefab/Particle/coinCount");
            pop->SetPosition(
                factory->Find("Floors")->GetChild(0)->Find("FloorBase/coinCount")->position());
            // No game loop runs here, so the animation is moved on by hand to show the popup
            // partway through.
            pop->GetComponent<engine::AnimatorController>()->Advance(0.6f);
        }
        return factory;
    }
};

class ArtRenderTest : public OffscreenRenderTest<::testing::Test, 4> {
  protected:
    void SetUp() override {
        OffscreenRenderTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's own SetUp, so it is
        // checked again here before anything relies on the renderer.
        if (IsSkipped() || HasFatalFailure()) return;
        engine::ResetEngine();
        engine::Input::SetScreenSize(540, 960);
        RegisterSceneArt();
        camera_ = Node::Create("Main Camera");
        SceneArt::SetUpCamera(camera_);
    }
    void TearDown() override { engine::ResetEngine(); }

    // Renders, writes the PNG and checks it shows a picture, not a fill.
    void Shot(const std::string& name) {
        renderer_->Render(nullptr);
        engine::Image img;
        // The ASSERTs leave only this helper; the calling test carries on with its next shot.
        ASSERT_TRUE(renderer_->ReadPixels(img));
        EXPECT_GT(Colours(img), 300u) << name << " is nearly flat";
        const std::string path = SaveShot(name);
        // An empty path has to stop here, since file_size throws for a file that does not exist.
        ASSERT_FALSE(path.empty()) << name << " was not written";
        EXPECT_GT(std::filesystem::file_size(path), 20000u) << path;
        std::cout << "screenshot: " << path << "  (" << renderer_->stats().triangles
                  << " triangles, " << renderer_->stats().drawCalls << " draws)\n";
    }

    // The pixel the camera shows a world point at (window pixels, bottom-left origin).
    glm::ivec3 PixelAt(const glm::vec3& world) {
        const glm::vec3 s = camera_->GetComponent<engine::Camera>()->WorldToScreenPoint(world);
        // Reads the last rendered frame, so render first and leave the camera where it was, or the
        // projected point and the picture no longer match.
        const engine::Image img = LastFrame();
        const int x = std::clamp(static_cast<int>(s.x), 0, img.width - 1);
        // Image rows count from the top and screen y from the bottom: with 960 rows, y = 0 is row
        // 959. A point off the screen is clamped to an edge pixel instead of failing.
        const int y = std::clamp(img.height - 1 - static_cast<int>(s.y), 0, img.height - 1);
        const uint8_t* p = img.At(x, y);
        return {p[0], p[1], p[2]};
    }

    Node* camera_ = nullptr;
};

TEST_F(ArtRenderTest, FactoryWithOneFiveAndTenFloors) {
    for (int floors : {1, 5, 10}) {
        // Each pass starts from an empty scene so buildings do not overlap. The camera goes with
        // the old scene, which is why camera_ is created and assigned again.
        engine::Scene::Reset();
        camera_ = Node::Create("Main Camera");
        SceneArt::SetUpCamera(camera_);
        Node* factory = SceneShots::Factory(floors, floors == 5 ? "Factory_2_3" : "Factory_1_1");
        Shot("art_factory_" + std::to_string(floors));
        // The ground floor's machine stands where the camera looks, in its paint (not grass).
        const glm::vec3 machine =
            factory->Find("Floors")->GetChild(0)->Find("FloorBase/ItemPoint")->position() +
            glm::vec3(-2.2f, 0.6f, -1.0f);
        const glm::ivec3 c = PixelAt(machine);
        // Grass means green leads red by more than 10 and also beats blue: (120, 180, 90) would
        // fail, (200, 180, 90) passes.
        EXPECT_FALSE(c.g > c.r + 10 && c.g > c.b)
            << "grass where the ground floor's machine should be";
    }
    // The top of the scroll range with ten floors: the camera's highest z.
    camera_->SetPosition(SceneArt::kCameraPosition + glm::vec3(0, 0, 9 * 11 + 5));
    // Uses the ten-floor building left by the loop's last pass; only the camera has moved, by 9 *
    // 11 + 5 = 104 in z.
    Shot("art_factory_10_top");
}

TEST_F(ArtRenderTest, FloorAtEachStarStep) {
    Node* factory = Spawn("Prefab/Factory/Factory_4_2");
    for (int s = 1; s <= 5; ++s) {
        // Takes floors 11, 13, 15, 17 and 19, each placed in slot s and showing step s, so the
        // steps climb with the building.
        Node* floor = Spawn("Prefab/Floor/Floor_Candy1_" + std::to_string(s * 2 + 9),
                            factory->Find("Floors"));
        floor->SetLocalPosition({0, 0, L::SlotZ(s)});
        ShowStep(floor, s);
        Spawn("Prefab/Item/" + ProductArt::ItemName(s, s + 2),
              floor->Find("FloorBase/ItemPoint/model"));
    }
    camera_->SetPosition({-0.5f, 31, -6});
    Shot("art_steps");
}

TEST_F(ArtRenderTest, SixtyProducts) {
    camera_->SetPosition({0, 7.3f, -21.5f});
    camera_->SetEulerAngles({0, 0, 0});
    camera_->GetComponent<engine::Camera>()->fieldOfView = 44;
    for (int t = 1; t <= 6; ++t)
        for (int i = 1; i <= 10; ++i) {
            Node* p = Spawn("Prefab/Product/" + ProductArt::ProductName(t, i));
            // Six columns centred on x = 0, from -3.625 to 3.625, one per type. Number 1 is the
            // top row at y = 13.85 and number 10 the bottom at 0.8, so the middle lies close to
            // the camera's height of 7.3.
            p->SetPosition({(t - 3.5f) * 1.45f, (10 - i) * 1.45f + 0.8f, 0});
            p->SetEulerAngles({-12, 0, 0});
        }
    Shot("art_products");
}

TEST_F(ArtRenderTest, PackingLineMidCycle) {
    Node* factory = SceneShots::Factory(1, "Factory_5_1");
    // The arm has just lifted the full box; its lid rides the feeder.
    auto* arm =
        factory->Find("Pack/robotHand/robotHand_1")->GetComponent<engine::AnimatorController>();
    Node* carry = factory->Find("Pack/robotHand/robotHand_1")->Find(PackingArt::kCarryPath);
    Node* full = Spawn("Prefab/Box/box_4");
    full->Find("gift_box_lid")->SetActive(false);
    full->Find("flower")->SetActive(false);
    for (size_t k = 0; k < full->Find("CandyPoints")->childCount(); ++k)
        Spawn("Prefab/Product/" +
                  ProductArt::ProductName(static_cast<int>(k) % 6 + 1, static_cast<int>(k) + 1),
              full->Find("CandyPoints")->GetChild(k));
    bool picked = false;
    // The listener must be in place before the arm is advanced, or the pick-up event is missed. It
    // captures locals by reference, so the arm must not be advanced after this test body ends. The
    // picked flag makes only the first matching event attach the box.
    arm->SetEventListener([&](const engine::AnimationEvent& e) {
        if (e.function == "AnimatorState" && e.intParameter == 0 && !picked) {
            full->SetPosition(carry->position() - glm::vec3(0, L::kBoxHeight, 0));
            full->SetParent(carry, true);
            picked = true;
        }
    });
    arm->SetSpeed(2);
    arm->SetTrigger("Pack");
    // 50 steps of 1/60 s at double speed play about 1.67 s of the animation, which has to include
    // the pick-up event; the ASSERT below stops the test if it does not.
    for (int i = 0; i < 50; ++i) arm->Advance(1.0f / 60);
    ASSERT_TRUE(picked);
    Node* lid = Spawn("Prefab/Box/gift_box_lid_4");
    lid->SetPosition(glm::mix(factory->Find("Pack/StartPoint")->position(),
                              factory->Find("Pack/TargetPoint")->position(), 0.6f));
    Node* burst = Spawn("Prefab/Particle/FX_money");
    burst->SetPosition(factory->Find("CurBoxPoint")->position() + glm::vec3(0, 3, 0));
    std::vector<engine::ParticleSystem*> systems;
    burst->GetComponentsInChildren<engine::ParticleSystem>(systems);
    // Particles are also moved on by hand, otherwise the still would catch the burst at its very
    // start.
    for (auto* ps : systems) ps->Simulate(0.3f);
    camera_->SetPosition({2.5f, 12, -25});
    camera_->SetEulerAngles({38, 0, 0});
    Shot("art_packing");
}

TEST_F(ArtRenderTest, GiftBoxesOpenAndPacked) {
    camera_->SetPosition({0, 14.5f, -9.0f});
    camera_->SetEulerAngles({50, 0, 0});
    for (int id = 1; id <= 5; ++id)
        for (int row = 0; row < 2; ++row) {
            Node* box = Spawn("Prefab/Box/box_" + std::to_string(id));
            // Boxes 1 to 3 stand at x = -3.7, 0 and 3.7. Boxes 4 and 5 go 7.4 further back,
            // shifted by half a gap to -1.85 and 1.85. Row 1 puts a second copy 3.5 behind each
            // box.
            box->SetPosition({((id - 1) % 3 - 1) * 3.7f + (id > 3 ? 1.85f : 0), 0,
                              (id > 3 ? 7.4f : 0) + row * 3.5f});
            // The rear copy keeps its lid and flower and shows the packed look; only the front one
            // is opened and filled.
            if (row == 1) continue;
            box->Find("gift_box_lid")->SetActive(false);
            box->Find("flower")->SetActive(false);
            Node* points = box->Find("CandyPoints");
            // The remainders keep types within 1 to 6 and numbers within 1 to 10 for any count of
            // points. Box 5 at k = 1 gives type 1, number 9.
            for (size_t k = 0; k < points->childCount(); ++k)
                Spawn("Prefab/Product/" +
                          ProductArt::ProductName((static_cast<int>(k) + id) % 6 + 1,
                                                  (static_cast<int>(k) * 3 + id) % 10 + 1),
                      points->GetChild(k));
        }
    Shot("art_boxes");
}

TEST_F(ArtRenderTest, FlyingRewardsAndEffects) {
    camera_->SetPosition({0, 1.5f, -11});
    camera_->SetEulerAngles({6, 0, 0});
    for (int k = 1; k <= 3; ++k) {
        Node* b = Spawn("Prefab/Bonus/Bonus_" + std::to_string(k));
        b->SetPosition({(k - 2) * 2.4f, 1.6f, 0});
    }
    Node* pop = Spawn("Prefab/Particle/coinCount");
    pop->SetPosition({-1.5f, -2.2f, 0});
    pop->GetComponent<engine::AnimatorController>()->Advance(0.35f);
    Node* burst = Spawn("Prefab/Particle/FX_money");
    burst->SetPosition({1.6f, -3.6f, 0});
    std::vector<engine::ParticleSystem*> systems;
    burst->GetComponentsInChildren<engine::ParticleSystem>(systems);
    for (auto* ps : systems) ps->Simulate(0.25f);
    Shot("art_rewards");
}

TEST_F(ArtRenderTest, PortalSeenThroughItsOwnCamera) {
    // With this camera off, the picture has to come from another one, so Shot's colour count also
    // tests that the portal brings its own.
    camera_->GetComponent<engine::Camera>()->SetEnabled(false);  // as the scene does
    SceneShots::Factory(3);
    Node* portal = Spawn("Prefab/Portal/Portal_101");
    std::vector<engine::ParticleSystem*> systems;
    portal->GetComponentsInChildren<engine::ParticleSystem>(systems);
    for (auto* ps : systems) ps->Simulate(1.5f);
    portal->GetComponentInChildren<engine::AnimatorController>()->Advance(0.7f);
    Shot("art_portal");
}

// The frame as the game draws it on a software rasteriser (no multisampling), ten floors.
class ArtFrameTimeTest : public ArtRenderTest {
  protected:
    // Hides the base fixture's static function of the same name, so gtest opens this suite's
    // window with its own setting, while the per-test SetUp is still inherited.
    static void SetUpTestSuite() { OpenWindow(-1); }
};

TEST_F(ArtFrameTimeTest, TenFloorsStayWithinTheTriangleBudget) {
    SceneShots::Factory(10);
    renderer_->SetFinishEachFrame(true);
    // Untimed frames first, so one-off work such as uploads and shader compiling stays out of the
    // measurement.
    for (int i = 0; i < 3; ++i) renderer_->Render(nullptr);
    double best = 1e9;
    for (int i = 0; i < 20; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        renderer_->Render(nullptr);
        // The fastest of 20 frames is kept, as it is the least disturbed by other load on the
        // machine. The time is only printed; the test passes or fails on the counts below, which
        // do not depend on machine speed.
        best = std::min(
            best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                      .count());
    }
    const auto& st = renderer_->stats();
    std::cout << "ten floors: best frame " << best << " ms, " << st.triangles << " triangles, "
              << st.drawCalls << " draws, " << st.casters << " shadow casters\n";
    // What the view and the shadow pass draw together, with every floor's machine out.
    EXPECT_LT(st.triangles, 85000u);
    EXPECT_LT(st.drawCalls, 160u);
}

}  // namespace
