/*
 * Keeps chips in a list that owns their definitions, with a name index pointing into them; the
 * pointers survive growth of the list because each definition has its own heap allocation.
 */
#include "persistence/ChipLibrary.h"

#include "simulation/ChipKind.h"

namespace chipsmith {

const ChipDefinition* ChipLibrary::Find(std::string_view name) const {
    const auto found = byName_.find(std::string(name));
    return found == byName_.end() ? nullptr : found->second;
}

bool ChipLibrary::Add(PackagedChip chip) {
    const ChipDefinition* definition = chip.definition.get();
    const bool free = definition && !PrimitiveKindNamed(chip.name) && !byName_.contains(chip.name);
    // Must come before the move below, which takes chip.name away.
    if (free) byName_.emplace(chip.name, definition);
    chips_.push_back(std::move(chip));
    return free;
}

void ChipLibrary::AddNewest(PackagedChip chip) {
    if (chip.definition) byName_[chip.name] = chip.definition.get();
    chips_.push_back(std::move(chip));
}

}  // namespace chipsmith
