/*
 * Puts a saved chip back on the workspace so that it can be edited, after the circuit already
 * there has been saved, kept as a backup or given up. The answer to the edit question is held in
 * `before_` while the file dialog is open; DisplayAll consumes it and hands the file to
 * DisplayChips. That places the components in file order, then Connect joins their pins by index
 * and DrawWire gives each connection its wire, bent as the saved layout says where it has a match.
 * A kept workspace goes through the same path when it comes back. At save time, PrepareSave
 * restores the reopened chip's creation index and sees that an unrestored workspace file is backed
 * up before it is replaced.
 */
#include "editor/projects/ChipReopener.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <new>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Bus.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/CustomChip.h"
#include "editor/chips/Pin.h"
#include "editor/chips/Wire.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/dialogs/EditQuestion.h"
#include "editor/dialogs/ErrorNotice.h"
#include "editor/edits/WorkspaceEdits.h"
#include "editor/projects/ChipSaveData.h"
#include "editor/projects/ChipSaver.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/WorkArea.h"
#include "editor/workspace/Workbench.h"
#include "editor/workspace/WorkspaceTable.h"
#include "persistence/ChipLoader.h"
#include "persistence/SaveSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/FileDialog.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "platform/services/Sentence.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

namespace fs = std::filesystem;

namespace {

// Records with these names become signals on the interface bars; other names are looked up as chip
// templates.
constexpr const char* kSignalIn = "SIGNAL IN";
constexpr const char* kSignalOut = "SIGNAL OUT";

// The area a file's components need: the workspace's stored size (else the smallest), wide
// enough for the signals' edges and the chips' places. The chips' own sizes are known once they
// stand, and the area grows to them then.
Vec2 AreaFor(const SavedChip& saved, const WorkArea& area) {
    Vec2 size = saved.workArea ? Vec2{static_cast<float>(saved.workArea->w), static_cast<float>(saved.workArea->h)}
                               : area.baseSize;
    const Vec2 centre = area.Centre();
    for (const SavedComponentChip& record : saved.savedComponentChips) {
        // Signals stand on the side edges, so they need no room beyond themselves horizontally.
        // Vertically they get the same margin as chips.
        const bool signal = record.chipName == kSignalIn || record.chipName == kSignalOut;
        const float margin = signal ? 0 : WorkArea::kContentMargin;
        const float dx = std::abs(static_cast<float>(record.posX) - centre.x);
        const float dy = std::abs(static_cast<float>(record.posY) - centre.y);
        // The area is centred, so its width is twice the farthest reach to either side. With the
        // centre at x 0, a signal at x -9 asks for a width of 18, and a chip at the same place for
        // 18 plus two margins. A size that is already larger is kept.
        size.x = std::max(size.x, 2 * (dx + margin));
        size.y = std::max(size.y, 2 * (dy + WorkArea::kContentMargin));
    }
    return size;
}

// The saved wires of a layout by their two ends, (chip, pin) of the start then of the end.
using WireKey = std::array<int32_t, 4>;

// Maps the two ends of each wire to its position in `serializableWires`. It is a multimap because
// several saved wires may name the same pair of pins; findSavedWire then chooses among them by
// distance.
std::multimap<WireKey, size_t> IndexWires(const SavedWireLayout& layout) {
    std::multimap<WireKey, size_t> index;
    const auto& wires = layout.serializableWires;
    for (size_t k = 0; k < wires.size(); ++k) {
        const SavedWire& w = wires[k];
        // A wire needs a first and a last point to be matched by its ends. One with fewer is left
        // out here, and its connection is drawn without saved bends.
        if (w.anchorPoints.size() < 2) continue;
        index.emplace(WireKey{w.parentChipIndex, w.parentChipOutputIndex, w.childChipIndex, w.childChipInputIndex}, k);
    }
    return index;
}

}  // namespace

