#pragma once

#include "workspace/chips/BuiltinChip.h"

namespace chipsmith {

// No inputs, one output that follows the driver's clock event.
class Clock : public BuiltinChip {
public:
    CHIPSMITH_CLONEABLE(Clock)

    void Awake() override;
    void UpdateClockSignals(int signal);
};

}  // namespace chipsmith
