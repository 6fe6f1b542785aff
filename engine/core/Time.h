#pragma once
// Frame time (scaled and unscaled), the fixed step, and frame counting. The loop writes
// these; everything else only reads them.
#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    double time = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    float accumulator = 0;
};

class Time {
public:
    static float deltaTime() { return s.deltaTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    static double time() { return s.time; }
    static double unscaledTime() { return s.unscaledTime; }
    static float timeScale() { return s.timeScale; }
    static void SetTimeScale(float scale) { s.timeScale = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return s.frameCount; }
    static bool inFixedStep() { return s.inFixedStep; }

    // Fixed step length used by the economy and physics.
    static constexpr float kFixedStep = 0.02f;
    // At most this much time is caught up in fixed steps per frame.
    static constexpr float kMaxCatchUp = 0.333f;

private:
    friend class Loop;
    static inline TimeState s;

public:
    static void Reset() { s = TimeState(); }
};

}  // namespace engine