// Binds the three answers of the edit question and the create menu's cancel button. Without a
// question, OpenFileBrowser goes straight to the file dialog and the current workspace is saved
// first.
void ChipReopener::Start() {
    if (editQuestion) {
        editQuestion->onFinish.Add(this, [this] {
            CreateMenu* menu = workbench && workbench->create ? workbench->create->GetComponent<CreateMenu>() : nullptr;
            LOG_FAIL_IF(!menu, "ChipReopener: no create menu to finish the chip in");
            // Set before the menu opens, so that ChipFinished finds it and goes on to the file
            // dialog. Cancelling the menu clears it; otherwise a chip finished later for another
            // reason would open the dialog too.
            editAfterFinish_ = true;
            menu->OpenMenu();
        });
        editQuestion->onKeep.Add(this, [this] {
            before_ = Before::Keep;
            ChooseFile();
        });
        editQuestion->onDiscard.Add(this, [this] {
            // The reopened chip is given up: the workspace kept for it comes back instead.
            if (keptWorkspace_) {
                // DisplayChips places into the active editor without emptying it, so the discarded
                // chip must go before the kept workspace is put back.
                workbench->LoadNewEditor();
                BringBackKeptWorkspace();
                return;
            }
            before_ = Before::Discard;
            ChooseFile();
        });
    }
    // Finishing that the user gave up leaves the edit undone.
    if (CreateMenu* menu = workbench && workbench->create ? workbench->create->GetComponent<CreateMenu>() : nullptr)
        if (menu->cancelButton) menu->cancelButton->onClick.Add(this, [this] { editAfterFinish_ = false; });
}

// One placed chip or one signal on either bar is enough. A missing editor or bar counts as empty,
// so there is nothing to ask about.
bool ChipReopener::WorkspaceHoldsACircuit() const {
    const ChipEditor* editor = workbench ? workbench->activeChipEditor.get() : nullptr;
    if (!editor) return false;
    return (editor->chipInteraction && !editor->chipInteraction->allChips.empty()) ||
           (editor->inputsEditor && !editor->inputsEditor->signals.empty()) ||
           (editor->outputsEditor && !editor->outputsEditor->signals.empty());
}

void ChipReopener::OpenFileBrowser() {
    if (editQuestion && WorkspaceHoldsACircuit()) {
        // The question is told whether a workspace is already kept, since discarding then brings
        // that workspace back instead of opening the file dialog.
        editQuestion->Ask(keptWorkspace_.has_value());
        return;
    }
    before_ = Before::Save;
    ChooseFile();
}

void ChipReopener::ChooseFile() {
    FileDialogRequest request;
    request.title = dialogTitle;
    request.startFolder = SaveSystem::CurrentSaveProfileDirectoryPath().string();
    request.extension = "txt";
    request.confirmLabel = dialogConfirmLabel;
    // The answer may come after this component is gone, hence the reference that is tested first.
    engine().fileDialog().OpenFile(request, [self = Ref<ChipReopener>(this)](const std::vector<std::string>& paths) {
        if (!self) return;
        if (!paths.empty()) self->DisplayAll(paths);
        // Needed when the dialog is closed without a file: DisplayAll does not run then, and a
        // Keep or Discard left standing would be applied to a later opening that never asked.
        self->before_ = Before::Save;
    });
}

// The flag is taken and cleared in one step, so one answer to finish first leads to one file
// dialog. A kept workspace is brought back whether or not the flag was set.
void ChipReopener::ChipFinished() {
    if (std::exchange(editAfterFinish_, false)) ChooseFile();
    BringBackKeptWorkspace();
}

void ChipReopener::BringBackKeptWorkspace() {
    if (!keptWorkspace_) return;
    // Forgotten before it is displayed, so a backup that fails to open is not tried again each
    // time a chip is finished. The backup file itself is not removed here, and the notice names
    // it.
    const fs::path kept = *std::exchange(keptWorkspace_, std::nullopt);
    ErrorNotice::Capture errors;
    if (const Result<Reopening> reopened = DisplayChips(kept))
        Log::Info("The workspace kept in " + kept.string() + " is back");
    else
        errors.Report(notice, {"Notice_Unkeep_Failed", "Could not bring back the workspace kept in {0}", {kept.string()}});
}

