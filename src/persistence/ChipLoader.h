#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "persistence/SavedChip.h"
#include "persistence/SavedWireLayout.h"

namespace chipsmith {

// Reads chip files and wire-layout files into their records.
class ChipLoader {
public:
    // By creationIndex, ascending.
    static void SortChipsByOrderOfCreation(std::vector<SavedChip>& chips);
    // Nullopt, with the error logged, when the file cannot be read or parsed.
    static std::optional<SavedWireLayout> LoadWiringFile(const std::filesystem::path& path);
    static std::optional<SavedChip> LoadChipFile(const std::filesystem::path& path);
};

}  // namespace chipsmith
