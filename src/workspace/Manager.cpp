/*
 * Carries the chip under construction from editor to library: it loads the project at start, saves
 * the active editor, packages what was saved as a usable chip and puts a fresh editor in place.
 * Finishing a chip, leaving for the menu and quitting all end in SaveAndPackageChip; the last two
 * come through SaveWorkspace, which clears the name first. When a finished chip's name is already
 * taken, pendingName_ and pendingIndex_ hold the request until the replace question is answered.
 * currentChipCreationIndex links the steps, since packaging raises it and the next editor receives
 * it.
 */
#include "workspace/Manager.h"

#include <algorithm>

#include <exception>
#include <new>

#include "interaction/ChipInteraction.h"
#include "interface_editor/ChipInterfaceEditor.h"
#include "persistence/Autosave.h"
#include "persistence/ChipDelete.h"
#include "persistence/ChipSaveData.h"
#include "persistence/ChipSaver.h"
#include "persistence/DefinitionLoader.h"
#include "persistence/EditChips.h"
#include "persistence/SaveSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/services/Screen.h"
#include "workspace/chips/ChipSignal.h"
#include "workspace/chips/CustomChip.h"
#include "ui/CreateMenu.h"
#include "ui/ErrorNotice.h"
#include "ui/QuitQuestion.h"
#include "ui/ReplaceQuestion.h"
#include "workspace/ChipEditor.h"
#include "workspace/ChipPackage.h"
#include "workspace/WorkspaceTable.h"

