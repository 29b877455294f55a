/*
 * Opens one project for the command line through the static state of AppPaths, SaveSystem and Log.
 * CheckArguments comes first, since the constructor points that state at the folder and project
 * without checking them. LoadChips then fills the library, and Reopen builds a single chip against
 * it, so Reopen is called after LoadChips. Since the paths are not kept in the object, a second
 * session would redirect the first.
 */
#include "app/cli/ProjectSession.h"

#include <iostream>
#include <system_error>

#include "persistence/ChipLoader.h"
#include "persistence/DefinitionLoader.h"
#include "persistence/NameRule.h"
#include "persistence/SaveSystem.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"

namespace chipsmith {

namespace fs = std::filesystem;

// Returns the first problem found. The error_code overloads report a folder that cannot be
// examined as missing instead of throwing.
std::string ProjectSession::CheckArguments(const fs::path& dataFolder, const std::string& project) {
    std::error_code ec;
    if (!fs::is_directory(dataFolder, ec)) return "the data folder " + dataFolder.string() + " does not exist";
    // Projects are read, not made: refused only what cannot be a folder here.
    if (project.empty())
        return "'" + project + "' cannot be the name of a project";
    // Tested before the name is joined into a path below.
    if (const std::optional<std::string> problem = NameRule::StoredNameProblem(project))
        return "'" + project + "' cannot be the name of a project: " + *problem;
    // The command line reads projects; it never makes one.
    const fs::path folder = dataFolder / "SaveData" / project;
    if (!fs::is_directory(folder, ec)) return "there is no project " + project + " (" + folder.string() + ")";
    return "";
}

// Subscribes before the paths are set, so warnings and errors logged from then on reach stderr.
// Only errors are counted; a warning is printed but leaves errors_ alone.
ProjectSession::ProjectSession(const fs::path& dataFolder, const std::string& project) {
    logSubscription_ = Log::onMessage().Add([this](LogLevel level, const std::string& line) {
        if (level == LogLevel::Info) return;
        if (level == LogLevel::Error) ++errors_;
        std::cerr << (level == LogLevel::Error ? "error: " : "warning: ") << line << '\n';
    });
    AppPaths::SetPersistentDataPath(dataFolder);
    SaveSystem::SetActiveProject(project);
}

// The handler holds this object's address, so it must leave the log before the object goes.
ProjectSession::~ProjectSession() { Log::onMessage().Remove(logSubscription_); }

bool ProjectSession::LoadChips() {
    // The runner never writes, so it cannot finish a save a crash interrupted: it says so, and
    // reads the files as they are.
    std::error_code ec;
    // Looks at the entries directly in the save folder. With the error_code, a folder that cannot
    // be opened gives an empty loop.
    for (const auto& entry : fs::directory_iterator(SaveSystem::SaveDataDirectoryPath(), ec))
        if (AtomicFile::IsRecordName(entry.path().filename().string())) {
            Log::Warning("A save was interrupted (" + entry.path().string() +
                         "); the chips are read as they are, and the editor completes the save when it opens the project");
            // One warning is enough, however many records there are.
            break;
        }
    const auto files = FileSystem::ListFiles(SaveSystem::CurrentSaveProfileDirectoryPath(), "*" + SaveSystem::fileExtension);
    return DefinitionLoader::LoadAll(files, library_).loaded;
}

// Tells apart a name with no path, a missing file and an unreadable one, each with its own logged
// error. The last step resolves the chip against library_ and can give null too.
std::unique_ptr<ChipDefinition> ProjectSession::Reopen(const std::string& chip) const {
    const std::optional<fs::path> chipFile = SaveSystem::GetPathToSaveFile(chip);
    if (!chipFile) {
        Log::Error("The workspace cannot reopen chips");
        return nullptr;
    }
    if (!FileSystem::Exists(*chipFile)) {
        Log::Error("The project " + SaveSystem::GetNameOfProject() + " has no chip " + chip + " (" + chipFile->string() + ")");
        return nullptr;
    }
    const std::optional<SavedChip> saved = ChipLoader::LoadChipFile(*chipFile);
    if (!saved) {
        Log::Error("Failed to reopen " + chipFile->string() + ": the file could not be read as a chip");
        return nullptr;
    }
    return DefinitionLoader::BuildReopened(*saved, library_);
}

fs::path ProjectSession::ProjectFolder() const { return SaveSystem::CurrentSaveProfileDirectoryPath(); }

}  // namespace chipsmith