// Opens the first path and ignores the others. The current workspace is dealt with before the file
// is read, and when saving or keeping it fails, no file is opened.
void ChipReopener::DisplayAll(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    LOG_FAIL_IF(!workbench, "ChipReopener: no workbench to reopen the chip with");
    switch (std::exchange(before_, Before::Save)) {
        case Before::Save:
            // The save reports its own failure; the unsaved chip stays where it is.
            if (!workbench->SaveWorkspace()) return;
            break;
        case Before::Keep:
            if (!KeepWorkspace()) return;
            break;
        case Before::Discard:
            workbench->LoadNewEditor();
            break;
    }

    // Shows what the log received under the heading; whether the reopening failed is its result's to say.
    ErrorNotice::Capture errors;
    const fs::path path(paths.front());
    Result<Reopening> reopened = Failure{};
    // The reader lets no exception out; this guard stays for whatever else a hostile file meets.
    try {
        reopened = DisplayChips(path);
    } catch (const std::bad_alloc&) {
        reopened = LogFailure(Sentence{"Reopen_Memory", "Failed to reopen {0}: it does not fit in memory", {path.string()}});
    } catch (const std::exception& e) {
        reopened = LogFailure(Sentence{"Reopen_Failed", "Failed to reopen {0}: {1}", {path.string()}, {{"", e.what(), {}}}});
    }
    // A chip can open and still be reported: `whole` is false when its test table or wire layout
    // exists but could not be read. The components and connections are then in place, and the
    // notice shows what was logged.
    if (!reopened || !reopened.value().whole)
        errors.Report(notice, {"Notice_Reopen_Failed", "Could not reopen the chip file {0}", {path.filename().string()}});
}

// Null when no built-in chip has the name. DisplayChips asks here first, so a built-in chip wins
// over a packaged one of the same name.
const Chip* ChipReopener::BuiltinTemplate(const std::string& chipName) const {
    for (const Chip* chip : workbench->builtinChips)
        if (chip && chip->node().name == chipName) return chip;
    return nullptr;
}

// Searches the workbench's children from the last to the first. The name alone does not decide: a
// node without a CustomChip is passed over and the search goes on.
const Chip* ChipReopener::PackagedTemplate(const std::string& chipName) const {
    // A chip finished again under its own name leaves the older template behind: the newest wins.
    const auto& children = workbench->node().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->name == chipName)
            if (const auto* chip = (*it)->GetComponent<CustomChip>()) return chip;
    return nullptr;
}

// Tells a missing table from an unreadable one. No path or no file gives an empty text, which is
// normal for a chip without a table; a file that cannot be read gives nullopt, which makes the
// reopening less than whole.
std::optional<std::string> ChipReopener::TableText(const std::string& chipName) {
    const std::optional<fs::path> path = SaveSystem::GetPathToTableFile(chipName);
    if (!path || !FileSystem::Exists(*path)) return std::string();
    std::optional<std::string> text = FileSystem::ReadAllText(*path);
    if (!text) Log::Error(Sentence{"Reopen_Table_Unreadable", "Could not read the test table {0}", {path->string()}});
    return text;
}

