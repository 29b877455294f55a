#pragma once

#include "editor/chips/Chip.h"
#include "platform/math/Color.h"

namespace chipsmith {

// A chip of the built-in library, with the body colour its package is drawn in.
class BuiltinChip : public Chip {
public:
    CHIPSMITH_CLONEABLE(BuiltinChip)

    Color packageColour;
};

}  // namespace chipsmith
