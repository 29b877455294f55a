#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AtomicFile.h"
#include "platform/services/FileLock.h"
#include "platform/services/Sentence.h"

namespace chipsmith {

// The folder layout of all saved data, under the platform's private data folder:
//   SaveData/<project>/             chip files, and the workspace file ".txt"
//   SaveData/<project>/WireLayout/  wire-layout files
//   SaveData/Global/, Global/WireLayout/   the shared copies of every saved chip
//   SaveData/<project>/Tests/, Global/Tests/   a chip's test table (".txt" is the unnamed one's)
// Every other class asks here for a path. Names are checked before a path is built from them
// (NameRule's rule for names on disk): a project name stands for exactly one folder in SaveData
// and a chip name for exactly one file in its folder, so a name that could reach another folder
// is refused with a logged error naming the reason.
class SaveSystem {
public:
    static inline const std::string fileExtension = ".txt";
    // The shared folder's name; a new project may not take it in any mix of cases.
    static inline const std::string globalFolderName = "Global";
    // Beside the chip files; the chip loader never reads it.
    static inline const std::string tablesFolderName = "Tests";
    // Where reopening keeps the files of the workspace it replaces.
    static inline const std::string backupFolderName = "Backup";

    // Refuses (logs, returns false, keeps the previous project) a name that is not a safe
    // project name.
    static bool SetActiveProject(const std::string& projectName);
    // Makes the project the active one for the editor to open: nullopt when it can be opened,
    // else why not, to be translated (a name that cannot be a folder here, "<project> is open
    // in another window"). The project's folder is made, its advisory lock taken and held until
    // CloseProject or the next OpenProject (a second window is refused while it lives), and an
    // interrupted save is recovered. The previous project stays active on a refusal. The
    // headless runner never calls it: it takes no lock and writes nothing.
    static std::optional<Sentence> OpenProject(const std::string& projectName);
    // Gives up the lock of the project that OpenProject opened.
    static void CloseProject();

    // Writes several files of the data folder as one save (AtomicFile::WriteAll), after
    // recovering an interrupted one; saves of other windows wait meanwhile. False (logged)
    // when the files were not written; after a crash the next start or save completes them.
    static bool WriteTogether(const std::vector<AtomicFile::Part>& parts);
    // Completes a save that a crash interrupted (in any project, since each save writes into
    // the shared folder too) and deletes the temporaries left in the active project's folders,
    // the shared ones and SaveData. False when something could not be recovered (logged).
    static bool RecoverInterruptedSaves();
    static const std::string& GetNameOfProject() { return open_.name; }

    static std::filesystem::path SaveDataDirectoryPath();
    static std::filesystem::path CurrentSaveProfileDirectoryPath();
    static std::filesystem::path CurrentSaveProfileWireLayoutDirectoryPath();
    static std::filesystem::path GlobalDirectoryPath();
    static std::filesystem::path GlobalWireLayoutDirectoryPath();

    // folder / saveFileName + ".txt"; nullopt (and a logged error) for an unsafe chip name.
    static std::optional<std::filesystem::path> GetPathToSaveFile(const std::string& saveFileName);
    static std::optional<std::filesystem::path> GetPathToWireSaveFile(const std::string& saveFileName);
    static std::optional<std::filesystem::path> GetPathToGlobalSaveFile(const std::string& saveFileName);
    static std::optional<std::filesystem::path> GetPathToGlobalWireSaveFile(const std::string& saveFileName);
    static std::filesystem::path GetPathToWorkspaceSaveFile();
    // A chip's test table, in the project and in the shared folder; nullopt (logged) as above.
    static std::optional<std::filesystem::path> GetPathToTableFile(const std::string& saveFileName);
    static std::optional<std::filesystem::path> GetPathToGlobalTableFile(const std::string& saveFileName);

    // Creates, when missing, the project folder, its WireLayout folder, the shared folder and
    // its WireLayout folder, in that order. Stops at the first failure (logged).
    static bool Init();
    // The names of the sub-folders of SaveData ("Global" among them), sorted by name; empty when
    // SaveData does not exist.
    static std::vector<std::string> GetSaveNames();
    // Deletes SaveData/<nameProject> with everything in it. Refuses unsafe names, so neither
    // SaveData itself nor anything outside it can be deleted.
    static bool DeleteProject(const std::string& nameProject);

    // A chip name becomes a file name with ".txt" appended; the empty name (the workspace file)
    // is allowed. Refused: what NameRule::StoredNameProblem refuses (a directory separator, a NUL
    // character, "." and "..", invalid UTF-8).
    static bool IsSafeChipName(std::string_view chipName);
    // The same rules, and a project name may not be empty.
    static bool IsSafeProjectName(std::string_view projectName);

private:
    static std::optional<std::filesystem::path> FileIn(const std::filesystem::path& folder,
                                                       const std::string& saveFileName);
    static std::filesystem::path ProjectLockPath(const std::string& projectName);
    static FileLock TakeSaveLock();
    static bool RecoverLocked();

    // The one mutable state of saving: the project this process has open. It is the process's,
    // as the lock it holds speaks for the process to other windows; every path above is built
    // from it.
    struct OpenProjectState {
        std::string name = "Untitled";
        FileLock lock;
        std::filesystem::path lockedPath;
    };
    static OpenProjectState open_;
};

}  // namespace chipsmith
