#pragma once

#include "editor/chips/BuiltinChip.h"

namespace chipsmith {

// No inputs, one output that follows the driver's clock.
class Clock : public BuiltinChip {
public:
    CHIPSMITH_CLONEABLE(Clock)

    ChipKind Kind() const override { return ChipKind::Clock; }
};

}  // namespace chipsmith
