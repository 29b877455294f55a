#pragma once

#include "editor/chips/BuiltinChip.h"

namespace chipsmith {

// A chip kind without behaviour of its own.
class Display : public BuiltinChip {
public:
    CHIPSMITH_CLONEABLE(Display)

    ChipKind Kind() const override { return ChipKind::Display; }
};

}  // namespace chipsmith
