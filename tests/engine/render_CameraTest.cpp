/*
 * Checks the camera's conversions between world space, screen pixels and OpenGL clip space, and
 * how the main camera is picked. Expected pixels follow from the screen size held by Input, so the
 * fixture sets it to 540 by 960 for each test and resets it with the scene afterwards. Some tests
 * compare with positions worked out by hand, others send a point through one conversion and back
 * or compare two independent paths to the same result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::Reset();
        Input::Reset();
        Input::SetScreenSize(540, 960);
    }
    void TearDown() override {
        Scene::Reset();
        Input::Reset();
    }
    // The field of view is the full vertical angle in degrees, so the default of 60 leaves 30
    // above and 30 below the view axis.
    Camera* MakeCamera(const glm::vec3& pos, const glm::vec3& euler, float fov = 60) {
        Node* n = Node::Create("Main Camera");
        n->SetPosition(pos);
        n->SetEulerAngles(euler);
        Camera* c = n->AddComponent<Camera>();
        c->fieldOfView = fov;
        return c;
    }
};

// Compares each component on its own, so a failure names the axis that is off.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraTest, LeftHandedScreenLayoutIsNotMirrored) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Half the visible height at depth 1, about 0.577. Half the width is that times the aspect,
    // 540 / 960 = 0.5625, as the cases below use it.
    const float t = std::tan(glm::radians(30.0f));
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;  // pixels from the bottom-left, z = depth
    } cases[] = {
        {{0, 0, 10}, {270, 480, 10}},                 // straight ahead: the centre
        {{0, 10 * t, 10}, {270, 960, 10}},            // top edge of the 60 degree lens
        {{0, -5 * t, 5}, {270, 0, 5}},                // bottom edge
        {{10 * t * 0.5625f, 0, 10}, {540, 480, 10}},  // +x is on the right
        {{-2 * t * 0.5625f, 2 * t, 2}, {0, 960, 2}},  // top-left corner
    };
    for (const Case& c : cases) ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f);
}

TEST_F(CameraTest, WorldScreenRoundTripForTiltedCamera) {
    // A camera above and behind the tower looking down at it, like the factory view.
    Camera* cam = MakeCamera({3, 40, -25}, {55, -10, 0}, 65);
    const glm::vec3 points[] = {{0, 0, 0}, {4, 1, 9}, {-6, 0, 27}, {2.5f, 5, -3}, {0, 9, 45}};
    for (const glm::vec3& p : points) {
        const glm::vec3 s = cam->WorldToScreenPoint(p);
        EXPECT_GT(s.z, 0.0f);
        // The tolerance grows with the distance from the origin, since float error does too: for
        // (-6, 0, 27), about 27.7 away, it is close to 0.029.
        ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f * (1 + glm::length(p)));
    }
    // And screen points back and forth at several depths.
    const glm::vec3 screens[] = {{0, 0, 1}, {540, 960, 7}, {100, 800, 0.5f}, {270, 480, 33}};
    for (const glm::vec3& s : screens)
        ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s, 2e-2f);
}

TEST_F(CameraTest, PointerRayFromDepthZeroAndTenHitsWhatIsUnderThePointer) {
    Camera* cam = MakeCamera({0, 30, -20}, {50, 0, 0});
    const glm::vec3 target(3, 0, 12);
    const glm::vec3 s = cam->WorldToScreenPoint(target);
    const glm::vec3 p0 = cam->ScreenToWorldPoint({s.x, s.y, 0});
    const glm::vec3 p1 = cam->ScreenToWorldPoint({s.x, s.y, 10});
    ExpectNear(p0, cam->position(), 1e-4f);  // depth 0 is the camera itself
    // Depth is measured along the view direction, not along the slanted ray, so the projection
    // onto forward is 10 even when the point lies off centre.
    EXPECT_NEAR(glm::dot(p1 - p0, cam->forward()), 10.0f, 1e-3f);
    const glm::vec3 dir = glm::normalize(p1 - p0);
    const glm::vec3 toTarget = target - p0;
    // Removes the part of the target's offset that runs along the ray; what is left is its
    // distance from the ray, which must vanish.
    EXPECT_NEAR(glm::length(toTarget - dir * glm::dot(toTarget, dir)), 0.0f, 1e-3f);

    const Ray ray = cam->ScreenPointToRay({s.x, s.y});
    // The cross product of two unit vectors is zero when they lie on one line, so this compares
    // the two ways of building the ray.
    EXPECT_NEAR(glm::length(glm::cross(ray.direction, dir)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
}

TEST_F(CameraTest, FollowsScreenSizeAndViewportRect) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    Input::SetScreenSize(1000, 500);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 4}), {500, 250, 4}, 1e-3f);
    // The right half of the screen: its centre is at x = 750.
    cam->rect = {0.5f, 0, 0.5f, 1};
    // Half of 1000 pixels by the full 500 is a square viewport. Its centre lies at 500 + 250 =
    // 750, because screen points stay in whole-screen pixels.
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 4}), {750, 250, 4}, 1e-3f);
    ExpectNear(cam->ScreenToWorldPoint({750, 250, 4}), {0, 0, 4}, 1e-4f);
}

TEST_F(CameraTest, GlMatricesAgreeWithTheScreenHelpers) {
    Camera* cam = MakeCamera({1, 20, -15}, {45, 20, 0});
    const glm::mat4 vp = cam->projectionMatrixGL(cam->aspect()) * cam->viewMatrixGL();
    const glm::vec3 p(2, 1, 7);
    const glm::vec4 clip = vp * glm::vec4(p, 1);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec3 s = cam->WorldToScreenPoint(p);
    // Maps the range -1 to 1 onto 0 to 540 pixels: ndc.x = 0 gives 270, the middle of the screen.
    EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 540, s.x, 1e-2f);
    EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 960, s.y, 1e-2f);
    EXPECT_NEAR(clip.w, s.z, 1e-3f);  // OpenGL's w is the distance in front of the camera
}

TEST_F(CameraTest, MainIsTheEnabledCameraWithLowestDepth) {
    Camera* a = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* b = MakeCamera({0, 0, 0}, {0, 0, 0});
    a->depth = 2;
    b->depth = -1;
    // Both cameras are enabled and -1 is below 2, so b wins. Disabling its component hands the
    // role to a, and deactivating a's node leaves no candidate, which gives null.
    EXPECT_EQ(Camera::main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::main(), a);
    a->node()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(a->DrawsLayer(Layers::Default));
    EXPECT_FALSE(a->DrawsLayer(Layers::UI));
}

}  // namespace
}  // namespace engine