// Each stage relies on the one before: the area is sized before the signals stand on its edges,
// and all components are placed before any pin is connected, since a driver may come later in the
// file than the chip it feeds. A failure part of the way leaves on the workspace what was already
// placed.
Result<ChipReopener::Reopening> ChipReopener::DisplayChips(const fs::path& chipPath) {
    if (!workbench || !workbench->activeChipEditor) return LogFailure("ChipReopener: no chip editor to reopen a chip into");
    ChipEditor& editor = *workbench->activeChipEditor;
    if (!editor.chipInteraction || !editor.inputsEditor || !editor.outputsEditor || !editor.pinAndWireInteraction ||
        !editor.chipImplementationHolder)
        return LogFailure("ChipReopener: the chip editor is incomplete");
    // Checked before anything is placed, so that no connection is ever left without its wire.
    if (!wireTemplate) return LogFailure("ChipReopener: no wire template; the connection has no wire");
    // What was done before the reopening cannot be undone into it, and the circuit is built
    // afresh from what the reopening put on the workspace, whether it got through or not.
    struct Reopened {
        WorkspaceEdits* edits;
        explicit Reopened(WorkspaceEdits* e) : edits(e) {
            if (edits) edits->Reset();
        }
        ~Reopened() {
            if (edits) edits->Reset();
        }
        Reopened(const Reopened&) = delete;
        Reopened& operator=(const Reopened&) = delete;
    } reopened(editor.edits.get());
    // The guard above is already in force, so the edit history is reset even when the file turns
    // out to be unreadable.
    const std::optional<SavedChip> saved = ChipLoader::LoadChipFile(chipPath);
    if (!saved)
        return LogFailure(Sentence{"Reopen_Unreadable", "Failed to reopen {0}: the file could not be read as a chip",
                                   {chipPath.string()}});
    Reopening reopening;
    if (workbench->table) {
        const std::optional<std::string> table = TableText(saved->name);
        reopening.whole = table.has_value();
        // An unreadable table empties the text as a missing one does, so the rows of the chip
        // opened before are not taken for this one's.
        workbench->table->SetText(table.value_or(""));
    }
    // A kept workspace is saved without a name, so it has no identity to carry over. For a named
    // chip, the editor is remembered together with the name, as PrepareSave and ReopenedNameOf
    // must not apply them to another editor.
    if (!saved->name.empty()) {
        reopenedInto_ = &editor;
        reopenedName_ = saved->name;
        reopenedCreationIndex_ = saved->creationIndex;
        // Finished again, it keeps its look.
        editor.chipColour = saved->colour;
        editor.chipNameColour = saved->nameColour;
    }

    // Before the signals are made, since they stand on the area's edges.
    if (editor.workArea) editor.workArea->SetSize(AreaFor(*saved, *editor.workArea));
    ChipInterfaceEditor& inputBar = *editor.inputsEditor;
    ChipInterfaceEditor& outputBar = *editor.outputsEditor;
    const auto& records = saved->savedComponentChips;
    // `placed[i]` must stand for `records[i]`, because the saved pins and wires name components by
    // that index. This is why the loop stops at the first component it cannot place: skipping one
    // would shift those after it and connect the wrong chips.
    std::vector<Chip*> placed;
    placed.reserve(records.size());
    std::optional<Failure> stopped;
    for (const SavedComponentChip& record : records) {
        Chip* chip = nullptr;
        if (record.chipName == kSignalIn || record.chipName == kSignalOut) {
            const bool input = record.chipName == kSignalIn;
            ChipInterfaceEditor& bar = input ? inputBar : outputBar;
            const size_t before = bar.createdPins.size();
            bar.CreateReopenedSignal(static_cast<float>(record.posY), static_cast<float>(record.posX));
            // Whether the bar made a signal is seen from its list growing. If it did not, `chip`
            // stays null and the reopening stops below, instead of renaming an older signal.
            if (bar.createdPins.size() > before) {
                ChipSignal* signal = bar.createdPins.back();
                // An input signal drives the circuit, so its name is saved with its output pin; an
                // output signal is driven, so its name is saved with its input pin. A record
                // without pins leaves the name as the bar made it.
                if (input && !record.outputPinNames.empty()) signal->UpdateSignalName(record.outputPinNames[0]);
                if (!input && !record.inputPins.empty()) signal->UpdateSignalName(record.inputPins[0].name);
                chip = signal;
            }
        } else {
            chipPos = {static_cast<float>(record.posX), static_cast<float>(record.posY)};
            const Chip* chipTemplate = BuiltinTemplate(record.chipName);
            if (!chipTemplate) chipTemplate = PackagedTemplate(record.chipName);
            if (!chipTemplate) {
                stopped = LogFailure(Sentence{"Reopen_Unknown_Component",
                                              "Failed to reopen {0}: its component {1} is not a chip of this project that was loaded",
                                              {saved->name, record.chipName}});
                break;
            }
            Node* copy = Instantiate(chipTemplate->node(), editor.chipImplementationHolder, {chipPos.x, chipPos.y, 0}, 0);
            copy->SetActive(true);
            chip = copy->GetComponent<Chip>();
            editor.chipInteraction->LoadChip(chip);
        }
        if (!chip) {
            stopped = LogFailure(Sentence{"Reopen_Not_Placed", "Failed to reopen {0}: its component {1} could not be placed",
                                          {saved->name, record.chipName}});
            break;
        }
        placed.push_back(chip);
    }
    // Done before the early return, so that signals placed ahead of a failing component have their
    // handles refreshed too.
    inputBar.RefreshCreatedHandles();
    outputBar.RefreshCreatedHandles();
    if (stopped) return *stopped;

    std::optional<SavedWireLayout> layout;
    // The layout lies in a subfolder next to the chip file, under the same file name. Going by the
    // chosen path, not the chip's name, lets backups find their own wires as well.
    const fs::path layoutPath = chipPath.parent_path() / "WireLayout" / chipPath.filename();
    if (FileSystem::Exists(layoutPath)) {
        layout = ChipLoader::LoadWiringFile(layoutPath);
        // A missing layout is no failure, since the connections come from the chip file. One that
        // exists but cannot be read only costs the bends, and is reported through `whole`.
        reopening.whole = reopening.whole && layout.has_value();
    }
    const Status connected = Connect(editor, *saved, placed, layout ? &*layout : nullptr);
    // Grown, if need be, to the chips as they stand and the wires' bends.
    if (editor.workArea) editor.workArea->SetSize(editor.workArea->Size());
    // Returned only after the area has grown, so that a circuit connected in part also lies within
    // it.
    if (!connected) return connected.failure();
    return reopening;
}

