#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "persistence/SavedChip.h"
#include "persistence/SavedWireLayout.h"

namespace chipsmith {

class Manager;

// Turns a project's chip files back into packaged chips, in creation order: each file becomes a
// definition of the manager's library, then a template the manager announces.
//
// A failure ends the whole pass where it happens, with the error logged; the chips packaged
// before it stay. Whatever happens, the manager's next creation index ends up above every
// creation index found in the files, so new chips never reuse the index of a chip on disk.
class ChipLoader {
public:
    // Reads every file first (one that cannot be read or parsed stops the pass before any chip
    // is built), sorts the records and loads them one after another. False when the pass stopped.
    static bool LoadAllChips(const std::vector<std::filesystem::path>& chipPaths, Manager& manager);
    // By creationIndex, ascending.
    static void SortChipsByOrderOfCreation(std::vector<SavedChip>& chips);
    // Nullopt, with the error logged, when the file cannot be read or parsed.
    static std::optional<SavedWireLayout> LoadWiringFile(const std::filesystem::path& path);
    static std::optional<SavedChip> LoadChipFile(const std::filesystem::path& path);
};

}  // namespace chipsmith
