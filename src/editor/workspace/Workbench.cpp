#include "editor/SceneIndex.h"
#include "editor/workspace/Workbench.h"

#include <algorithm>

#include <exception>
#include <new>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/CustomChip.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/dialogs/ErrorNotice.h"
#include "editor/dialogs/QuitQuestion.h"
#include "editor/dialogs/ReplaceQuestion.h"
#include "editor/projects/Autosave.h"
#include "editor/projects/ChipDelete.h"
#include "editor/projects/ChipReopener.h"
#include "editor/projects/ChipSaveData.h"
#include "editor/projects/ChipSaver.h"
#include "editor/projects/ProjectLoading.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/ChipPackage.h"
#include "editor/workspace/WorkspaceTable.h"
#include "persistence/DefinitionLoader.h"
#include "persistence/SaveSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/services/Screen.h"
#include "platform/services/Sentence.h"

namespace chipsmith {

void Workbench::Awake() {
    ScreenService& screen = engine().screen();
    // Closing the window waits for the workspace's save; when it fails the user decides.
    screen.onCloseRequested.Add(this, [this](bool& allowed) {
        if (SaveForQuit()) return;
        allowed = false;
        if (quitQuestion) quitQuestion->Ask();
    });
    // A signal or the end of the session cannot wait for an answer.
    screen.onQuit.Add(this, [this] {
        if (!SaveForQuit())
            Log::Error(Sentence{"Quit_Unsaved", "Quitting without saving the workspace: its save failed", {}});
    });
    if (replaceQuestion) {
        replaceQuestion->onReplace.Add(this, [this] {
            if (!activeChipEditor) return;
            activeChipEditor->chipName = pendingName_;
            activeChipEditor->creationIndex = pendingIndex_;  // the chips made after it still load
            (void)SaveAndPackageChip();  // a failure is on screen; the chip stays to be saved again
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
            engine().screen().Quit();
        });
}

bool Workbench::SaveForQuit() {
    if (!savedForQuit_) savedForQuit_ = static_cast<bool>(SaveWorkspace());
    return savedForQuit_;
}

void Workbench::Start() {
    // Shows what the log received under the heading; whether loading failed is the results' to say.
    ErrorNotice::Capture errors;
    const bool foldersReady = SaveSystem::Init();
    Status loaded;
    // The reader lets no exception out; this guard stays for whatever else a hostile project meets.
    try {
        loaded = ProjectLoading::LoadProject(*this, restoreWorkspaceFile);
    } catch (const std::bad_alloc&) {
        loaded = LogFailure(Sentence{"Load_Stopped_Memory", "Loading stopped: the project does not fit in memory", {}});
    } catch (const std::exception& e) {
        loaded = LogFailure(Sentence{"Load_Stopped", "Loading stopped: {0}", {e.what()}});
    }
    if (!foldersReady || !loaded)
        errors.Report(notice, {"Notice_Load_Failed", "Could not load the project {0}", {SaveSystem::GetNameOfProject()}});
    // The last visit did not end cleanly: what came back is its last autosave.
    const std::optional<std::string> autosaved = Autosave::TakeMarker();
    const auto* reopener = node().GetComponent<ChipReopener>();
    if (autosaved && restoreWorkspaceFile && reopener && !reopener->workspaceFileUnrestored)
        if (notice) notice->Show({"Notice_Restored", "Restored from an autosave at {0}", {*autosaved}}, {});
}

Node* Workbench::SignalHolderForSave() const {
    if (signalHolder) return signalHolder;
    if (activeChipEditor && activeChipEditor->inputsEditor) return activeChipEditor->inputsEditor->signalHolder;
    return nullptr;
}

Status Workbench::SaveAndPackageChip() {
    if (!activeChipEditor) return LogFailure("Workbench: no active chip editor to save");
    ErrorNotice::Capture errors;
    const std::string name = activeChipEditor->chipName;
    // The heading of the notice; the lines the log received meanwhile are shown under it.
    const auto failed = [this, &errors](Sentence reason) {
        errors.Report(notice, reason);
        return Failure{std::move(reason)};
    };
    auto* reopener = node().GetComponent<ChipReopener>();
    SavedChip saved;
    if ((reopener && !reopener->PrepareSave(*activeChipEditor)) ||
        !ChipSaver::Save(*activeChipEditor, inputSignalTemplate, SignalHolderForSave(), std::nullopt, &saved,
                         table ? &table->text() : nullptr))
        return failed(name.empty() ? Sentence{"Notice_Save_Workspace_Failed", "Could not save the workspace", {}}
                                   : Sentence{"Notice_Save_Chip_Failed", "Could not save the chip {0}", {name}});
    // The packaged chip is what its file holds, as the next opening of the project loads it.
    // It enters the library only with a package template that can make its body.
    std::unique_ptr<ChipDefinition> definition = DefinitionLoader::BuildPackaged(saved, library);
    if (!definition || !chipPackageTemplate || !chipPackageTemplate->CanPackage())
        return failed({"Notice_Package_Failed", "The chip {0} was saved but could not be packaged", {name}});
    currentChipCreationIndex = std::max(currentChipCreationIndex, activeChipEditor->creationIndex);
    library.AddNewest({saved.name, saved.colour, saved.nameColour, activeChipEditor->creationIndex, std::move(definition)});
    if (const Result<Chip*> packaged = PackageChip(library.chips().size() - 1); !packaged)
        return failed({"Notice_Package_Failed", "The chip {0} was saved but could not be packaged", {name}});
    LoadNewEditor();
    if (table) table->SetText({});
    if (!name.empty() && reopener) reopener->ChipFinished();
    return {};
}

std::string Workbench::ReopenedChipName() const {
    const auto* reopener = node().GetComponent<ChipReopener>();
    return reopener && activeChipEditor ? reopener->ReopenedNameOf(*activeChipEditor) : std::string();
}

const PackagedChip* Workbench::NewestChip(const std::string& chipName) const {
    const auto& chips = library.chips();
    for (auto it = chips.rbegin(); it != chips.rend(); ++it)
        if (it->name == chipName && it->definition) return &*it;
    return nullptr;
}

std::vector<std::string> Workbench::BrokenByReplacing(const PackagedChip& existing) const {
    std::vector<std::string> broken;
    if (!activeChipEditor || !activeChipEditor->chipInteraction) return broken;
    bool usesLater = false;
    bool hasClock = false;
    for (const Chip* chip : activeChipEditor->chipInteraction->allChips) {
        if (!chip) continue;
        hasClock = hasClock || chip->Kind() == ChipKind::Clock;
        const PackagedChip* used = PrimitiveKindNamed(chip->chipName) ? nullptr : NewestChip(chip->chipName);
        usesLater = usesLater || (used && used->creationIndex >= existing.creationIndex);
    }
    const size_t inputs = (activeChipEditor->inputsEditor ? activeChipEditor->inputsEditor->signals.size() : 0) +
                          (hasClock ? 1 : 0);  // saving turns the clocks into one more input
    const size_t outputs = activeChipEditor->outputsEditor ? activeChipEditor->outputsEditor->signals.size() : 0;
    const bool samePins = existing.definition->inputSignals().size() == inputs &&
                          existing.definition->outputSignals().size() == outputs;
    if (usesLater) broken.push_back(existing.name);
    if (usesLater || !samePins)
        for (const std::string& user : ChipDelete::ChipsUsing(existing.name)) broken.push_back(user);
    return broken;
}

void Workbench::FinishChip(const std::string& name) {
    LOG_FAIL_IF(!activeChipEditor, "Workbench: no active chip editor to finish");
    activeChipEditor->chipName = name;
    const auto* reopener = node().GetComponent<ChipReopener>();
    const PackagedChip* existing = name.empty() ? nullptr : NewestChip(name);
    if (!existing || !replaceQuestion || (reopener && reopener->ReopenedNameOf(*activeChipEditor) == name)) {
        (void)SaveAndPackageChip();  // a failure is on screen; the chip stays to be saved again
        return;
    }
    pendingName_ = name;
    pendingIndex_ = existing->creationIndex;
    TakeBackPendingName();
    replaceQuestion->Ask(name, BrokenByReplacing(*existing));
}

void Workbench::TakeBackPendingName() {
    if (!activeChipEditor) return;
    const auto* reopener = node().GetComponent<ChipReopener>();
    activeChipEditor->chipName = reopener ? reopener->ReopenedNameOf(*activeChipEditor) : std::string();
}

Status Workbench::SaveWorkspace() {
    if (auto* menu = create ? create->GetComponent<CreateMenu>() : nullptr) menu->Cancel();
    // Without an editor there is no workspace that could be lost: what needs it saved goes on.
    if (!activeChipEditor) {
        Log::Warning("Workbench: no chip editor, so no workspace to save");
        return {};
    }
    activeChipEditor->chipName.clear();
    if (Status saved = SaveAndPackageChip(); !saved) return saved;
    Autosave::ClearMarker();
    if (auto* autosave = node().GetComponent<Autosave>()) autosave->TakeNoteOfWorkspace();
    return {};
}

Result<Chip*> Workbench::PackageChip(size_t index) {
    if (!chipPackageTemplate || index >= library.chips().size())
        return LogFailure("Workbench: no package template or chip");
    const PackagedChip& packaged = library.chips()[index];
    // Checked on the template, so that no copy is made that could not become the chip.
    if (Status ready = chipPackageTemplate->CanPackage(); !ready) return ready.failure();
    Node* copy = Instantiate(chipPackageTemplate->node(), &node());
    const Status made = copy->GetComponent<ChipPackage>()->PackageCustomChip(packaged);
    copy->SetActive(false);
    if (!made) {
        Destroy(copy);
        return made.failure();
    }
    Chip* chip = copy->GetComponent<CustomChip>();
    customChipCreated.Invoke(chip);
    currentChipCreationIndex = std::max(currentChipCreationIndex, packaged.creationIndex + 1);
    return chip;
}

void Workbench::LoadNewEditor() {
    LOG_FAIL_IF(!chipEditorTemplate, "Workbench: no chip editor template");
    if (activeChipEditor) {
        // Off at once, so that nothing finds or runs the old editor in the rest of the frame.
        activeChipEditor->node().SetActive(false);
        Destroy(&activeChipEditor->node());
    }
    Node* copy = Instantiate(chipEditorTemplate->node(), nullptr, {0, 0, 0}, 0);
    copy->SetActive(true);
    activeChipEditor = copy->GetComponent<ChipEditor>();
    activeChipEditor->creationIndex = currentChipCreationIndex;
    chipEditorLoaded.Invoke(activeChipEditor);
}

void Workbench::SpawnChip(Chip* chip) {
    LOG_FAIL_IF(!chip, "Workbench: no chip to spawn");
    LOG_FAIL_IF(!activeChipEditor || !activeChipEditor->chipInteraction, "Workbench: no chip editor to spawn into");
    activeChipEditor->chipInteraction->SpawnChip(*chip);
}

void Workbench::RefreshAll() { engine().scene.LoadScene(kWorkspaceSceneIndex); }

void Workbench::LoadMainMenu() {
    if (!SaveWorkspace()) return;
    SaveSystem::CloseProject();
    engine().scene.LoadScene(kMainMenuSceneIndex);
}

}  // namespace chipsmith
