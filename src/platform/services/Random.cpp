/*
 * Draws all numbers from one generator, seeded from random_device on first use; Seed restarts its
 * sequence.
 */
#include "platform/services/Random.h"

#include <random>

namespace chipsmith {

static std::mt19937& Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, so Range(0, 6) draws from 0 to 5.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine());
}

float Random::Value() {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    return d(Engine());
}

void Random::Seed(uint32_t seed) { Engine().seed(seed); }

}  // namespace chipsmith
