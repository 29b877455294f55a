/*
 * Turns project and chip names into paths below SaveData, and loads, lists and deletes what is
 * stored there. The paths of the current project are built from activeProjectName on each call, so
 * SetActiveProject has to come before Init and LoadAll. The path functions create nothing; Init
 * makes the folders. Reading the chips is left to ChipLoader, and restoring the workspace to the
 * EditChips component on the manager's node.
 */
#include "persistence/SaveSystem.h"

#include <algorithm>
#include <cctype>

#include "persistence/ChipLoader.h"
#include "persistence/EditChips.h"
#include "platform/scene/Node.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "platform/services/Stopwatch.h"
#include "workspace/Manager.h"

namespace chipsmith {

namespace fs = std::filesystem;

namespace {
bool HasNoPathParts(std::string_view name) {
    if (name == "." || name == "..") return false;
    // The length of 3 is given because the set ends in a null character, which a view made from
    // the bare literal would leave out. Dots inside a longer name are allowed: "a..b" passes,
    // while "../b" fails on its slash.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}
}  // namespace

// An empty chip name passes, unlike an empty project name. FileIn then yields the bare extension
// as the file name, the same path as GetPathToWorkspaceSaveFile.
bool SaveSystem::IsSafeChipName(std::string_view chipName) { return HasNoPathParts(chipName); }

bool SaveSystem::IsSafeProjectName(std::string_view projectName) {
    // An empty name would make the project's path SaveData itself, and DeleteProject would then
    // remove every project at once.
    return !projectName.empty() && HasNoPathParts(projectName);
}

bool SaveSystem::IsReservedProjectName(std::string_view projectName) {
    static constexpr std::string_view reserved = "global";
    // This form of equal compares the lengths too, so "globals" does not match. Only the given
    // name is lowered, so the reserved word must stay in lower case.
    return std::equal(projectName.begin(), projectName.end(), reserved.begin(), reserved.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool SaveSystem::SetActiveProject(const std::string& projectName) {
    LOG_FAIL_IF_V(!IsSafeProjectName(projectName),
                  "Refused the project name \"" + projectName + "\": it does not name a single folder", false);
    activeProjectName = projectName;
    return true;
}

fs::path SaveSystem::SaveDataDirectoryPath() { return AppPaths::PersistentDataPath() / "SaveData"; }
fs::path SaveSystem::CurrentSaveProfileDirectoryPath() { return SaveDataDirectoryPath() / activeProjectName; }
fs::path SaveSystem::CurrentSaveProfileWireLayoutDirectoryPath() {
    return CurrentSaveProfileDirectoryPath() / "WireLayout";
}
fs::path SaveSystem::GlobalDirectoryPath() { return SaveDataDirectoryPath() / globalFolderName; }
fs::path SaveSystem::GlobalWireLayoutDirectoryPath() { return GlobalDirectoryPath() / "WireLayout"; }

std::optional<fs::path> SaveSystem::FileIn(const fs::path& folder, const std::string& saveFileName) {
    LOG_FAIL_IF_V(!IsSafeChipName(saveFileName),
                  "Refused the chip name \"" + saveFileName + "\": it does not name a single file", std::nullopt);
    // The extension is appended to the text rather than set on the path, so a name with a dot
    // keeps all of it: "v1.2" does not lose its ".2".
    return folder / (saveFileName + fileExtension);
}

std::optional<fs::path> SaveSystem::GetPathToSaveFile(const std::string& saveFileName) {
    return FileIn(CurrentSaveProfileDirectoryPath(), saveFileName);
}
std::optional<fs::path> SaveSystem::GetPathToWireSaveFile(const std::string& saveFileName) {
    return FileIn(CurrentSaveProfileWireLayoutDirectoryPath(), saveFileName);
}
std::optional<fs::path> SaveSystem::GetPathToGlobalSaveFile(const std::string& saveFileName) {
    return FileIn(GlobalDirectoryPath(), saveFileName);
}
std::optional<fs::path> SaveSystem::GetPathToGlobalWireSaveFile(const std::string& saveFileName) {
    return FileIn(GlobalWireLayoutDirectoryPath(), saveFileName);
}
fs::path SaveSystem::GetPathToWorkspaceSaveFile() { return CurrentSaveProfileDirectoryPath() / fileExtension; }

bool SaveSystem::Init() {
    // Without a data folder the paths would be relative to wherever the process was started.
    LOG_FAIL_IF_V(AppPaths::PersistentDataPath().empty(), "The application's data folder is not set", false);
    // The shared folders are made along with the project's. The first failure ends the loop, and
    // the folders made before it remain.
    for (const fs::path& folder : {CurrentSaveProfileDirectoryPath(), CurrentSaveProfileWireLayoutDirectoryPath(),
                                   GlobalDirectoryPath(), GlobalWireLayoutDirectoryPath()})
        if (!FileSystem::CreateDirectories(folder)) return false;
    return true;
}

std::vector<std::string> SaveSystem::GetSaveNames() {
    std::vector<std::string> names;
    const fs::path saveData = SaveDataDirectoryPath();
    // A missing SaveData folder means that nothing has been saved yet and gives an empty list, not
    // an error.
    if (!FileSystem::IsDirectory(saveData)) return names;
    for (const fs::path& folder : FileSystem::ListDirectories(saveData)) names.push_back(folder.filename().string());
    return names;
}

bool SaveSystem::LoadAll(Manager& manager, bool restoreWorkspaceFile) {
    Stopwatch stopwatch;
    stopwatch.Start();
    const fs::path workspaceFile = GetPathToWorkspaceSaveFile();
    auto* reopener = manager.node().GetComponent<EditChips>();
    // The flag is raised before anything is loaded, so it stays set if a later step fails or the
    // restoring is not asked for. EditChips::PrepareSave then copies the file to the backup folder
    // before an unnamed save can replace it.
    if (reopener) reopener->workspaceFileUnrestored = FileSystem::Exists(workspaceFile);

    // The packaged chips have to be loaded before the workspace is restored, because DisplayChips
    // looks up the components of the workspace file among them by name.
    if (!ChipLoader::LoadAllChips(FileSystem::ListFiles(CurrentSaveProfileDirectoryPath(), "*" + fileExtension), manager))
        return false;
    // No workspace file is the normal case of a new project, or of a visit that ended with a
    // named chip: nothing to restore, and nothing to report.
    if (restoreWorkspaceFile && FileSystem::Exists(workspaceFile)) {
        LOG_FAIL_IF_V(!reopener, "The manager has no chip reopener to restore the workspace with", false);
        if (!reopener->DisplayChips(workspaceFile)) return false;
        // Reached only when the whole file was reopened; after a partial restore the flag keeps
        // the file due for a backup.
        reopener->workspaceFileUnrestored = false;
    }
    Log::Info("Load time: " + std::to_string(stopwatch.ElapsedMilliseconds()));
    Log::Info("This directory path : " + CurrentSaveProfileDirectoryPath().string() +
              ".The global directory path : " + GlobalDirectoryPath().string());
    return true;
}

bool SaveSystem::LoadGlobal(Manager& manager) {
    // Uses the same loader as LoadAll but touches neither the workspace file nor its flag.
    return ChipLoader::LoadAllChips(FileSystem::ListFiles(GlobalDirectoryPath(), "*" + fileExtension), manager);
}

bool SaveSystem::DeleteProject(const std::string& nameProject) {
    // The name is checked again here, because the removal is recursive and a name such as ".."
    // would reach outside SaveData.
    LOG_FAIL_IF_V(!IsSafeProjectName(nameProject),
                  "Refused to delete the project \"" + nameProject + "\": it does not name a single folder", false);
    return FileSystem::DeleteRecursive(SaveDataDirectoryPath() / nameProject);
}

}  // namespace chipsmith