// Goes through the inputs of every placed component, as each saved input names its driver by
// component and output index. Indices are checked before use, since the file may not fit the chips
// as they are now. The first mismatch ends the work, and connections made before it stay.
Status ChipReopener::Connect(ChipEditor& editor, const SavedChip& saved, const std::vector<Chip*>& placed,
                          const SavedWireLayout* layout) {
    const auto wireIndex = layout ? IndexWires(*layout) : std::multimap<WireKey, size_t>{};
    // One flag for each saved wire, so that two connections between the same kind of ends never
    // take the same bends.
    std::vector<bool> used(layout ? layout->serializableWires.size() : 0, false);
    // The unused saved wire between the two pins whose ends lie nearest them, oriented from the
    // driver to the input; null when the layout has none.
    const auto findSavedWire = [&](WireKey forward, const Pin& driver, const Pin& input,
                                   std::vector<Vec2>& anchors) -> bool {
        // A wire may have been saved from the input to the driver. For output 0 of component 2
        // feeding input 1 of component 5, the forward key is {2, 0, 5, 1} and the backward key {5,
        // 1, 2, 0}.
        const WireKey backward{forward[2], forward[3], forward[0], forward[1]};
        const Vec2 from = driver.node().Position().XY(), to = input.node().Position().XY();
        // The size of `used` is no valid position and stands for "none found", also when there is
        // no layout.
        size_t best = used.size();
        bool bestReversed = false;
        float bestDistance = std::numeric_limits<float>::max();
        for (bool reversed : {false, true}) {
            auto [first, last] = wireIndex.equal_range(reversed ? backward : forward);
            for (auto it = first; it != last; ++it) {
                if (used[it->second]) continue;
                const auto& points = layout->serializableWires[it->second].anchorPoints;
                const Vec2 start = reversed ? points.back() : points.front();
                const Vec2 end = reversed ? points.front() : points.back();
                // Both ends count together: ends 1 and 2 units away give 1 + 4 = 5 and beat ends 3
                // and 0 units away, which give 9. On a tie the first one found stays, and the
                // forward direction is searched first.
                const float distance = (start - from).SqrMagnitude() + (end - to).SqrMagnitude();
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = it->second;
                    bestReversed = reversed;
                }
            }
        }
        if (best == used.size()) return false;
        used[best] = true;
        anchors = layout->serializableWires[best].anchorPoints;
        // After this the first point belongs to the driver and the last to the input, which
        // DrawWire relies on.
        if (bestReversed) std::reverse(anchors.begin(), anchors.end());
        return true;
    };

    const auto& records = saved.savedComponentChips;
    std::vector<Vec2> anchors;
    for (size_t i = 0; i < placed.size(); ++i) {
        const std::vector<Pin*>& inputs = placed[i]->inputPins;
        const auto& savedPins = records[i].inputPins;
        // Too few saved pins would leave inputs without a record to read. Extra ones are tolerated
        // and ignored, since the loop runs over the chip's own inputs.
        if (savedPins.size() < inputs.size())
            return LogFailure(Sentence{"Reopen_Input_Count",
                                       "Failed to reopen {0}: component {1} ({2}) lists {3} input pins where the chip has {4}",
                                       {saved.name, std::to_string(i), records[i].chipName, std::to_string(savedPins.size()),
                                        std::to_string(inputs.size())}});
        for (size_t j = 0; j < inputs.size(); ++j) {
            const SavedInputPin& pin = savedPins[j];
            // -1 marks an input with nothing connected. Any other negative index falls through to
            // the check below and fails as an unknown driver.
            if (pin.parentChipIndex == -1) continue;
            const bool driverKnown = pin.parentChipIndex >= 0 && static_cast<size_t>(pin.parentChipIndex) < placed.size();
            const std::vector<Pin*>* outputs = driverKnown ? &placed[static_cast<size_t>(pin.parentChipIndex)]->outputPins : nullptr;
            if (!outputs || pin.parentChipOutputIndex < 0 || static_cast<size_t>(pin.parentChipOutputIndex) >= outputs->size())
                return LogFailure(Sentence{"Reopen_Unknown_Driver",
                                           "Failed to reopen {0}: input {1} of component {2} ({3}) names a driver the chip does not have",
                                           {saved.name, std::to_string(j), std::to_string(i), records[i].chipName}});
            Pin& driver = *(*outputs)[static_cast<size_t>(pin.parentChipOutputIndex)];
            Pin& input = *inputs[j];
            input.cyclic = pin.isCylic;
            // A refused connection is passed over without ending the reopening. It gets no wire
            // and uses up no saved one.
            if (!Pin::TryConnect(&driver, &input)) continue;
            const WireKey key{pin.parentChipIndex, pin.parentChipOutputIndex, static_cast<int32_t>(i), static_cast<int32_t>(j)};
            // `anchors` is reused between inputs and filled only on a match, so without one null
            // is passed, not the bends of an earlier wire.
            const bool bent = layout && findSavedWire(key, driver, input, anchors);
            DrawWire(editor, driver, input, bent ? &anchors : nullptr);
        }
    }
    return {};
}

