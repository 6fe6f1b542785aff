#pragma once
// Every test starts from a fresh game: an in-memory store, an empty scene, no singletons,
// a manual clock. Frames are run with RunFrames.
#include <gtest/gtest.h>

#include <string>

#include "base/Clock.h"
#include "base/Log.h"
#include "engine/core/EngineReset.h"
#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngine();
        base::Log::Clear();
        base::Log::SetEcho(false);
        base::Clock::SetManual(1767225600.0);  // 2026-01-01 00:00:00 UTC
        engine::Prefs::Get().OpenInMemory();
    }
    void TearDown() override { engine::ResetEngine(); }

    // Runs n frames of dt seconds; the wall clock moves with them.
    static void RunFrames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            base::Clock::Advance(dt);
            engine::Loop::Get().RunFrame(dt);
        }
    }
    static void RunSeconds(float seconds, float dt = 1.0f / 60.0f) {
        RunFrames(static_cast<int>(seconds / dt + 0.5f), dt);
    }
    // One frame with the key pressed, as the platform would deliver it.
    static void KeyFrame(const std::string& key) {
        engine::Input::BeginFrame();
        engine::Input::KeyDown(key);
        RunFrames(1);
        engine::Input::BeginFrame();
        engine::Input::KeyUp(key);
    }
};
