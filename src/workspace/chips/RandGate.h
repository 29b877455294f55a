#pragma once

#include "workspace/chips/BuiltinChip.h"

namespace chipsmith {

// A random bit source: draws a new bit when its input goes from low to high and repeats the
// last bit otherwise.
class RandGate : public BuiltinChip {
public:
    CHIPSMITH_CLONEABLE(RandGate)

    bool output = false;  // seen high, not yet seen low again
    int signal = 0;       // the last bit drawn

    void ProcessOutput(std::span<const int> input) override;
};

}  // namespace chipsmith
