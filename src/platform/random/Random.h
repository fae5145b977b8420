// Random: the game's seeded random source. Whole numbers exclude the upper bound; floats include both.
#pragma once
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static int Range(int minInclusive, int maxExclusive);      // min when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float Value();                                        // 0..1, both included
    static void Seed(uint64_t seed);
    static std::mt19937_64& Engine();
};

}  // namespace engine
