#include "editor/projects/ProjectLoading.h"

#include <algorithm>

#include "editor/projects/ChipReopener.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "persistence/DefinitionLoader.h"
#include "persistence/SaveSystem.h"
#include "platform/scene/Node.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "platform/services/Sentence.h"
#include "platform/services/Stopwatch.h"

namespace chipsmith {

namespace fs = std::filesystem;

namespace {

// The workbench's next creation index, and the waiting chip editor's, at least `floor`.
void RaiseCreationIndex(Workbench& workbench, int floor) {
    workbench.currentChipCreationIndex = std::max(workbench.currentChipCreationIndex, floor);
    if (ChipEditor* editor = workbench.activeChipEditor)
        editor->creationIndex = std::max(editor->creationIndex, workbench.currentChipCreationIndex);
}

}  // namespace

bool ProjectLoading::LoadChips(const std::vector<fs::path>& chipPaths, Workbench& workbench) {
    const size_t before = workbench.library.chips().size();
    const DefinitionLoader::Result result = DefinitionLoader::LoadAll(chipPaths, workbench.library);
    // Every chip built is packaged and announced, also the one whose name was taken.
    for (size_t i = before; i < workbench.library.chips().size(); ++i)
        if (!workbench.PackageChip(i)) {
            Log::Error(Sentence{"Load_Not_Packaged", "Failed to load {0}: it could not be packaged",
                                {workbench.library.chips()[i].name}});
            RaiseCreationIndex(workbench, result.nextCreationIndex);
            return false;
        }
    RaiseCreationIndex(workbench, result.nextCreationIndex);
    return result.loaded;
}

Status ProjectLoading::LoadProject(Workbench& workbench, bool restoreWorkspaceFile) {
    Stopwatch stopwatch;
    stopwatch.Start();
    const fs::path workspaceFile = SaveSystem::GetPathToWorkspaceSaveFile();
    auto* reopener = workbench.node().GetComponent<ChipReopener>();
    if (reopener) reopener->workspaceFileUnrestored = FileSystem::Exists(workspaceFile);

    const size_t before = workbench.library.chips().size();
    // The chips that failed are named in the log; the others, and the workspace when it does not
    // need a chip that failed, are loaded all the same.
    const bool allLoaded = LoadChips(
        FileSystem::ListFiles(SaveSystem::CurrentSaveProfileDirectoryPath(), "*" + SaveSystem::fileExtension), workbench);
    const auto& chips = workbench.library.chips();
    const bool workspaceLoaded = std::any_of(chips.begin() + static_cast<long>(before), chips.end(),
                                             [](const PackagedChip& chip) { return chip.name.empty(); });
    // No workspace file is the normal case of a new project, or of a visit that ended with a
    // named chip: nothing to restore, and nothing to report.
    const Failure failed{{"Notice_Load_Failed", "Could not load the project {0}", {SaveSystem::GetNameOfProject()}}};
    bool whole = true;
    if (restoreWorkspaceFile && FileSystem::Exists(workspaceFile)) {
        if (!reopener) return LogFailure("The workbench has no chip reopener to restore the workspace with");
        // A workspace whose chips did not all load stays in its file, kept before it is replaced.
        if (!workspaceLoaded) return failed;
        const Result<ChipReopener::Reopening> restored = reopener->DisplayChips(workspaceFile);
        if (!restored) return restored.failure();
        reopener->workspaceFileUnrestored = false;
        whole = restored.value().whole;
    }
    if (!allLoaded) return failed;
    Log::Info("Load time: " + std::to_string(stopwatch.ElapsedMilliseconds()));
    Log::Info("This directory path : " + SaveSystem::CurrentSaveProfileDirectoryPath().string() +
              ".The global directory path : " + SaveSystem::GlobalDirectoryPath().string());
    if (!whole) return failed;
    return {};
}

bool ProjectLoading::LoadShared(Workbench& workbench) {
    return LoadChips(FileSystem::ListFiles(SaveSystem::GlobalDirectoryPath(), "*" + SaveSystem::fileExtension),
                     workbench);
}

}  // namespace chipsmith
