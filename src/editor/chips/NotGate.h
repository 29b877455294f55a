#pragma once

#include "editor/chips/BuiltinChip.h"

namespace chipsmith {

// One input, one output: 1 minus the input, so -1 gives 2 and 2 gives -1.
class NotGate : public BuiltinChip {
public:
    CHIPSMITH_CLONEABLE(NotGate)

    ChipKind Kind() const override { return ChipKind::Not; }
};

}  // namespace chipsmith
