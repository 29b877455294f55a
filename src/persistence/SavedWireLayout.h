#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"

namespace chipsmith {

// The records of a wire-layout file, plain data in the order their members are written.

// One drawn wire. The "parent" end is the pin the user started drawing from: usually an output
// pin, but an input pin when the wire was drawn from one, and then `parentChipOutputIndex` is
// that pin's position in the input-pin list.
struct SavedWire {
    int32_t parentChipIndex = 0;
    int32_t parentChipOutputIndex = 0;
    int32_t childChipIndex = 0;
    int32_t childChipInputIndex = 0;
    // World positions from the start pin to the end pin; those between are the bends.
    std::vector<Vec2> anchorPoints;

    bool operator==(const SavedWire&) const = default;
};

struct SavedWireLayout {
    std::vector<SavedWire> serializableWires;

    bool operator==(const SavedWireLayout&) const = default;
};

}  // namespace chipsmith
