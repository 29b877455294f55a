/*
 * Turns a path into a record by reading the whole file as text and passing it to the JSON reader,
 * along with the path for its error messages.
 */
#include "persistence/ChipLoader.h"

#include <algorithm>

#include "persistence/ChipFileJson.h"
#include "platform/services/FileSystem.h"

namespace chipsmith {

namespace fs = std::filesystem;

std::optional<SavedChip> ChipLoader::LoadChipFile(const fs::path& path) {
    const std::optional<std::string> text = FileSystem::ReadAllText(path);
    if (!text) return std::nullopt;
    return ChipFileJson::ReadSavedChip(*text, path.string());
}

std::optional<SavedWireLayout> ChipLoader::LoadWiringFile(const fs::path& path) {
    const std::optional<std::string> text = FileSystem::ReadAllText(path);
    if (!text) return std::nullopt;
    return ChipFileJson::ReadSavedWireLayout(*text, path.string());
}

void ChipLoader::SortChipsByOrderOfCreation(std::vector<SavedChip>& chips) {
    // Stable: records that share a creation index stay in the order they came in.
    std::stable_sort(chips.begin(), chips.end(),
                     [](const SavedChip& a, const SavedChip& b) { return a.creationIndex < b.creationIndex; });
}

}  // namespace chipsmith
