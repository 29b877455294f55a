/*
 * Turns project and chip names into paths under SaveData, and guards those folders with two kinds
 * of file lock. Names are checked by NameRule before they are joined to a path, and the current
 * project's paths are built anew on each call from open_.name. OpenProject takes the project's
 * lock and keeps it in open_, which keeps a second window out. A separate save lock, held for one
 * recovery or one write, makes saves wait for each other across projects, because they share the
 * Global folder.
 */
#include "persistence/SaveSystem.h"

#include <algorithm>
#include <chrono>

#include "persistence/NameRule.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"

namespace chipsmith {

// Until a project is set, the name is the default "Untitled" and no lock is held, so the current
// project's paths lead to SaveData/Untitled.
SaveSystem::OpenProjectState SaveSystem::open_;

namespace fs = std::filesystem;

bool SaveSystem::IsSafeChipName(std::string_view chipName) { return !NameRule::StoredNameProblem(chipName); }

bool SaveSystem::IsSafeProjectName(std::string_view projectName) {
    return !projectName.empty() && !NameRule::StoredNameProblem(projectName);
}

bool SaveSystem::SetActiveProject(const std::string& projectName) {
    // StoredNameProblem accepts the empty name for the sake of the workspace file, so it is
    // refused separately here. As a project, it would make SaveData itself the project folder.
    const std::optional<std::string> problem =
        projectName.empty() ? std::optional<std::string>("a name is needed") : NameRule::StoredNameProblem(projectName);
    LOG_FAIL_IF_V(problem, "Refused the project name \"" + projectName + "\": " + problem.value_or(""), false);
    open_.name = projectName;
    return true;
}

namespace {
// The project lock lies inside the project's own folder and the save lock directly in SaveData, so
// the first is one per project and the second is common to them all.
constexpr const char* kProjectLockName = ".chipsmith.lock";
constexpr const char* kSaveLockName = ".chipsmith-save.lock";
constexpr std::chrono::milliseconds kSaveLockWait{10000};
}  // namespace

fs::path SaveSystem::ProjectLockPath(const std::string& projectName) {
    return SaveDataDirectoryPath() / projectName / kProjectLockName;
}

std::optional<Sentence> SaveSystem::OpenProject(const std::string& projectName) {
    if (projectName.empty()) return Sentence{"Name_Needed", "a name is needed", {}};
    if (std::optional<std::string> problem = NameRule::StoredNameProblem(projectName))
        return Sentence{"", *problem, {}};  // found on disk, where only a hostile file puts such a name
    if (AppPaths::PersistentDataPath().empty())
        return Sentence{"Project_No_Data_Folder", "the application's data folder is not set", {}};
    // The folder must exist before the lock is tried, since the lock file is placed in it.
    if (!FileSystem::CreateDirectories(SaveDataDirectoryPath() / projectName))
        return Sentence{"Project_Folder_Not_Made", "its folder cannot be made", {}};
    // The project this window holds already is opened again (its editor rebuilt) under that lock.
    const fs::path lockPath = ProjectLockPath(projectName);
    if (!open_.lock.Held() || open_.lockedPath != lockPath) {
        bool heldElsewhere = false;
        // The new lock goes into a local first, so a refusal leaves the lock, path and name of the
        // previous project as they were.
        FileLock lock = FileLock::TryTake(lockPath, &heldElsewhere);
        if (heldElsewhere) return Sentence{"Project_Open_Elsewhere", "{0} is open in another window", {projectName}};
        if (!lock.Held()) return Sentence{"Project_Lock_Not_Made", "its lock file cannot be made", {}};
        open_.lock = std::move(lock);
        open_.lockedPath = lockPath;
    }
    // The name is set before the recovery, which builds its list of folders from it. A recovery
    // that returns false does not stop the project from opening.
    open_.name = projectName;
    RecoverInterruptedSaves();
    return std::nullopt;
}

// The name stays, so paths still lead to the closed project. Opening it again has to take the lock
// anew.
void SaveSystem::CloseProject() {
    open_.lock = FileLock();
    open_.lockedPath.clear();
}

// The caller must keep the returned lock in a variable for as long as its work lasts, and must ask
// Held() first, as the wait can run out after ten seconds.
FileLock SaveSystem::TakeSaveLock() { return FileLock::Take(SaveDataDirectoryPath() / kSaveLockName, kSaveLockWait); }

// The caller must hold the save lock already. It is not taken here because WriteTogether needs one
// lock to cover both the recovery and the write that follows.
bool SaveSystem::RecoverLocked() {
    const fs::path project = CurrentSaveProfileDirectoryPath();
    const fs::path backup = project / backupFolderName;
    return AtomicFile::Recover(SaveDataDirectoryPath(),
                               {SaveDataDirectoryPath(), project, project / "WireLayout", backup, backup / "WireLayout",
                                project / tablesFolderName, GlobalDirectoryPath(), GlobalWireLayoutDirectoryPath(),
                                GlobalDirectoryPath() / tablesFolderName});
}

bool SaveSystem::RecoverInterruptedSaves() {
    const FileLock lock = TakeSaveLock();
    return lock.Held() && RecoverLocked();
}

bool SaveSystem::WriteTogether(const std::vector<AtomicFile::Part>& parts) {
    const FileLock lock = TakeSaveLock();
    if (!lock.Held()) return false;
    // Recovery comes first, so that an interrupted save is dealt with before new files are
    // written. Both happen under the same lock, so no other window's save can come between them.
    RecoverLocked();
    return AtomicFile::WriteAll(parts, SaveDataDirectoryPath());
}

fs::path SaveSystem::SaveDataDirectoryPath() { return AppPaths::PersistentDataPath() / "SaveData"; }
fs::path SaveSystem::CurrentSaveProfileDirectoryPath() { return SaveDataDirectoryPath() / open_.name; }
fs::path SaveSystem::CurrentSaveProfileWireLayoutDirectoryPath() {
    return CurrentSaveProfileDirectoryPath() / "WireLayout";
}
fs::path SaveSystem::GlobalDirectoryPath() { return SaveDataDirectoryPath() / globalFolderName; }
fs::path SaveSystem::GlobalWireLayoutDirectoryPath() { return GlobalDirectoryPath() / "WireLayout"; }

std::optional<fs::path> SaveSystem::FileIn(const fs::path& folder, const std::string& saveFileName) {
    const std::optional<std::string> problem = NameRule::StoredNameProblem(saveFileName);
    LOG_FAIL_IF_V(problem, "Refused the chip name \"" + saveFileName + "\": " + problem.value_or(""), std::nullopt);
    // The extension is appended as text, so a dot in the name survives: "adder.v2" becomes
    // "adder.v2.txt", and the empty name becomes ".txt".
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
std::optional<fs::path> SaveSystem::GetPathToTableFile(const std::string& saveFileName) {
    return FileIn(CurrentSaveProfileDirectoryPath() / tablesFolderName, saveFileName);
}
std::optional<fs::path> SaveSystem::GetPathToGlobalTableFile(const std::string& saveFileName) {
    return FileIn(GlobalDirectoryPath() / tablesFolderName, saveFileName);
}
// This is the path FileIn would give for the empty name. With no name to check, it needs no
// optional.
fs::path SaveSystem::GetPathToWorkspaceSaveFile() { return CurrentSaveProfileDirectoryPath() / fileExtension; }

bool SaveSystem::Init() {
    // Without a data folder the paths would be relative to wherever the process was started.
    LOG_FAIL_IF_V(AppPaths::PersistentDataPath().empty(), "The application's data folder is not set", false);
    // The first two folders depend on the active project, so the project must be set before Init
    // is called. The Tests folders are not among those made here.
    for (const fs::path& folder : {CurrentSaveProfileDirectoryPath(), CurrentSaveProfileWireLayoutDirectoryPath(),
                                   GlobalDirectoryPath(), GlobalWireLayoutDirectoryPath()})
        if (!FileSystem::CreateDirectories(folder)) return false;
    return true;
}

std::vector<std::string> SaveSystem::GetSaveNames() {
    std::vector<std::string> names;
    const fs::path saveData = SaveDataDirectoryPath();
    if (!FileSystem::IsDirectory(saveData)) return names;
    // filename() keeps the last part of the path, so SaveData/Adder is listed as "Adder".
    for (const fs::path& folder : FileSystem::ListDirectories(saveData)) names.push_back(folder.filename().string());
    return names;
}

bool SaveSystem::DeleteProject(const std::string& nameProject) {
    LOG_FAIL_IF_V(!IsSafeProjectName(nameProject),
                  "Refused to delete the project \"" + nameProject + "\": it does not name a single folder of SaveData",
                  false);
    // A project without a lock file goes straight to deletion, and no lock file is made in it just
    // to ask.
    if (FileSystem::Exists(ProjectLockPath(nameProject))) {
        bool heldElsewhere = false;
        // The lock lives in this block alone, so it is given up before the folder that contains
        // its file is deleted.
        const FileLock lock = FileLock::TryTake(ProjectLockPath(nameProject), &heldElsewhere);
        LOG_FAIL_IF_V(heldElsewhere, "Refused to delete the project " + nameProject + ": it is open in another window",
                      false);
    }
    return FileSystem::DeleteRecursive(SaveDataDirectoryPath() / nameProject);
}

}  // namespace chipsmith
