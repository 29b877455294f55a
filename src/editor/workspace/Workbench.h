#pragma once

#include <string>
#include <vector>

#include "persistence/ChipLibrary.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/services/Result.h"

namespace chipsmith {

class Chip;
class ChipEditor;
class ChipPackage;
class ChipSaveData;
class ChipSignal;
class ErrorNotice;
class Node;
class QuitQuestion;
class ReplaceQuestion;
struct PackagedChip;
class WorkspaceTable;

// The top of the workspace scene: the library of built-in chip templates, the definitions of the
// packaged chips (`library`), the one active chip editor, and the step that saves, packages and
// replaces the chip under construction. Each packaged chip has a template, an inactive child of
// the workbench's node (its body and pins, the definition inside); all live as long as the scene.
class Workbench : public Component {
public:
    CHIPSMITH_CLONEABLE(Workbench)

    void Awake() override;
    void Start() override;

    Event<Chip*> customChipCreated;
    // Raised with the name of a chip whose files were deleted from the project: it is no
    // longer offered (the copies already placed stay as they are).
    Event<const std::string&> customChipRemoved;
    // Raised with each chip editor LoadNewEditor puts in place of the last.
    Event<ChipEditor*> chipEditorLoaded;
    Linked<ChipEditor*> chipEditorTemplate{this};
    Linked<ChipPackage*> chipPackageTemplate{this};
    Linked<std::vector<Chip*>> builtinChips{this};
    Linked<ChipSignal*> inputSignalTemplate{this};
    // Where saving puts the CLOCK input; when unset, the active editor's input bar holds it, so
    // that the input is packaged with the rest of the chip.
    Linked<Node*> signalHolder{this};
    Linked<Node*> create{this};
    // Asked when the window is closed and the workspace could not be saved.
    Linked<QuitQuestion*> quitQuestion{this};
    // Asked when Done would give the new chip the name of a chip of the project.
    Linked<ReplaceQuestion*> replaceQuestion{this};
    // Where what went wrong is shown; without one the log alone tells.
    Linked<ErrorNotice*> notice{this};
    // The scene sets the first; LoadNewEditor replaces it.
    Linked<ChipEditor*> activeChipEditor{this};
    // The table saved with the chip under construction (Tests/<chip>.txt); none when unset.
    Linked<WorkspaceTable*> table{this};
    int currentChipCreationIndex = 0;
    // Whether the start reopens the workspace file of the last visit (the headless runner, which
    // reopens a chip of its own choosing, turns it off).
    bool restoreWorkspaceFile = true;


    ChipLibrary library;

    // A template for `library`'s chip at `index`, announced as a new chip. The workbench's next
    // creation index goes above the chip's. A failure leaves no template behind.
    Result<Chip*> PackageChip(size_t index);
    // Saves, packages and replaces the chip under construction. A failure (the save, or the
    // packaging, shown to the user under its reason) leaves the chip unpackaged in the workspace.
    Status SaveAndPackageChip();
    // Done in the create menu with the name typed there: the chip under construction takes it
    // and goes as SaveAndPackageChip, but a name the project has already asks first (unless the
    // chip was reopened from that name, which it replaces as before).
    void FinishChip(const std::string& name);
    // The chips that would no longer load if the chip under construction replaced `existing`
    // (keeping its creation index): it itself when it uses a chip made after `existing`, and
    // the chips that use `existing` then, or when the pins differ. Empty: replacing is safe.
    std::vector<std::string> BrokenByReplacing(const PackagedChip& existing) const;
    // Saves what is on the workspace as the unfinished workspace file, whatever name the create
    // menu holds (it is dropped, as Cancel would): leaving, quitting, reopening another chip and
    // import save this way, never as a chip file. False when the save failed: what needed it
    // must stop (the error is on screen); success without a chip editor, as nothing can be lost.
    Status SaveWorkspace();
    void LoadNewEditor();
    void SpawnChip(Chip* chip);
    // The name of the chip file reopened into the active editor; empty when none was.
    std::string ReopenedChipName() const;
    void RefreshAll();
    // Saves the workspace and opens the main menu; a failed save keeps the workspace open,
    // with the error on screen.
    void LoadMainMenu();

private:
    Node* SignalHolderForSave() const;
    // The save that quitting makes, once: true when it is done.
    bool SaveForQuit();

    // The newest packaged chip of that name; null when there is none.
    const PackagedChip* NewestChip(const std::string& chipName) const;
    // The name the editor had before Done, given back when the user does not replace.
    void TakeBackPendingName();

    bool savedForQuit_ = false;
    std::string pendingName_;
    int pendingIndex_ = 0;
};

}  // namespace chipsmith