// Expects the pins to be connected already and `wireTemplate` to be set, which DisplayChips checks
// before placing anything. Points, when given, run from the driver to the input; without them the
// wire is started at the driver and placed at the input.
void ChipReopener::DrawWire(ChipEditor& editor, Pin& driver, Pin& input, const std::vector<Vec2>* anchorPoints) {
    Wire* wire = Instantiate(*wireTemplate, editor.wireHolder ? editor.wireHolder : editor.chipImplementationHolder);
    wire->node().SetActive(true);
    if (anchorPoints) {
        // Bus pins slide along their line to where the saved wire meets it.
        const auto moveBusPin = [](Pin& pin, Vec2 to) {
            if (dynamic_cast<Bus*>(pin.chip.get())) pin.node().SetPosition({to.x, to.y, pin.node().Position().z});
        };
        moveBusPin(input, anchorPoints->back());
        moveBusPin(driver, anchorPoints->front());
        wire->Connect(&driver, &input);
        wire->SetAnchorPoints(*anchorPoints);
    } else {
        wire->ConnectToFirstPin(&driver);
        wire->Place(&input);
    }
    editor.pinAndWireInteraction->LoadWire(wire);
}

// The creation index is given back only when the same editor saves under the same name. A chip
// reopened with index 4 and saved as itself gets 4 again; under a new name it keeps the index the
// editor has. False means the unrestored workspace file could not be backed up.
bool ChipReopener::PrepareSave(ChipEditor& chipEditor) {
    if (reopenedInto_ == &chipEditor && chipEditor.chipName == reopenedName_)
        chipEditor.creationIndex = reopenedCreationIndex_;
    if (chipEditor.chipName.empty() && workspaceFileUnrestored) return KeepUnrestoredWorkspaceFile();
    return true;
}

// Takes the lowest free number, so with "Workspace 1" and "Workspace 3" present the result is
// "Workspace 2". Nothing is reserved: a second call before the file is written gives the same
// path.
fs::path ChipReopener::NextBackupPath() {
    const fs::path folder = SaveSystem::CurrentSaveProfileDirectoryPath() / SaveSystem::backupFolderName;
    for (int n = 1;; ++n) {
        fs::path backup = folder / ("Workspace " + std::to_string(n) + SaveSystem::fileExtension);
        if (!FileSystem::Exists(backup)) return backup;
    }
}

