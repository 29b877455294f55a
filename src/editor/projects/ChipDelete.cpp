/*
 * Deletes a chip from the project, and on request from the shared folder too, after a dialog that
 * names the chips using it. ConfirmDelete sets name, on which DeleteLocal or DeleteGlobal then
 * acts, while Cancel drops it. The workspace is saved before the files go and again afterwards;
 * RestoreWorkspaceFile then puts back the unfinished work kept from the first save.
 * customChipRemoved is raised last, when the files are settled.
 */
#include "editor/projects/ChipDelete.h"

#include <algorithm>

#include "editor/localisation/TranslatedSentence.h"
#include "editor/projects/ChipReopener.h"
#include "editor/workspace/Workbench.h"
#include "persistence/ChipFileJson.h"
#include "persistence/SaveSystem.h"
#include "platform/scene/Engine.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

namespace fs = std::filesystem;

void ChipDelete::Start() {
    if (!workbench) Log::Error("ChipDelete: the workbench is not set");
}

// Finds direct users only: if A uses B and B uses C, asking for C gives B alone. Files that cannot
// be read or parsed are passed over, as is the chip itself.
std::vector<std::string> ChipDelete::ChipsUsing(const std::string& chipName) {
    std::vector<std::string> users;
    const fs::path workspaceFile = SaveSystem::GetPathToWorkspaceSaveFile();
    for (const fs::path& file : FileSystem::ListFiles(SaveSystem::CurrentSaveProfileDirectoryPath(), "*.txt")) {
        if (file == workspaceFile) continue;  // it is removed with the deletion
        const auto text = FileSystem::ReadAllText(file);
        if (!text) continue;
        const auto chip = ChipFileJson::ReadSavedChip(*text, file.string());
        if (!chip || chip->name == chipName) continue;
        const auto& components = chip->savedComponentChips;
        if (std::any_of(components.begin(), components.end(),
                        [&](const SavedComponentChip& c) { return c.chipName == chipName; }))
            users.push_back(chip->name);
    }
    return users;
}

void ChipDelete::ConfirmDelete(const std::string& _name) {
    LOG_FAIL_IF(!deleteConfirmation, "ChipDelete: no confirmation dialog");
    name = _name;
    usedBy = ChipsUsing(_name);
    std::vector<Sentence> sentences{{"Delete_Description", "Delete {0}?", {_name}}};
    if (!usedBy.empty()) {
        std::string names;
        for (const std::string& user : usedBy) names += (names.empty() ? "" : ", ") + user;
        sentences.push_back({"Delete_Used_By", "These chips of the project use it and will no longer load: {0}", {names}});
    }
    if (confirmText) ShowTranslated(*confirmText, std::move(sentences));
    deleteConfirmation->SetActive(true);
}

bool ChipDelete::DeleteIfPresent(const std::string& description, const std::optional<fs::path>& path) {
    LOG_FAIL_IF_V(!path, "ChipDelete: no " + description + " for that chip name", false);
    // A file that is not there counts as deleted, so a chip without a test table, or a second try
    // after a deletion that stopped halfway, still goes through.
    if (!FileSystem::Exists(*path)) return true;
    return FileSystem::DeleteFile(*path);
}

bool ChipDelete::SaveWorkspace() {
    LOG_FAIL_IF_V(!workbench, "ChipDelete: no workbench to save the workspace with", false);
    // DeleteGlobal comes here twice, the second time through DeleteFromProject. Once a copy is
    // held it must not be replaced, as the workspace is empty by then.
    const bool firstSave = !unfinishedWorkspace_;
    if (!workbench->SaveWorkspace()) return false;
    if (!firstSave) return true;
    // The later saves of the deletion write the emptied workspace over this one.
    const fs::path workspaceFile = SaveSystem::GetPathToWorkspaceSaveFile();
    if (!FileSystem::Exists(workspaceFile)) return true;
    auto text = FileSystem::ReadAllText(workspaceFile);
    if (!text) return true;
    const auto chip = ChipFileJson::ReadSavedChip(*text, workspaceFile.string());
    // A workspace without component chips is not kept; with no copy held, RestoreWorkspaceFile
    // removes the file after a successful deletion.
    if (!chip || chip->savedComponentChips.empty()) return true;
    unfinishedWorkspace_ = std::move(*text);
    if (const auto table = SaveSystem::GetPathToTableFile(""); table && FileSystem::Exists(*table))
        unfinishedTable_ = FileSystem::ReadAllText(*table).value_or("");
    return true;
}

