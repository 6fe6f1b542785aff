/*
 * Draws numbers from two separate generators held as function-local statics, so each is built on
 * first use and starts from a fixed seed until Seed is called.
 */
#include "base/Random.h"

namespace base {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(0x42726967ull);
    return engine;
}

std::mt19937_64& Random::SceneryEngine() {
    static std::mt19937_64 engine(0x5ce7e5ull);
    return engine;
}

void Random::Seed(uint64_t seed) {
    Engine().seed(seed);
    // The XOR gives scenery a different start, so one seed does not produce two identical streams.
    SceneryEngine().seed(seed ^ 0x5ce7e5ull);
}

int Random::SceneryRange(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(SceneryEngine());
}

int Random::Range(int min, int maxExclusive) {
    // An empty range returns before drawing, so the stream does not advance.
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(Engine());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // Closed interval: draw 24-bit steps so both ends are reachable.
    const uint32_t steps = 1u << 24;
    std::uniform_int_distribution<uint32_t> d(0, steps);
    return min + (max - min) * (static_cast<float>(d(Engine())) / static_cast<float>(steps));
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace base
