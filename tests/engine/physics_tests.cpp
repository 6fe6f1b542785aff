/*
 * Exercises physics through scene nodes: a test builds nodes with colliders and optional
 * rigidbodies, lets time pass, then reads back positions, velocities, trigger callbacks or ray
 * hits. The fixture resets the engine before and after each test, because the loop, the scene and
 * the physics world are reached through static calls and would otherwise carry state over. Time
 * moves in two ways: RunSeconds drives whole frames through the loop, while the kinematic test
 * also calls Physics::Simulate to count single steps. Ray queries need no step and are checked
 * right after a change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/EngineReset.h"
#include "engine/core/Loop.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEngine();
        Physics::Init();
    }
    void TearDown() override { ResetEngine(); }

    // Turns a duration into a whole number of frames; the added 0.5f rounds to the nearest count,
    // so float error in the division cannot drop a frame. At the default dt, 0.5 seconds gives 30
    // frames and 0.1 gives 6.
    static void RunSeconds(float seconds, float dt = 1.0f / 60.0f) {
        const int n = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < n; ++i) Loop::Get().RunFrame(dt);
    }
    // Builds a node with a sized box collider. Without body it gets no Rigidbody and stays put as
    // static geometry, and the kinematic argument is then ignored.
    static Node* Box(const char* name, const glm::vec3& pos, const glm::vec3& size, bool body,
                     bool kinematic = false) {
        Node* n = Node::Create(name);
        n->SetPosition(pos);
        n->AddComponent<BoxCollider>()->SetSize(size);
        if (body) n->AddComponent<Rigidbody>()->SetIsKinematic(kinematic);
        return n;
    }
};

TEST_F(PhysicsTest, DynamicBoxFallsAndLandsOnAStaticBox) {
    Box("ground", {0, 0, 0}, {10, 1, 10}, false);  // top face at y = 0.5
    Node* crate = Box("crate", {0, 5, 0}, {1, 1, 1}, true);
    auto* rb = crate->GetComponent<Rigidbody>();
    RunSeconds(0.5f);
    // Free fall: 5 - g t^2 / 2, within a step or two of the fixed-step integration.
    EXPECT_NEAR(crate->position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f, 0.25f);
    RunSeconds(2.5f);
    // The ground's top is at 0.5 and the crate's half height is 0.5, so its centre settles at 1.0.
    EXPECT_NEAR(crate->position().y, 1.0f, 0.05f);  // resting on the top face
    EXPECT_NEAR(crate->position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.05f);
}

TEST_F(PhysicsTest, GravityToggleAndVelocity) {
    Node* floating = Box("floating", {0, 2, 0}, {1, 1, 1}, true);
    auto* rb = floating->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 0, -3});
    RunSeconds(1.0f);
    EXPECT_NEAR(floating->position().y, 2.0f, 1e-3f);
    EXPECT_NEAR(floating->position().z, -3.0f, 0.06f);
    EXPECT_NEAR(rb->velocity().z, -3.0f, 1e-3f);

    // Moving the node teleports the body; its velocity is kept.
    floating->SetPosition({5, 2, 0});
    // Half a second at -3 units per second from z = 0 gives -1.5, which only comes out if the
    // teleport left the velocity alone.
    RunSeconds(0.5f);
    EXPECT_NEAR(floating->position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(floating->position().z, -1.5f, 0.06f);

    // Turning kinematic freezes it in place; the scene can still move it.
    rb->SetIsKinematic(true);
    // Taken after the switch to kinematic, so it is the reference both for the freeze and for the
    // launch further down.
    const glm::vec3 held = floating->position();
    RunSeconds(0.5f);
    EXPECT_NEAR(glm::length(floating->position() - held), 0.0f, 1e-4f);
    // Back to dynamic with a fresh velocity, as a product handed to the chute.
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
    rb->SetVelocity({2, 0, 0});
    // In half a second the body travels 2 * 0.5 = 1 unit along x and falls about 1.23 units, hence
    // the bound of more than 1 below the held height.
    RunSeconds(0.5f);
    EXPECT_NEAR(floating->position().x, held.x + 1.0f, 0.06f);
    EXPECT_LT(floating->position().y, held.y - 1.0f);
}

TEST_F(PhysicsTest, TriggerEnterFiresOnceWithTheEnteringNode) {
    Node* catcher = Box("Recycle", {0, 0, 0}, {3, 1, 3}, false);
    auto* volume = catcher->GetComponent<BoxCollider>();
    volume->SetIsTrigger(true);
    std::vector<Node*> entered, left;
    volume->onTriggerEnter = [&](Node* other) { entered.push_back(other); };
    volume->onTriggerExit = [&](Node* other) { left.push_back(other); };

    Node* candy = Node::Create("Candy1_1");
    candy->SetPosition({0, 3, 0});
    candy->AddComponent<SphereCollider>()->SetRadius(0.25f);
    candy->AddComponent<Rigidbody>();
    // The sphere touches the volume once its centre drops to 0.5 + 0.25 = 0.75 and is clear again
    // below -0.75, so three seconds cover both the enter and the exit.
    RunSeconds(3.0f);  // falls through the trigger: it has no contact response
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0], candy);
    EXPECT_EQ(left.size(), 1u);
    EXPECT_LT(candy->position().y, -2.0f);

    // A kinematic body carried into the volume by its node counts too.
    Node* box = Box("box", {10, 0, 0}, {1, 1, 1}, true, true);
    RunSeconds(0.1f);
    // The volume spans x from -1.5 to 1.5, so the jump from x = 10 to 0.5 puts the box well inside
    // without a fall or a sweep.
    box->SetPosition({0.5f, 0, 0});
    RunSeconds(0.1f);
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[1], box);
    RunSeconds(0.5f);
    EXPECT_EQ(entered.size(), 2u);  // staying inside is not a new entry
}

// The callback changes the very objects being reported, so the trigger handling has to cope with a
// collider that vanishes and a body that turns kinematic in the middle of its own enter event.
TEST_F(PhysicsTest, TriggerCallbackMayDisableTheEnteringCollider) {
    Node* catcher = Box("Recycle", {0, 0, 0}, {3, 1, 3}, false);
    auto* volume = catcher->GetComponent<BoxCollider>();
    volume->SetIsTrigger(true);
    int caught = 0;
    volume->onTriggerEnter = [&](Node* other) {
        ++caught;
        other->GetComponent<BoxCollider>()->SetEnabled(false);  // as the packing line does
        // Without this the body would keep falling, since its collider no longer stops anything;
        // two seconds of free fall is nearly 20 units, far below the -1 checked later.
        other->GetComponent<Rigidbody>()->SetIsKinematic(true);
    };
    Node* a = Box("a", {0, 2, 0}, {0.5f, 0.5f, 0.5f}, true);
    // Starts half a unit higher than the other box and 1 unit to the side, still over the volume,
    // so the two are caught at different moments.
    Node* b = Box("b", {1, 2.5f, 0}, {0.5f, 0.5f, 0.5f}, true);
    RunSeconds(2.0f);
    EXPECT_EQ(caught, 2);
    EXPECT_GT(a->position().y, -1.0f);  // held where they were caught
    EXPECT_GT(b->position().y, -1.0f);
    // Destroying a body that was caught and disabled must not produce another enter event.
    Node::Destroy(a);
    RunSeconds(0.2f);
    EXPECT_EQ(caught, 2);
}

TEST_F(PhysicsTest, RayHitsOnlyTheRayLayer) {
    Node* wall = Box("wall", {0, 0, 5}, {4, 4, 1}, false);  // Default layer, nearer
    Node* button = Box("button", {0, 0, 10}, {0.1f, 1, 0.45f}, false);
    button->SetLayer(Layers::Ray);
    // The mask is a set of bits, one per layer number, so a single layer gives 1 shifted by that
    // number.
    const int rayMask = Physics::GetMask({"Ray"});
    EXPECT_EQ(rayMask, 1 << Layers::Ray);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, rayMask, hit));
    EXPECT_EQ(hit.node, button);
    EXPECT_EQ(hit.collider, button->GetComponent<BoxCollider>());
    // The box is 0.45 deep, so its near face lies 0.225 in front of its centre: 10 - 0.225 =
    // 9.775. The normal points back at the ray's origin.
    EXPECT_NEAR(hit.distance, 10.0f - 0.225f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // The direction has length 2 on purpose: the hit point must still land on the wall's near
    // face, 5 - 0.5 = 4.5. With every layer allowed, the nearer wall now hides the button.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, 50, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.node, wall);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 9.0f, rayMask, hit));  // too short
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, 50, rayMask, hit));    // wrong way
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 50, rayMask, hit));    // no direction

    // Moved, disabled and deactivated colliders, without any physics step in between.
    button->SetPosition({3, 0, 10});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, rayMask, hit));
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, 50, rayMask, hit));
    EXPECT_EQ(hit.node, button);
    button->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, 50, rayMask, hit));
    button->GetComponent<BoxCollider>()->SetEnabled(true);
    button->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, 50, rayMask, hit));
    button->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, 50, rayMask, hit));
    // A size change (as a ray button sets it) takes effect at once.
    button->GetComponent<BoxCollider>()->SetSize({0.1f, 1, 4});
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, 50, rayMask, hit));
    // The new depth of 4 moves the near face to 10 - 2 = 8.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsMovePosition) {
    Node* product = Box("product", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true, true);
    auto* rb = product->GetComponent<Rigidbody>();
    RunSeconds(0.1f);
    rb->MovePosition({1, 0.5f, 0});
    EXPECT_EQ(product->position(), glm::vec3(0));  // moves with the next step, not at once
    // One exact step, called directly so that the number of steps does not depend on how frames
    // map to fixed steps.
    Physics::Simulate(Time::kFixedStep);
    EXPECT_NEAR(glm::length(product->position() - glm::vec3(1, 0.5f, 0)), 0.0f, 1e-5f);
    // Its velocity is the velocity of that move.
    EXPECT_NEAR(rb->velocity().x, 1.0f / Time::kFixedStep, 0.5f);
    EXPECT_NEAR(rb->velocity().y, 0.5f / Time::kFixedStep, 0.5f);
    // No new target was given for this step, so the body does not move and its velocity drops back
    // to zero.
    Physics::Simulate(Time::kFixedStep);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 1e-3f);

    // Gliding into a resting dynamic box pushes it away.
    Node* ball = Node::Create("ball");
    ball->SetPosition({3, 0.5f, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
    ball->AddComponent<Rigidbody>()->SetUseGravity(false);
    // Moves from x = 1 to 6 in steps of 0.1. The half width of 0.25 and the ball's radius of 0.25
    // make them touch when the product reaches 2.5, at i = 15, and the remaining steps push the
    // ball ahead.
    for (int i = 1; i <= 50; ++i) {
        rb->MovePosition({1 + i * 0.1f, 0.5f, 0});
        Physics::Simulate(Time::kFixedStep);
    }
    EXPECT_NEAR(product->position().x, 6.0f, 1e-4f);
    EXPECT_GT(ball->position().x, 6.2f);
    EXPECT_GT(ball->GetComponent<Rigidbody>()->velocity().x, 1.0f);

    // MoveRotation the same way.
    rb->MoveRotation(AngleAxis(90, {0, 1, 0}));
    Physics::Simulate(Time::kFixedStep);
    EXPECT_NEAR(product->eulerAngles().y, 90.0f, 1e-2f);
}

TEST_F(PhysicsTest, ObjectsLeaveTheWorldWithTheirNodes) {
    Node* a = Box("a", {0, 0, 0}, {1, 1, 1}, true);
    Node* b = Box("b", {5, 0, 0}, {1, 1, 1}, false);
    Box("c", {9, 0, 0}, {1, 1, 1}, false);
    RunSeconds(0.05f);
    EXPECT_EQ(Physics::objectCount(), 3);
    Node::Destroy(a);
    b->SetActive(false);
    // Lets a few frames run before counting, so the count is read after the world has taken in the
    // node changes. Destroying one node and deactivating another leaves 1 of 3.
    RunSeconds(0.05f);
    EXPECT_EQ(Physics::objectCount(), 1);
    b->SetActive(true);
    RunSeconds(0.05f);
    EXPECT_EQ(Physics::objectCount(), 2);
}

}  // namespace
