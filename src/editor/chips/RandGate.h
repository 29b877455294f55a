#pragma once

#include "editor/chips/BuiltinChip.h"

namespace chipsmith {

// A random bit source: draws a new bit when its input goes from low to high and repeats the
// last bit otherwise.
class RandGate : public BuiltinChip {
public:
    CHIPSMITH_CLONEABLE(RandGate)

    ChipKind Kind() const override { return ChipKind::Rand; }
};

}  // namespace chipsmith
