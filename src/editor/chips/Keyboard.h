#pragma once

#include "editor/chips/BuiltinChip.h"

namespace chipsmith {

// Eight outputs carrying the code of the character typed, most significant bit on pin 0: zeros
// while nothing is held, the new code when a character is typed, the last code while a key
// stays held.
class Keyboard : public BuiltinChip {
public:
    CHIPSMITH_CLONEABLE(Keyboard)

    ChipKind Kind() const override { return ChipKind::Keyboard; }
};

}  // namespace chipsmith
