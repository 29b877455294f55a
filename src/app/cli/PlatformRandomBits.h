#pragma once

#include "platform/services/Random.h"
#include "simulation/Circuit.h"

namespace chipsmith {

// RAND's bits from the process's random source, so `--seed` reproduces the editor's draws.
class PlatformRandomBits : public RandomBits {
public:
    int Draw() override { return Random::Range(0, 2); }
};

}  // namespace chipsmith
