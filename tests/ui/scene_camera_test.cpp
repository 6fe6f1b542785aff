// The scene camera: its field of view, the scroll range that follows the unlocked floors,
// dragging, gliding, freezing behind windows, and taps on scene buttons.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "ui/framework/WindowMgr.h"
#include "ui/scene/CameraCtrl.h"
#include "ui/scene/RayButtonProxy.h"
#include "ui/scene_fixture.h"

namespace scene_test {
namespace {

using engine::Input;

class CameraTest : public SceneTest {
  protected:
    // The game's order: the camera first, then the factory scene.
    CameraCtrl& StartCamera(int floors) {
        UnlockFloors(1, floors);
        StartEconomyOnce();
        CameraCtrl& cam = CameraCtrl::Ensure();
        cam.Init();
        StartScene();
        return cam;
    }
    // One frame of input as the platform feeds it.
    static void Frame() {
        RunFrames(1);
        Input::BeginFrame();
    }
    // A drag on the screen (pixels, origin top-left), held for a few frames at its end.
    static void Drag(glm::vec2 from, glm::vec2 to) {
        Input::PointerDown(from);
        Frame();
        Input::PointerMove(to);
        Frame();
        Frame();
        Input::PointerUp(to);
        Frame();
    }
    static float Z(const CameraCtrl& cam) { return cam.node()->position().z; }
};

TEST_F(CameraTest, FieldOfViewNarrowsOnWiderScreens) {
    const struct {
        float aspect;
        float fov;
    } cases[] = {{0.75f, 55}, {0.71f, 55}, {0.7f, 60}, {0.5625f, 60}, {0.5f, 65}, {0.43f, 65}};
    for (const auto& c : cases) EXPECT_EQ(CameraCtrl::FieldOfViewFor(c.aspect), c.fov) << c.aspect;

    Input::SetScreenSize(600, 800);  // a 3:4 tablet
    CameraCtrl& cam = StartCamera(1);
    EXPECT_EQ(cam.m_camera->fieldOfView, 55.0f);
    Input::SetScreenSize(540, 960);
    Frame();
    EXPECT_EQ(cam.m_camera->fieldOfView, 60.0f);
}

TEST_F(CameraTest, ScrollRangeGrowsWithTheUnlockedFloors) {
    CameraCtrl& cam = StartCamera(1);
    const struct {
        int floors;
        float range;
    } cases[] = {{1, 18}, {3, 36}, {5, 54}, {6, 68}, {10, 104}};
    int unlocked = 1;
    for (const auto& c : cases) {
        while (unlocked < c.floors) Unlock(++unlocked);
        cam.GetHighest();
        EXPECT_FLOAT_EQ(cam.highest - cam.defaultPos.z, c.range) << c.floors << " floors";
    }
    // The range belongs to the factory on screen: one without floors shows its first one.
    FactoryMgr::Instance().SetCurFactoryID(2);
    EXPECT_FLOAT_EQ(cam.highest - cam.defaultPos.z, 9.0f);
}

TEST_F(CameraTest, DraggingMovesTheTargetWithinTheRange) {
    CameraCtrl& cam = StartCamera(3);
    const float bottom = cam.defaultPos.z;

    // Finger down by a fifth of the screen: up the tower by 10 units.
    Drag({270, 400}, {270, 400 + 960 * 0.2f});
    EXPECT_NEAR(cam.targetPos.z, bottom + 10.0f, 1e-3f);
    // Far down: stops one floor above the last unlocked one.
    Drag({270, 100}, {270, 900});
    EXPECT_NEAR(cam.targetPos.z, bottom + 36.0f, 1e-3f);
    // Finger up a whole screen: back down, never below the bottom.
    Drag({270, 900}, {270, -60});
    EXPECT_NEAR(cam.targetPos.z, bottom, 1e-3f);
    // Only z ever changes.
    EXPECT_EQ(glm::vec2(cam.targetPos.x, cam.targetPos.y),
              glm::vec2(cam.defaultPos.x, cam.defaultPos.y));

    // The mouse wheel scrolls the same range.
    Input::Wheel(2);
    Frame();
    EXPECT_NEAR(cam.targetPos.z, bottom + 10.0f, 1e-3f);
    Input::Wheel(-5);
    Frame();
    EXPECT_NEAR(cam.targetPos.z, bottom, 1e-3f);
}

TEST_F(CameraTest, UnlockingAFloorGlidesToItAndRaisesTheLimit) {
    CameraCtrl& cam = StartCamera(5);
    const float bottom = cam.defaultPos.z;
    ASSERT_FLOAT_EQ(cam.highest, bottom + 54.0f);
    EXPECT_FALSE(cam.ClosestLast());

    Unlock(6);
    EXPECT_FLOAT_EQ(cam.targetPos.z, bottom + 45.0f);  // the old limit less one floor
    EXPECT_FLOAT_EQ(cam.highest, bottom + 68.0f);      // one floor and the gap above the fifth
    RunSeconds(0.1f);
    EXPECT_GT(Z(cam), bottom + 1.0f);
    EXPECT_LT(Z(cam), bottom + 44.0f);
    RunSeconds(1.5f);
    EXPECT_NEAR(Z(cam), bottom + 45.0f, 0.05f);
    EXPECT_FALSE(cam.ClosestLast());  // 23 below the top

    Send::SendMsg(SendType::CameraToLastLockFloor);
    EXPECT_FLOAT_EQ(cam.targetPos.z, cam.highest);
    EXPECT_TRUE(cam.ClosestLast());
    // A factory change puts the camera back at the bottom at once.
    Send::SendMsg(SendType::FactoryChange);
    EXPECT_EQ(cam.node()->position(), cam.defaultPos);
    EXPECT_EQ(cam.targetPos, cam.defaultPos);
}

TEST_F(CameraTest, AThirdWindowFreezesDragAndGlide) {
    CameraCtrl& cam = StartCamera(6);
    const float bottom = cam.defaultPos.z;
    WindowMgr::Instance().openList = {"MainWindow", "TopDataWindow"};
    EXPECT_TRUE(cam.CanCtrl());
    Send::SendMsg(SendType::CameraToLastLockFloor);
    RunSeconds(0.1f);
    const float stopped = Z(cam);
    ASSERT_GT(stopped, bottom + 1.0f);

    WindowMgr::Instance().openList.push_back("ShopWindow");
    EXPECT_FALSE(cam.CanCtrl());
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(Z(cam), stopped);
    Drag({270, 900}, {270, 100});
    EXPECT_FLOAT_EQ(cam.targetPos.z, cam.highest);  // the drag was not seen
    EXPECT_FLOAT_EQ(Z(cam), stopped);

    WindowMgr::Instance().openList.pop_back();
    RunSeconds(1.5f);
    EXPECT_NEAR(Z(cam), cam.highest, 0.05f);
}

TEST_F(CameraTest, ATapClicksARayButtonOnlyWhenItStartsAndEndsOnIt) {
    CameraCtrl& cam = StartCamera(1);
    engine::Camera* camera = cam.m_camera;
    Node* button = Node::Create("Button");
    button->SetPosition(camera->position() + camera->forward() * 15.0f);
    auto* ray = button->AddComponent<RayButtonProxy>();
    auto* box = button->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), glm::vec3(0.1f, 1.0f, 0.45f));
    EXPECT_EQ(button->layer(), engine::Layers::Ray);
    int clicks = 0;
    ray->clickAction = [&] { ++clicks; };

