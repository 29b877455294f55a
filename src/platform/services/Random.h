#pragma once

#include <cstdint>

namespace chipsmith {

// The process-wide random source.
class Random {
public:
    // A uniformly random integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    static float Value();  // in [0, 1)
    static void Seed(uint32_t seed);
};

}  // namespace chipsmith
