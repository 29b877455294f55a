#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace chipsmith {

// The records of a chip file, plain data in the order their members are written. Components
// and pins are named by position: a component index is a position in `savedComponentChips`,
// a pin index a position in its chip's input- or output-pin list. A default record holds what
// the reader takes for a missing member: empty, zero, false.

// One input pin of a component and the output that drives it (-1, -1 when nothing does).
struct SavedInputPin {
    std::string name;
    int32_t parentChipIndex = 0;
    int32_t parentChipOutputIndex = 0;
    bool isCylic = false;

    bool operator==(const SavedInputPin&) const = default;
};

// One component of a chip: the name of its template, where it stands, and its pins.
struct SavedComponentChip {
    std::string chipName;
    double posX = 0;
    double posY = 0;
    std::vector<SavedInputPin> inputPins;
    std::vector<std::string> outputPinNames;

    bool operator==(const SavedComponentChip&) const = default;
};

// The size of the unfinished workspace's area, in world units; chip files have none.
struct SavedWorkArea {
    double w = 0;
    double h = 0;

    bool operator==(const SavedWorkArea&) const = default;
};

// The whole chip file.
struct SavedChip {
    std::string name;
    int32_t creationIndex = 0;
    Color colour = Color::Clear();
    Color nameColour = Color::Clear();
    // Every distinct component name once, in order of first appearance; for readers of the
    // file only, nothing loads from it.
    std::vector<std::string> componentNameList;
    std::vector<SavedComponentChip> savedComponentChips;
    // Written only in the unfinished workspace's file, after the other members.
    std::optional<SavedWorkArea> workArea;

    bool operator==(const SavedChip&) const = default;
};

}  // namespace chipsmith