    const glm::vec3 s = camera->WorldToScreenPoint(button->position());
    const glm::vec2 on{s.x, static_cast<float>(Input::screenHeight()) - s.y};
    const glm::vec2 off = on + glm::vec2(200, 0);
    EXPECT_EQ(cam.GetRayButton(), nullptr);  // the pointer is elsewhere
    Drag(on, on);
    EXPECT_EQ(clicks, 1);
    Drag(on, off);  // a drag away is not a tap
    EXPECT_EQ(clicks, 1);
    Drag(off, on);  // nor one that only ends on the button
    EXPECT_EQ(clicks, 1);
    Drag(on, on);
    EXPECT_EQ(clicks, 2);
    // A button on another layer is not found.
    button->SetLayer(engine::Layers::Default);
    Drag(on, on);
    EXPECT_EQ(clicks, 2);
}

TEST_F(CameraTest, APressOnAControlNeverReachesTheRayButtonBehindItHoweverFastTheClick) {
    CameraCtrl& cam = StartCamera(1);
    engine::EventSystem::Get().Reset();
    engine::EventSystem::InstallInLoop();
    engine::Camera* camera = cam.m_camera;
    Node* target = Node::Create("Target");
    target->SetPosition(camera->position() + camera->forward() * 15.0f);
    int sceneClicks = 0;
    target->AddComponent<RayButtonProxy>()->clickAction = [&] { ++sceneClicks; };
    const glm::vec3 s = camera->WorldToScreenPoint(target->position());
    const glm::vec2 on = glm::round(glm::vec2(s.x, static_cast<float>(Input::screenHeight()) - s.y));

    // A screen button over it that hides itself when clicked, as the flying reward does.
    Node* canvasNode = engine::RectTransform::CreateNode("Canvas");
    canvasNode->AddComponent<engine::Canvas>();
    Node* over = engine::RectTransform::CreateNode("Over", canvasNode);
    over->rect()->Stretch();
    over->AddComponent<engine::UIImage>();
    int uiClicks = 0;
    over->AddComponent<engine::Button>()->onClick.AddListener([&] {
        ++uiClicks;
        over->SetActive(false);
    });
    struct Case {
        const char* what;
        bool oneFrame;
    } cases[] = {{"press and release in two frames", false}, {"both inside one frame", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        over->SetActive(true);
        uiClicks = sceneClicks = 0;
        Input::PointerDown(on);
        if (!c.oneFrame) Frame();
        Input::PointerUp(on);
        Frame();
        EXPECT_EQ(uiClicks, 1);
        EXPECT_EQ(sceneClicks, 0) << "the press was the button's";
        // With the button gone the same click is the scene's.
        Input::PointerDown(on);
        Input::PointerUp(on);
        Frame();
        EXPECT_EQ(sceneClicks, 1);
    }
}

TEST_F(CameraTest, TheFarmSwitchesCameraAndLightOff) {
    CameraCtrl& cam = StartCamera(1);
    ASSERT_NE(cam.m_light, nullptr);
    Send::SendMsg(SendType::ShowFarm, true);
    EXPECT_FALSE(cam.m_camera->enabled());
    EXPECT_FALSE(cam.m_light->enabled());
    Send::SendMsg(SendType::ShowFarm, false);
    EXPECT_TRUE(cam.m_camera->enabled());
    EXPECT_TRUE(cam.m_light->enabled());

    // Without a camera component nothing changes and the game says so.
    engine::Node::Destroy(cam.m_camera);
    RunFrames(1);
    cam.ShowCamera(false);
    EXPECT_TRUE(base::Log::Contains(base::LogLevel::Error, "m_camera is not find"));
}

}  // namespace
}  // namespace scene_test
