#pragma once
// The seeded random sources of the game and the engine: the game's own stream, and a
// second one for scenery (the scatter of particle bursts, which gift box comes next). Scenery
// draws happen at moments the physics decides; keeping them apart keeps the game's own
// sequence (gifts, the wheel, tips) the same however those moments fall.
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

    // Scenery: uniform integer in [min, maxExclusive), and the stream itself.
    static int SceneryRange(int min, int maxExclusive);
    static std::mt19937_64& SceneryEngine();
};

}  // namespace base
