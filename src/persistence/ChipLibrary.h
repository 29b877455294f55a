#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Color.h"
#include "simulation/ChipDefinition.h"

namespace chipsmith {

// A packaged chip of the project: its definition and what the chip bar shows of it.
struct PackagedChip {
    std::string name;
    Color colour = Color::Clear();
    Color nameColour = Color::Clear();
    int32_t creationIndex = 0;
    std::unique_ptr<ChipDefinition> definition;
};

// The project's packaged chips in the order they were built, found by name. It owns their
// definitions, which every instance shares, so it outlives every circuit built on them.
//
// Copying gives an empty library, as copying an event gives an empty one: the definitions belong
// to the object that loaded them.
class ChipLibrary {
public:
    ChipLibrary() = default;
    ChipLibrary(const ChipLibrary&) {}
    ChipLibrary& operator=(const ChipLibrary&) { return *this; }
    ChipLibrary(ChipLibrary&&) = default;
    ChipLibrary& operator=(ChipLibrary&&) = default;

    // The newest chip of that name that could be added; null when there is none.
    const ChipDefinition* Find(std::string_view name) const;
    // Appends `chip`; false, keeping it but not findable, when its name is taken or is the name
    // of a primitive chip.
    bool Add(PackagedChip chip);
    // Appends `chip` and makes its name find it: a chip finished again under its name replaces
    // the older one for what is built from now on (instances of the older one keep it).
    void AddNewest(PackagedChip chip);

    const std::vector<PackagedChip>& chips() const { return chips_; }

private:
    std::vector<PackagedChip> chips_;
    std::unordered_map<std::string, const ChipDefinition*> byName_;
};

}  // namespace chipsmith