namespace chipsmith {

Manager* Manager::instance = nullptr;

// Null before a manager has woken and also while no editor is set, so callers have to check.
ChipEditor* Manager::ActiveChipEditor() { return instance ? instance->activeChipEditor.get() : nullptr; }

void Manager::Awake() {
    instance = this;
    activeChipEditor = Engine::Current().scene.FindObjectOfType<ChipEditor>();
    if (auto* menu = create ? create->GetComponent<CreateMenu>() : nullptr)
        menu->onChipCreatePressed.Add(this, [this] { FinishChip(); });
    else
        Log::Error("Manager: no create-chip menu on the 'create' node");
    ScreenService& screen = Engine::Current().screen();
    // Closing the window waits for the workspace's save; when it fails the user decides.
    screen.onCloseRequested.Add(this, [this](bool& allowed) {
        // A successful save leaves `allowed` as it came, so another handler's refusal still
        // stands.
        if (SaveForQuit()) return;
        allowed = false;
        if (quitQuestion) quitQuestion->Ask();
    });
    // A signal or the end of the session cannot wait for an answer.
    screen.onQuit.Add(this, [this] {
        if (!SaveForQuit()) Log::Error("Quitting without saving the workspace: its save failed");
    });
    if (replaceQuestion) {
        // Resumes the save that FinishChip held back. The editor lost the wanted name when the
        // question was asked, so it has to be put back before saving.
        replaceQuestion->onReplace.Add(this, [this] {
            if (!activeChipEditor) return;
            activeChipEditor->chipName = pendingName_;
            activeChipEditor->creationIndex = pendingIndex_;  // the chips made after it still load
            SaveAndPackageChip();
        });
        replaceQuestion->onRename.Add(this, [this] {
            const std::string name = pendingName_;
            TakeBackPendingName();
            if (auto* menu = create ? create->GetComponent<CreateMenu>() : nullptr) menu->Rename(name);
        });
        replaceQuestion->onCancel.Add(this, [this] { TakeBackPendingName(); });
    }
    if (quitQuestion)
        quitQuestion->onQuitChosen.Add(this, [this] {
            savedForQuit_ = true;  // the user chose to leave it unsaved
            // With the flag set, SaveForQuit reports success at once, so a quit handler that runs
            // from here does not save what the user chose to drop.
            Engine::Current().screen().Quit();
        });
}

// A success is remembered, a failure is tried again on the next call. The close request and the
// quit can both come here, and after the first save the active editor is a fresh one; without the
// flag the second call would save that one.
bool Manager::SaveForQuit() {
    if (!savedForQuit_) savedForQuit_ = SaveWorkspace();
    return savedForQuit_;
}

void Manager::Start() {
    ErrorNotice::Capture errors;
    SaveSystem::Init();
    // Stays false when an exception cuts the load short, so the notice below is still shown.
    bool loaded = false;
    // The reader lets no exception out; this guard stays for whatever else a hostile project meets.
    try {
        loaded = SaveSystem::LoadAll(*this, restoreWorkspaceFile);
    } catch (const std::bad_alloc&) {
        Log::Error(Sentence{"Load_Stopped_Memory", "Loading stopped: the project does not fit in memory", {}});
    } catch (const std::exception& e) {
        Log::Error(Sentence{"Load_Stopped", "Loading stopped: {0}", {e.what()}});
    }
    // A load can return true and still have logged errors; either one brings up the notice.
    if (!loaded || !errors.Errors().empty())
        errors.Report({"Notice_Load_Failed", "Could not load the project {0}", {SaveSystem::GetNameOfProject()}});
    // The last visit did not end cleanly: what came back is its last autosave.
    const std::optional<std::string> autosaved = Autosave::TakeMarker();
    // The marker has been taken by now whatever follows. The notice appears only if the workspace
    // file was to be restored and the reopener did not flag it as unrestored.
    const auto* reopener = node().GetComponent<EditChips>();
    if (autosaved && restoreWorkspaceFile && reopener && !reopener->workspaceFileUnrestored)
        ErrorNotice::Report({"Notice_Restored", "Restored from an autosave at {0}", {*autosaved}}, {});
}

void Manager::OnDestroy() {
    // If another manager has woken since, the pointer is already its own and must stay.
    if (instance == this) instance = nullptr;
}

// An explicitly set holder wins; otherwise the active editor's inputs side supplies its own. The
// result may be null.
Node* Manager::SignalHolderForSave() const {
    if (signalHolder) return signalHolder;
    if (activeChipEditor && activeChipEditor->inputsEditor) return activeChipEditor->inputsEditor->signalHolder;
    return nullptr;
}

// Saves first, then builds the library chip from the saved data, and replaces the editor last.
// Both failure paths return before the editor is touched, so the user's circuit stays open; in the
// second one the chip's file has already been written.
bool Manager::SaveAndPackageChip() {
    LOG_FAIL_IF_V(!activeChipEditor, "Manager: no active chip editor to save", false);
    ErrorNotice::Capture errors;
    // Copied because LoadNewEditor replaces the editor before the name is last used.
    const std::string name = activeChipEditor->chipName;
    auto* reopener = node().GetComponent<EditChips>();
    SavedChip saved;
    // PrepareSave runs first, and if it refuses, ChipSaver is not called at all.
    if ((reopener && !reopener->PrepareSave(*activeChipEditor)) ||
        !ChipSaver::Save(*activeChipEditor, inputSignalTemplate, SignalHolderForSave(), std::nullopt, &saved,
                         table ? &table->text() : nullptr)) {
        errors.Report(name.empty() ? Sentence{"Notice_Save_Workspace_Failed", "Could not save the workspace", {}}
                                   : Sentence{"Notice_Save_Chip_Failed", "Could not save the chip {0}", {name}});
        return false;
    }
    // The packaged chip is what its file holds, as the next opening of the project loads it.
    std::unique_ptr<ChipDefinition> definition = DefinitionLoader::BuildPackaged(saved, library);
    if (!definition) {
        errors.Report({"Notice_Package_Failed", "The chip {0} was saved but could not be packaged", {name}});
        return false;
    }
    // A new chip with index 4 at counter 4 makes PackageChip raise the counter to 5, which the
    // next editor gets. A replacement that took over index 2 at counter 7 leaves it at 7.
    currentChipCreationIndex = std::max(currentChipCreationIndex, activeChipEditor->creationIndex);
    library.AddNewest({saved.name, saved.colour, saved.nameColour, activeChipEditor->creationIndex, std::move(definition)});
    // Must come before LoadNewEditor, which reads the counter that packaging raises.
    PackageChip(library.chips().size() - 1);
    LoadNewEditor();
    if (table) table->SetText({});
    // A save without a name is a workspace save, so the reopener hears only of named chips.
    if (!name.empty() && reopener) reopener->ChipFinished();
    return true;
}

std::string Manager::ReopenedChipName() const {
    const auto* reopener = node().GetComponent<EditChips>();
    return reopener && activeChipEditor ? reopener->ReopenedNameOf(*activeChipEditor) : std::string();
}

// Searches from the end, so of several entries with one name the last added wins. Entries without
// a definition are passed over, which lets callers use the result's definition unchecked.
const PackagedChip* Manager::NewestChip(const std::string& chipName) const {
    const auto& chips = library.chips();
    for (auto it = chips.rbegin(); it != chips.rend(); ++it)
        if (it->name == chipName && it->definition) return &*it;
    return nullptr;
}

// Lists the chips that would stop working if the active editor's circuit replaced `existing`,
// which must have a definition. An empty list means the replacement fits.
std::vector<std::string> Manager::BrokenByReplacing(const PackagedChip& existing) const {
    std::vector<std::string> broken;
    if (!activeChipEditor || !activeChipEditor->chipInteraction) return broken;
    bool usesLater = false;
    bool hasClock = false;
    for (const Chip* chip : activeChipEditor->chipInteraction->allChips) {
        if (!chip) continue;
        hasClock = hasClock || chip->Kind() == ChipKind::Clock;
        // Primitive kinds are not looked up in the library, so they cannot count as later chips.
        const PackagedChip* used = PrimitiveKindNamed(chip->chipName) ? nullptr : NewestChip(chip->chipName);
        // The replacement takes over the old index, so its parts need lower ones. If the old chip
        // has index 3, a part with index 5 counts as later, and so does the old chip itself at 3.
        usesLater = usesLater || (used && used->creationIndex >= existing.creationIndex);
    }
    const size_t inputs = (activeChipEditor->inputsEditor ? activeChipEditor->inputsEditor->signals.size() : 0) +
                          (hasClock ? 1 : 0);  // saving turns the clocks into one more input
    const size_t outputs = activeChipEditor->outputsEditor ? activeChipEditor->outputsEditor->signals.size() : 0;
    // Only the numbers of pins are compared. Two input signals and any number of clocks make 3
    // inputs, which match an old chip with 3.
    const bool samePins = existing.definition->inputSignals().size() == inputs &&
                          existing.definition->outputSignals().size() == outputs;
    if (usesLater) broken.push_back(existing.name);
    // Users suffer in both cases: the chip they contain either uses a later chip or no longer has
    // the pins they were wired to.
    if (usesLater || !samePins)
        for (const std::string& user : ChipDelete::ChipsUsing(existing.name)) broken.push_back(user);
    return broken;
}

void Manager::FinishChip() {
    LOG_FAIL_IF(!activeChipEditor, "Manager: no active chip editor to finish");
    const std::string name = activeChipEditor->chipName;
    const auto* reopener = node().GetComponent<EditChips>();
    const PackagedChip* existing = name.empty() ? nullptr : NewestChip(name);
    // Saves without asking when the name is new or empty, when there is no question to show, or
    // when the chip being finished is the very one that was reopened under this name.
    if (!existing || !replaceQuestion || (reopener && reopener->ReopenedNameOf(*activeChipEditor) == name)) {
        SaveAndPackageChip();
        return;
    }
    pendingName_ = name;
    pendingIndex_ = existing->creationIndex;
    // While the question is open the editor does not carry the wanted name; only the replace
    // answer puts it back.
    TakeBackPendingName();
    replaceQuestion->Ask(name, BrokenByReplacing(*existing));
}

// Gives the editor back the name it was reopened under, or none if it was not reopened.
void Manager::TakeBackPendingName() {
    if (!activeChipEditor) return;
    const auto* reopener = node().GetComponent<EditChips>();
    activeChipEditor->chipName = reopener ? reopener->ReopenedNameOf(*activeChipEditor) : std::string();
}

bool Manager::SaveWorkspace() {
    if (auto* menu = create ? create->GetComponent<CreateMenu>() : nullptr) menu->Cancel();
    // Without an editor there is no workspace that could be lost: what needs it saved goes on.
    if (!activeChipEditor) {
        Log::Warning("Manager: no chip editor, so no workspace to save");
        return true;
    }
    // The empty name is what makes SaveAndPackageChip treat this as the workspace and not as a
    // finished chip.
    activeChipEditor->chipName.clear();
    if (!SaveAndPackageChip()) return false;
    // Reached only after a successful save, so a failed one leaves the autosave marker in place.
    Autosave::ClearMarker();
    if (auto* autosave = node().GetComponent<Autosave>()) autosave->TakeNoteOfWorkspace();
    return true;
}

// Makes a node for one library entry as an inactive child of the manager and announces it. The
// index must lie within the library.
Chip* Manager::PackageChip(size_t index) {
    LOG_FAIL_IF_V(!chipPackageTemplate || index >= library.chips().size(), "Manager: no package template or chip", nullptr);
    const PackagedChip& packaged = library.chips()[index];
    Node* copy = Instantiate(chipPackageTemplate->node(), &node());
    auto* package = copy->GetComponent<ChipPackage>();
    package->PackageCustomChip(packaged);
    copy->SetActive(false);
    Chip* chip = copy->GetComponent<CustomChip>();
    customChipCreated.Invoke(chip);
    // Keeps the counter above every index packaged so far: packaging index 7 makes it at least 8.
    currentChipCreationIndex = std::max(currentChipCreationIndex, packaged.creationIndex + 1);
    return chip;
}

void Manager::LoadNewEditor() {
    LOG_FAIL_IF(!chipEditorTemplate, "Manager: no chip editor template");
    if (activeChipEditor) {
        // Off at once, so that nothing finds or runs the old editor in the rest of the frame.
        activeChipEditor->node().SetActive(false);
        Destroy(&activeChipEditor->node());
    }
    Node* copy = Instantiate(chipEditorTemplate->node(), nullptr, {0, 0, 0}, 0);
    // The copy is switched on whatever state the template is in.
    copy->SetActive(true);
    activeChipEditor = copy->GetComponent<ChipEditor>();
    activeChipEditor->creationIndex = currentChipCreationIndex;
}

void Manager::SpawnChip(Chip* chip) {
    LOG_FAIL_IF(!chip, "Manager: no chip to spawn");
    LOG_FAIL_IF(!activeChipEditor || !activeChipEditor->chipInteraction, "Manager: no chip editor to spawn into");
    activeChipEditor->chipInteraction->SpawnChip(*chip);
}

// Loads scene 1 and saves nothing itself, unlike LoadMainMenu.
void Manager::RefreshAll() { Engine::Current().scene.LoadScene(1); }

void Manager::LoadMainMenu() {
    // A failed save keeps the user in the workspace, with the project still open.
    if (!SaveWorkspace()) return;
    SaveSystem::CloseProject();
    Engine::Current().scene.LoadScene(0);
}

}  // namespace chipsmith
