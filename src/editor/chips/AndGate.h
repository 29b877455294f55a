#pragma once

#include "editor/chips/BuiltinChip.h"

namespace chipsmith {

// Two inputs, one output: the bitwise AND of the two values as 32-bit integers, so an undriven
// input (-1) lets the other through.
class AndGate : public BuiltinChip {
public:
    CHIPSMITH_CLONEABLE(AndGate)

    ChipKind Kind() const override { return ChipKind::And; }
};

}  // namespace chipsmith
