#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Object.h"
#include "platform/services/Result.h"

namespace chipsmith {

class Chip;
class ChipEditor;
class EditQuestion;
class ErrorNotice;
class Workbench;
class Node;
class Pin;
class Wire;
struct SavedChip;
struct SavedWireLayout;

// Reopens a saved chip file into the active chip editor so that it can be changed and packaged
// again: when the user picks a file through the edit control, and at the start, when the
// workspace file of the last visit is restored. It lives on the workbench's node.
//
// A reopening places the file's signals on the bars (with their saved names), its chips in the
// workspace, and connects them as the file says. Every connection gets a wire registered with
// the wire tool, so it can be selected, deleted and saved like any other: the saved wire of the
// same two pins from the chip's wire-layout file, bends included, when there is one, otherwise a
// straight wire. A component is copied from the workbench's built-in template of its name (any
// chip the chip bar offers, the bus and the constants too) or else from the newest packaged chip
// of that name. The file's colours go to the editor and its name waits for the create menu
// (ReopenedNameOf); the creation index is the file's when the chip is finished under its name.
//
// The edit control never drops a circuit on the workspace: it asks first (`editQuestion`)
// whether to finish it as a chip, keep it (in the backup folder, until the reopened chip is
// finished), or discard it.
class ChipReopener : public Component {
public:
    CHIPSMITH_CLONEABLE(ChipReopener)

    static constexpr const char* dialogTitle = "Load Chip Save File";
    static constexpr const char* dialogConfirmLabel = "Load";

    // Set up with the scene.
    Linked<Workbench*> workbench{this};
    Linked<const Wire*> wireTemplate{this};
    Linked<EditQuestion*> editQuestion{this};
    // Where what went wrong is shown; without one the log alone tells.
    Linked<ErrorNotice*> notice{this};
    // The position of the component being placed.
    Vec2 chipPos;

    // True while the workspace file that was on disk at the start has not been restored into
    // the editor: the next save of an unnamed workspace keeps it as a backup first.
    bool workspaceFileUnrestored = false;

    void Start() override;

    // The edit control: asks what becomes of a circuit on the workspace, then for one chip file
    // of the project, and reopens it.
    void OpenFileBrowser();
    // Deals with the chip under edit as the user chose (by default saved and packaged as the
    // workspace file), then reopens the first path into a fresh editor. A failed save stops it
    // before anything is reopened. Errors are shown to the user.
    void DisplayAll(const std::vector<std::string>& paths);
    // A chip was finished (packaged under a name): a workspace kept for later comes back. It
    // also comes back when the reopened chip is discarded.
    void ChipFinished();
    // What a reopening that got through could not read besides the chip file: its wire layout
    // (straight wires stand in) or its test table (none stands in). Logged as errors.
    struct Reopening {
        bool whole = true;
    };
    // Reopens one chip file into the active editor. Fails, with the error logged, when the file
    // cannot be read or a component or connection cannot be rebuilt; what was placed stays.
    Result<Reopening> DisplayChips(const std::filesystem::path& chipPath);

    // Runs before the chip under construction is saved. A reopened chip finished under the name
    // it was reopened from keeps that file's creation index, so the chips made before it that
    // contain it still load after it. An unnamed save that would replace a workspace file never
    // restored in this run first copies that file into the backup folder and logs where. False
    // when that copy failed: the save must not go on.
    bool PrepareSave(ChipEditor& chipEditor);
    // Keeps a workspace file that was not restored as a backup, before anything replaces it;
    // true when there is none (left), false when it could not be kept.
    bool KeepUnrestoredWorkspaceFileFirst() { return !workspaceFileUnrestored || KeepUnrestoredWorkspaceFile(); }
    // The name of the chip file last reopened into `chipEditor`; empty when none was.
    std::string ReopenedNameOf(const ChipEditor& chipEditor) const;

private:
    // The project's test table of a chip (Tests/<chip>.txt), empty when it has none; nullopt
    // (logged) when it cannot be read.
    static std::optional<std::string> TableText(const std::string& chipName);
    const Chip* BuiltinTemplate(const std::string& chipName) const;
    const Chip* PackagedTemplate(const std::string& chipName) const;
    Status Connect(ChipEditor& editor, const SavedChip& saved, const std::vector<Chip*>& placed,
                   const SavedWireLayout* layout);
    // Needs `wireTemplate` (DisplayChips checks it first).
    void DrawWire(ChipEditor& editor, Pin& driver, Pin& input, const std::vector<Vec2>* anchorPoints);
    bool KeepUnrestoredWorkspaceFile();
    // Where the next backup of a workspace goes: Backup/Workspace N.txt, the first free N.
    static std::filesystem::path NextBackupPath();
    // Writes the workspace, clocks and all, as the next backup and empties the editor.
    bool KeepWorkspace();
    bool WorkspaceHoldsACircuit() const;
    void ChooseFile();
    // Reopens the workspace that Keep put aside, if one waits, into the active editor.
    void BringBackKeptWorkspace();

    enum class Before { Save, Keep, Discard };
    // What the next reopening does with the chip under edit.
    Before before_ = Before::Save;
    // Finish was chosen: the file dialog opens once the chip is finished.
    bool editAfterFinish_ = false;
    std::optional<std::filesystem::path> keptWorkspace_;

    // The last file reopened and the editor it went into.
    Linked<Ref<ChipEditor>> reopenedInto_{this};
    std::string reopenedName_;
    int reopenedCreationIndex_ = 0;
};

}  // namespace chipsmith
