#pragma once
// The one seeded random source of the game and the engine.
#include <cstdint>
#include <random>

namespace base {

class Random {
public:
    static void Seed(uint64_t seed);
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform float in [0, 1].
    static float Value();
    static std::mt19937_64& Engine();
};

}  // namespace base
