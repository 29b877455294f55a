#pragma once

#include "editor/chips/Chip.h"

namespace chipsmith {

// Data (input 0) and enable (input 1): passes the data when enable is 1, else drives -1.
class TriStateBuffer : public Chip {
public:
    CHIPSMITH_CLONEABLE(TriStateBuffer)

    ChipKind Kind() const override { return ChipKind::TriState; }
};

}  // namespace chipsmith
