/*
 * Draws all numbers from one shared engine, which starts from seed 1, so a run repeats its
 * sequence until Seed is called.
 */
#include "platform/random/Random.h"

namespace engine {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(1);
    return engine;
}

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Whole 24-bit steps over the closed interval, so both ends can come up.
    constexpr uint32_t steps = 1u << 24;
    // The draw runs from 0 to 16777216, all exact as floats; the last gives a fraction of exactly
    // 1.
    uint32_t draw = uint32_t(Engine()() % (steps + 1));
    return minInclusive + (maxInclusive - minInclusive) * (float(draw) / float(steps));
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace engine
