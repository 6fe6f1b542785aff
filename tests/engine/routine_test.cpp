/*
 * Runs coroutines through the engine loop one frame at a time and compares the numbers they append
 * with the order expected. Frames stands in for the passing of time, and the engine is reset
 * around each test so that no routine carries over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/EngineReset.h"
#include "engine/core/Loop.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
class Routines_ : public ::testing::Test {
protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Loop::Get().RunFrame(dt);
    }
};

// The coroutine holds a reference to the list across its waits, so the list has to outlive the
// routine.
Routine Steps(std::vector<int>& out) {
    out.push_back(1);
    co_await NextFrame{};
    out.push_back(2);
    // With frames of 0.1 s the wait ends on the third one, when 0.3 s have passed.
    co_await WaitForSeconds{0.25f};
    out.push_back(3);
}

Routine Outer(std::vector<int>& out) {
    out.push_back(10);
    co_await Steps(out);
    out.push_back(20);
}
}  // namespace

TEST_F(Routines_, RunsToFirstWaitAtOnceThenOncePerFrame) {
    std::vector<int> out;
    RoutineHandle h = Routines::Start(Steps(out));
    EXPECT_EQ(out, (std::vector<int>{1}));
    Frames(1);
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
    Frames(2);  // 0.2 s of the 0.25 s wait
    EXPECT_EQ(out.size(), 2u);
    Frames(1);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(h.done());
}

TEST_F(Routines_, AwaitingANestedRoutineResumesAfterItFinishes) {
    std::vector<int> out;
    RoutineHandle h = Routines::Start(Outer(out));
    Frames(6);
    EXPECT_EQ(out, (std::vector<int>{10, 1, 2, 3, 20}));
    EXPECT_TRUE(h.done());
}

TEST_F(Routines_, StopByHandleAndByNameNeverResumes) {
    std::vector<int> a, b;
    RoutineHandle ha = Routines::Start(Steps(a));
    Routines::Start(Steps(b), nullptr, "named");
    Routines::Stop(ha);
    Routines::StopByName(nullptr, "named");
    Frames(5);
    EXPECT_EQ(a, (std::vector<int>{1}));
    EXPECT_EQ(b, (std::vector<int>{1}));
    EXPECT_EQ(Routines::runningCount(), 0u);
}

TEST_F(Routines_, RealtimeWaitIgnoresTimeScale) {
    bool scaled = false, real = false;
    // The flag is passed as a parameter because the lambda object is gone after this statement
    // while the coroutine is still waiting. A capture would then dangle.
    Routines::Start([](bool& f) -> Routine { co_await WaitForSeconds{0.3f}; f = true; }(scaled));
    Routines::Start([](bool& f) -> Routine { co_await WaitForSecondsRealtime{0.3f}; f = true; }(real));
    // Five frames give 0.5 s of real time, more than the 0.3 s awaited, but no scaled time at all.
    Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
}