void ChipDelete::Hide() {
    if (deleteConfirmation) deleteConfirmation->SetActive(false);
}

void ChipDelete::RestoreWorkspaceFile(bool deleted) {
    const fs::path workspaceFile = SaveSystem::GetPathToWorkspaceSaveFile();
    // The unfinished text goes back even after a failed deletion, since a later save may already
    // have written the emptied workspace over it.
    if (unfinishedWorkspace_) {
        FileSystem::WriteAllText(workspaceFile, *unfinishedWorkspace_);
        unfinishedWorkspace_.reset();
        if (const auto table = SaveSystem::GetPathToTableFile(""); table && !unfinishedTable_.empty())
            FileSystem::WriteAllText(*table, unfinishedTable_);
        // The editor is empty now while the file holds the unfinished chip: a later unnamed
        // save (quitting, for one) keeps the file as a backup before it writes over it.
        if (auto* reopener = workbench ? workbench->node().GetComponent<ChipReopener>() : nullptr)
            reopener->workspaceFileUnrestored = true;
    } else if (deleted && FileSystem::Exists(workspaceFile)) {
        FileSystem::DeleteFile(workspaceFile);
    }
    // Cleared on both paths, because the next deletion resets only the workspace text and would
    // otherwise write this table back.
    unfinishedTable_.clear();
}

bool ChipDelete::DeleteFromProject() {
    // The empty name would be the workspace file, which is no chip.
    LOG_FAIL_IF_V(name.empty(), "ChipDelete: no chip awaits deletion", false);
    if (!SaveWorkspace()) return false;
    if (!DeleteIfPresent("chip file", SaveSystem::GetPathToSaveFile(name))) return false;
    if (!DeleteIfPresent("wire-layout file", SaveSystem::GetPathToWireSaveFile(name))) return false;
    if (!DeleteIfPresent("test table", SaveSystem::GetPathToTableFile(name))) return false;
    // Calls the workbench directly, so no copy is taken here and the text kept by the first save
    // stays the one to restore.
    if (!workbench->SaveWorkspace()) return false;
    Hide();
    return true;
}

void ChipDelete::DeleteLocal() {
    unfinishedWorkspace_.reset();
    const bool deleted = DeleteFromProject();
    RestoreWorkspaceFile(deleted);
    // A true result means SaveWorkspace found a workbench, so the pointer needs no check here.
    if (deleted) workbench->customChipRemoved.Invoke(name);
}

void ChipDelete::DeleteGlobal() {
    // Checked before any shared path is made from the name; the check in DeleteFromProject would
    // come only after the shared files are gone.
    LOG_FAIL_IF(name.empty(), "ChipDelete: no chip awaits deletion");
    unfinishedWorkspace_.reset();
    // The chain stops at the first failure. The project's own files go last, so a failure in the
    // shared folder leaves them in place.
    const bool deleted = SaveWorkspace() &&
                         DeleteIfPresent("shared chip file", SaveSystem::GetPathToGlobalSaveFile(name)) &&
                         DeleteIfPresent("shared wire-layout file", SaveSystem::GetPathToGlobalWireSaveFile(name)) &&
                         DeleteIfPresent("shared test table", SaveSystem::GetPathToGlobalTableFile(name)) &&
                         DeleteFromProject();
    if (deleted) Hide();
    RestoreWorkspaceFile(deleted);
    if (deleted) workbench->customChipRemoved.Invoke(name);
}

void ChipDelete::Cancel() {
    name.clear();
    usedBy.clear();
    Hide();
}

}  // namespace chipsmith
