#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "persistence/ChipSaveData.h"
#include "persistence/SavedChip.h"
#include "persistence/SavedWireLayout.h"

namespace chipsmith {

class Chip;
class Manager;

// Turns a project's chip files back into packaged chips, in creation order: a chip can only
// contain chips made before it, so every chip it uses is a template by the time it is built.
// Each rebuilt circuit goes to Manager::LoadChip, which packages and announces it.
//
// A failure ends the whole pass where it happens, with the error logged; the chips packaged
// before it stay. Whatever happens, the manager's next creation index ends up above every
// creation index found in the files, so new chips never reuse the index of a chip on disk.
class ChipLoader {
public:
    // Templates by chip name: the built-in chips, then every chip packaged during the pass.
    using LoadedChips = std::unordered_map<std::string, Chip*>;

    // Reads every file first (one that cannot be read or parsed stops the pass before any chip
    // is built), sorts the records and loads them one after another. False when the pass stopped.
    static bool LoadAllChips(const std::vector<std::filesystem::path>& chipPaths, Manager& manager);
    // Copies the templates of one saved chip's components to their saved positions, names their
    // pins from the file and connects them. Nullopt, with the error logged, when a component
    // cannot be built; the copies made for it are destroyed.
    static std::optional<ChipSaveData> LoadChip(const SavedChip& chipToLoad, const LoadedChips& previouslyLoadedChips);
    // By creationIndex, ascending.
    static void SortChipsByOrderOfCreation(std::vector<SavedChip>& chips);
    // Nullopt, with the error logged, when the file cannot be read or parsed.
    static std::optional<SavedWireLayout> LoadWiringFile(const std::filesystem::path& path);
    static std::optional<SavedChip> LoadChipFile(const std::filesystem::path& path);
};

}  // namespace chipsmith
