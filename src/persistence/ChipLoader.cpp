#include "persistence/ChipLoader.h"

#include <algorithm>
#include <limits>

#include "persistence/ChipFileJson.h"
#include "persistence/DefinitionLoader.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "platform/services/Sentence.h"
#include "workspace/ChipEditor.h"
#include "workspace/Manager.h"

namespace chipsmith {

namespace fs = std::filesystem;

namespace {

// The manager's next creation index, and the waiting chip editor's, at least `floor`.
void RaiseCreationIndex(Manager& manager, int floor) {
    manager.currentChipCreationIndex = std::max(manager.currentChipCreationIndex, floor);
    if (ChipEditor* editor = manager.activeChipEditor)
        editor->creationIndex = std::max(editor->creationIndex, manager.currentChipCreationIndex);
}

}  // namespace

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
    std::stable_sort(chips.begin(), chips.end(),
                     [](const SavedChip& a, const SavedChip& b) { return a.creationIndex < b.creationIndex; });
}

bool ChipLoader::LoadAllChips(const std::vector<fs::path>& chipPaths, Manager& manager) {
    const size_t before = manager.library.chips().size();
    const DefinitionLoader::Result result = DefinitionLoader::LoadAll(chipPaths, manager.library);
    // Every chip built is packaged and announced, also the one whose name was taken.
    for (size_t i = before; i < manager.library.chips().size(); ++i)
        if (!manager.PackageChip(i)) {
            Log::Error(Sentence{"Load_Not_Packaged", "Failed to load {0}: it could not be packaged",
                                {manager.library.chips()[i].name}});
            RaiseCreationIndex(manager, result.nextCreationIndex);
            return false;
        }
    RaiseCreationIndex(manager, result.nextCreationIndex);
    return result.loaded;
}

}  // namespace chipsmith
