/*
 * Checks the easing curves as plain functions, then runs tweens on scene nodes and local variables
 * by stepping the frame loop with fixed time steps. The manager advances tweens from a hook on the
 * loop, so a test can work out the expected value from frames times step, time scale and curve.
 * The fixture rebuilds scene and loop and then hooks the manager in, in that order. Complete and
 * Kill act at once, without a frame, and a handle stays usable after its tween, its target or the
 * manager has gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/Random.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Loop.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Lifetime::TearDownAll();
        Scene::Reset();
        Loop::Reset();
        // Has to follow Loop::Reset, because a fresh loop starts without the tween hook.
        TweenManager::Init();
    }
    void TearDown() override {
        Lifetime::TearDownAll();
        Scene::Reset();
        Loop::Reset();
    }
    // dt is real time; the loop applies the time scale, so at scale 2 a step of 0.05 moves scaled
    // tweens by 0.1.
    static void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) Loop::Get().RunFrame(dt);
    }
};

// The tolerance applies to each axis separately, not to the distance between the points.
void ExpectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Written out by hand, so a new curve is tested here once it is added to the list.
    const Ease all[] = {Ease::Linear,    Ease::InSine,     Ease::OutSine,   Ease::InOutSine,
                        Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
                        Ease::OutCubic,  Ease::InOutCubic, Ease::InBack,    Ease::OutBack,
                        Ease::InOutBack, Ease::InBounce,   Ease::OutBounce, Ease::InOutBounce,
                        Ease::OutElastic};
    for (Ease e : all) {
        SCOPED_TRACE(static_cast<int>(e));
        // Exact equality on purpose: tweens are compared with their targets without tolerance
        // further down, which needs a curve that ends at precisely 1. Inputs outside 0 to 1 are
        // clamped.
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f);
        // Continuous near the ends: no jump at the first or last step.
        EXPECT_NEAR(EaseValue(e, 1e-4f), 0.0f, 0.02f);
        EXPECT_NEAR(EaseValue(e, 1.0f - 1e-4f), 1.0f, 0.02f);
    }
}

TEST(EaseTest, KnownShapes) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked from the formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, OutCubic is 1 - 0.125 =
    // 0.875, and InOutSine at 0.25 is (1 - cos(45 degrees)) / 2 = 0.14645. OutBounce first touches
    // 1 at t = 1 / 2.75.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);

    // The extremes start at the opposite bound so that the first samples replace them.
    float maxBack = 0, minBounce = 1, maxBounce = 0;
    for (int i = 0; i <= 100; ++i) {
        const float t = i / 100.0f;
        maxBack = std::max(maxBack, EaseValue(Ease::OutBack, t));
        minBounce = std::min(minBounce, EaseValue(Ease::OutBounce, t));
        maxBounce = std::max(maxBounce, EaseValue(Ease::OutBounce, t));
    }
    EXPECT_GT(maxBack, 1.05f);  // out-back overshoots, then settles
    EXPECT_GE(minBounce, 0.0f);
    EXPECT_LE(maxBounce, 1.0f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsFrozen) {
    Node* scaled = Node::Create("scaled");
    Node* unscaled = Node::Create("unscaled");
    int scaledDone = 0, unscaledDone = 0;
    Tweens::LocalMove(scaled, {10, 0, 0}, 0.3f).SetEase(Ease::Linear).OnComplete([&] {
        ++scaledDone;
    });
    Tween u = Tweens::LocalMove(unscaled, {10, 0, 0}, 0.3f)
                  .SetEase(Ease::Linear)
                  .SetUpdate(true)
                  .OnComplete([&] { ++unscaledDone; });
    Time::SetTimeScale(0);
    // 0.15 s of real time is half of 0.3 s, hence x = 5 for the unscaled tween; the scaled one
    // gets no time at all.
    Frames(3, 0.05f);
    EXPECT_NEAR(unscaled->localPosition().x, 5.0f, 1e-4f);
    EXPECT_TRUE(u.IsActive());
    // Seven frames make 0.35 s, past the end, and the value stops at the target instead of
    // overshooting.
    Frames(4, 0.05f);
    ExpectVec(unscaled->localPosition(), {10, 0, 0});
    EXPECT_EQ(unscaledDone, 1);
    EXPECT_FALSE(u.IsActive());
    EXPECT_TRUE(u.IsComplete());
    ExpectVec(scaled->localPosition(), {0, 0, 0});
    EXPECT_EQ(scaledDone, 0);

    Time::SetTimeScale(2);
    Frames(3, 0.05f);  // 0.3 s of scaled time
    ExpectVec(scaled->localPosition(), {10, 0, 0});
    EXPECT_EQ(scaledDone, 1);
    EXPECT_EQ(unscaledDone, 1);  // completes once only
}

TEST_F(TweenTest, KilledTweenNeverCompletes) {
    Node* n = Node::Create("n");
    int done = 0;
    Tween t = Tweens::Scale(n, 0.0f, 0.3f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Frames(1, 0.1f);
    const glm::vec3 at = n->localScale();
    // Scale runs from 1 to 0 in 0.3 s, so after 0.1 s two thirds remain. Kill leaves the node at
    // this value.
    EXPECT_NEAR(at.x, 2.0f / 3.0f, 1e-4f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    Frames(10, 0.1f);
    EXPECT_EQ(done, 0);
    ExpectVec(n->localScale(), at);
    t.Complete();  // too late: a killed tween stays dead
    EXPECT_EQ(done, 0);

    // Killed while still waiting for its delay: never starts, never calls back.
    Tween late = Tweens::LocalMove(n, {1, 1, 1}, 0.1f).SetDelay(0.5f).OnComplete([&] { ++done; });
    // 0.2 s is still inside the 0.5 s delay.
    Frames(2, 0.1f);
    late.Kill();
    Frames(10, 0.1f);
    EXPECT_EQ(done, 0);
    ExpectVec(n->localPosition(), {0, 0, 0});

    // Kill(true) completes first.
    Tween ended = Tweens::LocalMove(n, {3, 0, 0}, 1.0f).OnComplete([&] { ++done; });
    // No frame has run yet, so the end value and the callback both come from this call.
    ended.Kill(true);
    EXPECT_EQ(done, 1);
    ExpectVec(n->localPosition(), {3, 0, 0});
}

TEST_F(TweenTest, CompleteJumpsToTheEndOnce) {
    Node* n = Node::Create("n");
    int done = 0;
    Tween t = Tweens::LocalMove(n, {4, 0, 0}, 1.0f).SetDelay(2.0f).OnComplete([&] { ++done; });
    // Skips both the 2 s delay and the 1 s move without running a frame.
    t.Complete();
    ExpectVec(n->localPosition(), {4, 0, 0});
    EXPECT_EQ(done, 1);
    t.Complete();
    // Five seconds exceed delay plus duration, so a tween left running would call back a second
    // time.
    Frames(5, 1.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsTakenWhenTheTweenStarts) {
    Node* n = Node::Create("n");
    Tweens::LocalMove(n, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(2, 0.2f);  // 0.4 s: still waiting
    ExpectVec(n->localPosition(), {0, 0, 0});
    n->SetLocalPosition({6, 0, 0});  // moved during the delay
    Frames(1, 0.2f);                 // 0.6 s: 0.1 s into the move from x = 6
    // The time left over after the delay counts towards the move: 6 + (10 - 6) * 0.1 = 6.4. A
    // start value captured at creation would give 1.0 instead.
    EXPECT_NEAR(n->localPosition().x, 6.4f, 1e-4f);
    Frames(5, 0.2f);
    EXPECT_NEAR(n->localPosition().x, 10.0f, 1e-5f);
}

TEST_F(TweenTest, RelativeMovesAddToTheStart) {
    Node* box = Node::Create("box");
    box->SetLocalPosition({1, 2, 3});
    Tweens::LocalMoveBy(box, {5, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Node* other = Node::Create("other");
    other->SetLocalPosition({1, 1, 1});
    // SetRelative turns the target into an offset, so (1, 1, 1) ends at (1, 3, 1).
    Tweens::Move(other, {0, 2, 0}, 1.0f).SetRelative();
    Frames(6, 0.2f);
    ExpectVec(box->localPosition(), {6, 2, 3});
    ExpectVec(other->position(), {1, 3, 1});
}

TEST_F(TweenTest, RotateByTurnsSeveralTimes) {
    Node* wheel = Node::Create("wheel");
    wheel->SetLocalEulerAngles({0, 0, 30});
    // The tween has to carry the angle itself: an end rotation alone cannot tell 1170 degrees from
    // 90. The turn ends at 30 + 1170 = 1200, which reads as 120.
    Tween t = Tweens::LocalRotateBy(wheel, 1080.0f + 90.0f, {0, 0, 1}, 3.0f).SetEase(Ease::Linear);
    Frames(10, 0.1f);  // one third: 390 degrees turned
    // 1170 / 3 = 390, and 30 + 390 = 420 wraps to 60.
    EXPECT_NEAR(wheel->localEulerAngles().z, std::fmod(30.0f + 390.0f, 360.0f), 1e-2f);
    Frames(20, 0.1f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_NEAR(wheel->localEulerAngles().z, 120.0f, 1e-2f);
}

TEST_F(TweenTest, RotateToEulerTakesTheShortWay) {
    Node* n = Node::Create("n");
    n->SetEulerAngles({0, 350, 0});
    Tweens::Rotate(n, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    // From 350 to 10 the short way is 20 degrees; half of that lands on 0.
    Frames(5, 0.1f);
    EXPECT_NEAR(n->eulerAngles().y, 0.0f, 1e-2f);  // through 0, not back through 180
    Frames(5, 0.1f);
    EXPECT_NEAR(n->eulerAngles().y, 10.0f, 1e-2f);
}

TEST_F(TweenTest, ShakeReturnsToItsOriginAndStaysNear) {
    Node* knife = Node::Create("knife");
    knife->SetLocalPosition({0, 1, 2});
    // Seeded before the shake is created, so random draws made at creation are repeatable as well.
    base::Random::Seed(7);
    Tween t = Tweens::ShakePosition(knife, 0.25f, 0.025f, 20, 90, true);
    std::vector<glm::vec3> first;
    float maxOffset = 0;
    // The cap of 30 frames, 0.5 s, keeps the test from hanging if the 0.25 s shake failed to end.
    for (int i = 0; i < 30 && t.IsActive(); ++i) {
        Frames(1, 1.0f / 60.0f);
        first.push_back(knife->localPosition());
        maxOffset = std::max(maxOffset, glm::length(knife->localPosition() - glm::vec3(0, 1, 2)));
    }
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(knife->localPosition(), glm::vec3(0, 1, 2));
    EXPECT_GT(maxOffset, 0.005f);                    // it did shake
    // An axis may move by up to 0.025, so the farthest corner of the box is 0.025 * sqrt(3), about
    // 0.043, from the origin.
    EXPECT_LE(maxOffset, 0.025f * std::sqrt(3.0f));  // within the strength box

    // The same seed shakes the same way.
    base::Random::Seed(7);
    Tweens::ShakePosition(knife, 0.25f, 0.025f, 20, 90, true);
    // Replays the recorded frames from the same origin; the first run has put the knife back
    // exactly.
    for (size_t i = 0; i < first.size(); ++i) {
        Frames(1, 1.0f / 60.0f);
        ExpectVec(knife->localPosition(), first[i], 1e-6f);
    }
}

TEST_F(TweenTest, OverlappingShakesDoNotDrift) {
    Node* knife = Node::Create("knife");
    knife->SetLocalPosition({0, 0, 1});
    int done = 0;
    // The next shake starts 0.1 s into a 0.25 s one. If the old shake did not first restore the
    // origin, the new one would take a displaced position as its own and the knife would creep
    // away.
    for (int i = 0; i < 10; ++i) {  // a new shake every 0.1 s, each lasting 0.25 s
        Tweens::ShakePosition(knife, 0.25f, 0.025f, 20, 90, true).OnComplete([&] { ++done; });
        Frames(6, 1.0f / 60.0f);
    }
    // Nine shakes were replaced by a successor; the tenth has run for just 0.1 s and is still
    // active.
    EXPECT_EQ(done, 9);  // each cut-short shake still completed
    Frames(30, 1.0f / 60.0f);
    EXPECT_EQ(done, 10);
    EXPECT_EQ(knife->localPosition(), glm::vec3(0, 0, 1));
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    Node* n = Node::Create("n");
    int done = 0, updates = 0;
    Tween t = Tweens::LocalMove(n, {1, 0, 0}, 0.5f).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++done;
    });
    Frames(1, 0.1f);
    EXPECT_EQ(updates, 1);
    // Deferred, so the tween gets one more update in the next frame, which is why updates ends at
    // 2 and not 1.
    Node::Destroy(n);
    Frames(1, 0.1f);  // the node goes at the end of this frame
    Frames(10, 0.1f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(done, 0);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(TweenManager::Get().activeCount(), 0u);

    // An accessor tween with an owner node stops with the owner.
    Node* owner = Node::Create("owner");
    float alpha = 0;
    // The getter and setter say nothing about a node, so the owner is passed to tie the tween's
    // life to it.
    Tween fade = Tweens::Fade([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 1.0f, owner)
                     .OnComplete([&] { ++done; });
    Frames(1, 0.1f);
    EXPECT_GT(alpha, 0.0f);
    Node::DestroyImmediate(owner);
    const float at = alpha;
    Frames(20, 0.1f);
    // Compared exactly: one more setter call after the owner's death would change the value.
    EXPECT_EQ(alpha, at);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenTest, HandlesOutliveTheManager) {
    Node* n = Node::Create("n");
    Tween t = Tweens::LocalMove(n, {1, 0, 0}, 0.5f);
    // A handle that was never given a tween accepts the same calls and does nothing.
    Tween none;
    EXPECT_FALSE(none.IsActive());
    none.Kill();
    none.Complete();
    // The manager goes first and the node after it, so the handle must notice that its tween is
    // gone before touching either.
    TweenManager::Reset();
    Scene::Reset();
    t.Kill();  // the node is gone too
    t.Complete();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillByTargetAndChainedStarts) {
    Node* icon = Node::Create("icon");
    int flown = 0;
    // A completion that starts the next leg, as a flying reward icon does.
    Tweens::LocalMove(icon, {0, 1, 0}, 0.2f).OnComplete([&] {
        // Starts a tween from inside another's completion, so the manager must cope with additions
        // while it is finishing one.
        Tweens::LocalMove(icon, {5, 1, 0}, 0.2f).OnComplete([&] { ++flown; });
    });
    // The first leg takes 0.2 s and ends on the second frame; the second leg is still under way
    // after the third.
    Frames(3, 0.1f);
    EXPECT_EQ(flown, 0);
    Frames(3, 0.1f);
    EXPECT_EQ(flown, 1);
    ExpectVec(icon->localPosition(), {5, 1, 0});

    Tweens::LocalMove(icon, {0, 0, 0}, 1.0f);
    Tweens::Scale(icon, 2.0f, 1.0f);
    Frames(1, 0.1f);
    // Returns how many tweens were stopped: the move and the scale. The repeat call finds none,
    // even with completion requested.
    EXPECT_EQ(Tweens::Kill(icon), 2);
    EXPECT_EQ(TweenManager::Get().activeCount(), 0u);
    EXPECT_EQ(Tweens::Kill(icon, true), 0);
}

TEST_F(TweenTest, LoopsAndYoyo) {
    Node* n = Node::Create("n");
    int done = 0;
    Tweens::LocalMove(n, {2, 0, 0}, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++done; });
    // 0.5 s is one pass, so the node stands at the far end.
    Frames(5, 0.1f);
    EXPECT_NEAR(n->localPosition().x, 2.0f, 1e-4f);
    Frames(2, 0.1f);
    // 0.2 s into the return: 2 - 2 * 0.4 = 1.2.
    EXPECT_NEAR(n->localPosition().x, 1.2f, 1e-4f);  // on the way back
    Frames(5, 0.1f);
    // Completion fires once for the whole tween, not once per pass.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(n->localPosition().x, 0.0f);

    float v = 0;
    Tween forever =
        Tweens::Value(0, 1, 0.25f, [&](float x) { v = x; }).SetLoops(-1).SetEase(Ease::Linear);
    // 4 s is 16 passes of 0.25 s, and the endless tween is still active.
    Frames(40, 0.1f);
    EXPECT_TRUE(forever.IsActive());
    // Ends even an endless tween, leaving it on its end value.
    forever.Complete();
    EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(forever.IsActive());
}

TEST_F(TweenTest, PathsRunAtEvenSpeedThroughTheirPoints) {
    Node* n = Node::Create("n");
    Tweens::Path(n, {{10, 0, 0}, {10, 10, 0}}, 2.0f, PathType::Linear);
    // The path begins where the node stands, at the origin, and is 10 + 10 = 20 long. Half the
    // time gives 10, the corner; 1.5 s gives 15, halfway up the second leg.
    Frames(10, 0.1f);  // half the length: the corner
    ExpectVec(n->position(), {10, 0, 0}, 1e-3f);
    Frames(5, 0.1f);
    ExpectVec(n->position(), {10, 5, 0}, 1e-3f);
    Frames(5, 0.1f);
    ExpectVec(n->position(), {10, 10, 0});

    Node* m = Node::Create("m");
    Tween curve = Tweens::Path(m, {{4, 4, 0}, {8, 0, 0}}, 1.0f);
    float maxY = 0;
    while (curve.IsActive()) {
        Frames(1, 0.02f);
        // Sampled every 0.02 s, so the peak may fall between two samples; hence the wide tolerance
        // below.
        maxY = std::max(maxY, m->position().y);
    }
    ExpectVec(m->position(), {8, 0, 0});
    EXPECT_NEAR(maxY, 4.0f, 0.2f);  // the curve passes through its middle point
}

TEST_F(TweenTest, AccessorTweensAndOvershoot) {
    // The accessors capture these locals by reference, so the locals must outlive the tweens.
    float fill = 0.2f;
    glm::vec4 color(1, 1, 1, 0);
    Tweens::FillAmount([&] { return fill; }, [&](float f) { fill = f; }, 1.0f, 0.4f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return color; }, [&](glm::vec4 c) { color = c; }, glm::vec4(0, 0, 0, 1), 0.4f);
    Node* pop = Node::Create("pop");
    pop->SetLocalScale(glm::vec3(0));
    float biggest = 0;
    Tweens::Scale(pop, 1.0f, 0.4f).SetEase(Ease::OutBack);
    for (int i = 0; i < 20; ++i) {
        Frames(1, 0.02f);
        biggest = std::max(biggest, pop->localScale().x);
        // The tenth frame is at 0.2 s, half the duration: 0.2 + (1 - 0.2) * 0.5 = 0.6. The start
        // value 0.2 came from the getter.
        if (i == 9) {
            EXPECT_NEAR(fill, 0.6f, 1e-4f);
        }
    }
    EXPECT_EQ(fill, 1.0f);
    EXPECT_EQ(color, glm::vec4(0, 0, 0, 1));
    EXPECT_GT(biggest, 1.02f);
    EXPECT_EQ(pop->localScale(), glm::vec3(1));
}

TEST_F(TweenTest, InitHooksOncePerLoop) {
    TweenManager::Init();  // a second call on the same loop adds nothing
    Node* n = Node::Create("n");
    Tweens::LocalMove(n, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(1, 0.25f);
    // A doubled hook would advance the tween twice per frame and give 0.5.
    EXPECT_NEAR(n->localPosition().x, 0.25f, 1e-5f);

    Loop::Reset();  // a fresh loop has no hook until Init or the next new tween
    // The tween itself survives in the manager but gets no time, so it stays at 0.25.
    Frames(1, 0.25f);
    EXPECT_NEAR(n->localPosition().x, 0.25f, 1e-5f);
    Node* m = Node::Create("m");
    // Creating this tween hooks the manager into the new loop, which also wakes the older one: it
    // goes on from 0.25 to 0.5.
    Tweens::LocalMove(m, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(1, 0.25f);
    EXPECT_NEAR(n->localPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(m->localPosition().x, 0.25f, 1e-5f);
}

}  // namespace