// The workspace is emptied only after both files are written. On any earlier failure it stays as
// it is, and false tells DisplayAll not to open the other chip.
bool ChipReopener::KeepWorkspace() {
    LOG_FAIL_IF_V(!workbench || !workbench->activeChipEditor, "ChipReopener: no workspace to keep", false);
    ErrorNotice::Capture errors;
    const fs::path backup = NextBackupPath();
    const fs::path wireBackup = backup.parent_path() / "WireLayout" / backup.filename();
    // Named "", the snapshot keeps the clocks and changes nothing but the bars' order.
    ChipSaveData snapshot(*workbench->activeChipEditor, nullptr, nullptr, std::string());
    // An incomplete snapshot yields no text, so it ends in the same failure as a write that did
    // not succeed.
    const std::optional<std::string> text = snapshot.complete ? ChipSaver::ChipText(snapshot) : std::nullopt;
    const std::optional<std::string> wires = snapshot.complete ? ChipSaver::WireLayoutText(snapshot) : std::nullopt;
    if (!text || !wires || !FileSystem::CreateDirectories(wireBackup.parent_path()) ||
        !SaveSystem::WriteTogether({{backup, *text}, {wireBackup, *wires}})) {
        Log::Error(Sentence{"Keep_Not_Written", "The workspace could not be kept as {0}, so no other chip was opened",
                            {backup.string()}});
        errors.Report(notice, {"Notice_Keep_Failed", "Could not keep the workspace", {}});
        return false;
    }
    keptWorkspace_ = backup;
    workbench->LoadNewEditor();
    if (notice)
        notice->Show({"Notice_Kept", "The workspace is kept as {0}", {backup.string()}},
                     {{"Notice_Kept_Comes_Back", "It comes back when the chip opened now is finished.", {}}});
    return true;
}

// Empty when nothing named was reopened, or when it was reopened into an editor other than this
// one.
std::string ChipReopener::ReopenedNameOf(const ChipEditor& chipEditor) const {
    return reopenedInto_ == &chipEditor ? reopenedName_ : std::string();
}

bool ChipReopener::KeepUnrestoredWorkspaceFile() {
    const fs::path chipFile = SaveSystem::GetPathToWorkspaceSaveFile();
    const std::optional<fs::path> wireFile = SaveSystem::GetPathToWireSaveFile("");
    if (!FileSystem::Exists(chipFile)) {
        // With no file on disk there is nothing to lose, so the save may go on and later saves
        // need not look again.
        workspaceFileUnrestored = false;
        return true;
    }
    const fs::path backup = NextBackupPath();
    const fs::path wireBackup = backup.parent_path() / "WireLayout" / backup.filename();
    // The file and its wire layout kept as one save, so that a backup never lacks its wires.
    const std::optional<std::string> text = FileSystem::ReadAllText(chipFile);
    const bool hasWires = wireFile && FileSystem::Exists(*wireFile);
    const std::optional<std::string> wireText = hasWires ? FileSystem::ReadAllText(*wireFile) : std::nullopt;
    std::vector<AtomicFile::Part> parts;
    if (text) parts.push_back({backup, *text});
    if (wireText) parts.push_back({wireBackup, *wireText});
    // A workspace without a wire file may be kept alone, but one whose wire file exists and cannot
    // be read is refused, since the save would then replace wires that no backup holds.
    if (!text || (hasWires && !wireText) || !FileSystem::CreateDirectories(wireBackup.parent_path()) ||
        !SaveSystem::WriteTogether(parts)) {
        Log::Error(Sentence{"Save_Unrestored_Not_Kept",
                            "Save failed: the workspace file {0} was not restored at the start and could not be kept as "
                            "a backup, so it was not replaced",
                            {chipFile.string()}});
        return false;
    }
    Log::Warning("The workspace file " + chipFile.string() + " was not restored at the start; it is kept as " +
                 backup.string() + " before the workspace is saved over it");
    // Cleared only once the backup is written. After a failure the flag stays set, so the next
    // save of the workspace tries again; after a success, later saves make no further backups.
    workspaceFileUnrestored = false;
    return true;
}

}  // namespace chipsmith
