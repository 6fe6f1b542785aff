/*
 * Drives a ParticleSystem by hand, with Play, Simulate and Stop in place of a running game loop,
 * and reads the live particles after each step. Ranges are often pinned by giving both ends the
 * same value, so that positions, sizes and colours can be computed exactly. The fixture starts
 * each test with a silent, empty system on a fresh scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/Random.h"
#include "engine/core/MathUtil.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Both pointers are borrowed from the scene. Scene::Reset ends their use, so SetUp fetches new
// ones for each test.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::Reset();
        node = Node::Create("FX");
        ps = node->AddComponent<ParticleSystem>();
        ps->playOnEnable = false;
        // The component may already have played a burst when it was added, before playOnEnable
        // could be switched off. Stop(true) drops those particles.
        ps->Stop(true);
    }
    void TearDown() override { Scene::Reset(); }
    std::vector<glm::vec3> RunAndCollect(uint64_t seed) {
        // Seeding has to come before Play, because the burst draws its random values from the
        // shared generator at that moment. Ten steps of 0.05 then carry it to 0.5 s.
        base::Random::Seed(seed);
        ps->Stop(true);
        ps->Play();
        for (int i = 0; i < 10; ++i) ps->Simulate(0.05f);
        std::vector<glm::vec3> out;
        for (const auto& p : ps->particles()) out.push_back(p.position);
        return out;
    }
    Node* node = nullptr;
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleSystemTest, BurstIsCappedAndPlaysUntilTheLastParticleDies) {
    ps->burstCount = 30;
    ps->maxParticles = 20;
    ps->lifetime = {0.5f, 1.0f};
    ps->Play();
    EXPECT_EQ(ps->particles().size(), 20u);
    EXPECT_TRUE(ps->isPlaying());
    ps->Simulate(0.6f);
    for (const auto& p : ps->particles()) EXPECT_GT(p.lifetime, 0.6f);  // the rest have died
    EXPECT_TRUE(ps->isPlaying());
    // This brings the time to 1.1 s, past the longest lifetime of 1.0, so the system must be empty
    // and report that it has finished by itself.
    ps->Simulate(0.5f);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, SameSeedSameBurstOtherSeedOtherBurst) {
    ps->spreadAngle = 60;
    ps->shapeRadius = 0.3f;
    const auto a = RunAndCollect(7), b = RunAndCollect(7), c = RunAndCollect(8);
    ASSERT_EQ(a.size(), static_cast<size_t>(ps->burstCount));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleSystemTest, EmitsAlongTheNodesUpAxisAndFallsUnderGravity) {
    node->SetPosition({1, 2, 3});
    node->SetEulerAngles({0, 0, 90});
    const glm::vec3 up = node->rotation() * glm::vec3(0, 1, 0);
    ASSERT_NEAR(std::abs(up.x), 1.0f, 1e-4f);  // the node's up lies along world x
    ps->spreadAngle = 0;
    // Equal ends make the speed exactly 4, and a spread of 0 leaves only the node's up axis as
    // direction.
    ps->startSpeed = {4, 4};
    ps->Play();
    for (const auto& p : ps->particles()) {
        EXPECT_NEAR(glm::distance(p.velocity, up * 4.0f), 0.0f, 1e-4f);
        EXPECT_EQ(p.position, glm::vec3(1, 2, 3));
    }
    ps->gravityModifier = 2;
    // One step of 0.1 s at double gravity gives a fall speed of 2 * 9.81 * 0.1 = 1.962, while the
    // sideways path is 4 * 0.1 = 0.4. The factor is set after the burst and still applies to it.
    ps->Simulate(0.1f);
    for (const auto& p : ps->particles()) {
        EXPECT_NEAR(p.velocity.y, -2 * 9.81f * 0.1f, 1e-4f);
        EXPECT_NEAR(p.position.x, 1 + up.x * 0.4f, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, LoopingReburstsAndStopLetsParticlesFinish) {
    ps->loop = true;
    ps->duration = 0.2f;
    ps->burstCount = 3;
    ps->lifetime = {1, 1};
    ps->Play();
    // 0.25 s passes the 0.2 s mark once, so a second burst of 3 joins the first, which lives for a
    // full second.
    ps->Simulate(0.25f);
    EXPECT_EQ(ps->particles().size(), 6u);
    ps->Stop();
    EXPECT_TRUE(ps->isPlaying());  // still in flight
    // At 0.5 s in total a loop still running would have passed 0.4 s and added 3 more.
    ps->Simulate(0.25f);
    EXPECT_EQ(ps->particles().size(), 6u);  // no new burst after Stop
    ps->Stop(true);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, SizeAndColourOverLife) {
    ps->burstCount = 1;
    ps->lifetime = {2, 2};
    ps->startSize = {0.5f, 0.5f};
    // The three values are the factors at birth, mid-life and death, applied to the start size of
    // 0.5.
    ps->sizeOverLife = {0.0f, 1.0f, 0.25f};
    ps->startColor = ps->startColor2 = {1, 0.5f, 0.25f, 1};
    ps->endColor = {1, 1, 1, 0};
    ps->Play();
    const auto& p = ps->particles()[0];
    EXPECT_FLOAT_EQ(ps->SizeOf(p), 0.0f);
    EXPECT_FLOAT_EQ(ps->ColorOf(p).a, 1.0f);
    ps->Simulate(1.0f);
    EXPECT_FLOAT_EQ(ps->SizeOf(ps->particles()[0]), 0.5f);
    EXPECT_FLOAT_EQ(ps->ColorOf(ps->particles()[0]).a, 1.0f);  // fading starts at mid-life
    // At 1.9 s of 2 the second half of life is 0.9 done. The size is 0.5 * (1 - 0.9 * 0.75) =
    // 0.1625 and alpha has dropped to 0.1, while green stays at 0.5 although endColor holds 1.
    ps->Simulate(0.9f);
    EXPECT_NEAR(ps->SizeOf(ps->particles()[0]), 0.5f * (1 - 0.9f * 0.75f), 1e-4f);
    EXPECT_NEAR(ps->ColorOf(ps->particles()[0]).a, 0.1f, 1e-4f);
    EXPECT_NEAR(ps->ColorOf(ps->particles()[0]).g, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, PlaysWhenItsNodeIsActivatedAndClearsWhenDeactivated) {
    ps->playOnEnable = true;
    node->SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    node->SetActive(true);  // a pooled effect taken out again
    EXPECT_EQ(ps->particles().size(), static_cast<size_t>(ps->burstCount));
    node->SetActive(false);
    EXPECT_TRUE(ps->particles().empty());
}

}  // namespace
}  // namespace engine
