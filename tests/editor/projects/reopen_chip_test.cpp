/*
 * Drives chip files through the editor's edit control and checks the circuit that comes back. A
 * circuit is drawn with the fixture's helpers, copied from the test data or written out as JSON;
 * `Reopen` then answers the file dialog with its path, and the tests compare signals, chips, pins
 * and wires with what was saved. Finishing, reopening and restarting put another circuit under
 * edit, so signals and chips are fetched again through `editor()` afterwards. The later tests
 * cover quitting, the size of the work area, and files that cannot be read, rebuilt or saved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/AndGate.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Clock.h"
#include "editor/chips/CustomChip.h"
#include "editor/chips/Pin.h"
#include "editor/chips/Wire.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/projects/ChipReopener.h"
#include "editor/projects/load_support.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/WorkArea.h"
#include "editor/workspace/Workbench.h"
#include "persistence/ChipFileJson.h"
#include "persistence/SavedWireLayout.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;

// Positions pass through text in the saved files and through float arithmetic in the scene, so
// they are compared to within a thousandth of a unit, not for equality.
constexpr float kNear = 1e-3f;

// Counts instead of searching, so that a pin linked twice to the same parent gives 2 and fails a
// check for 1, where a plain find would pass.
size_t Occurrences(const std::vector<Pin*>& pins, const Pin* pin) {
    return static_cast<size_t>(std::count(pins.begin(), pins.end(), pin));
}

// Adds the steps of a user who reopens a chip to the project and restart helpers of `LoadFixture`.
// The helpers return void where they use ASSERT, and such a failure ends the helper alone, not the
// test that called it.
class ReopenChip : public LoadFixture {
protected:
    // Looked up by its scene path on each call, because `Restart` builds the scene again and a
    // stored reference would not outlive that.
    Button& EditButton() { return *engine().scene.Find("/UI Manager/Edit")->GetComponent<Button>(); }

    // The edit control, and the chip file picked in its dialog.
    void Reopen(const fs::path& chipFile) {
        ClickUI(EditButton());
        // Exactly one request may be open here, since the answer below goes to whatever is
        // pending.
        ASSERT_EQ(platform.fileDialog.PendingCount(), 1u);
        ASSERT_TRUE(platform.fileDialog.AnswerPending({chipFile.string()}));
        user.Frame();
    }

    // Draws a wire from one pin through bends to another.
    void ConnectVia(const Pin& from, std::initializer_list<Vec2> bends, const Pin& to) {
        // Both ends are taken from the pins' nodes before the first click. One bend gives a wire
        // of three anchor points, two bends one of four: the ends count as well.
        const Vec2 a = from.node().Position().XY(), b = to.node().Position().XY();
        user.MoveTo(a);
        // The frame between moving and clicking lets the editor notice what lies under the pointer
        // before the press arrives.
        user.Frame();
        user.Click(a);
        for (Vec2 bend : bends) {
            user.MoveTo(bend);
            user.Frame();
            user.Click(bend);
        }
        user.MoveTo(b);
        user.Frame();
        user.Click(b);
    }

    // Wires are looked up by the input they end in, whichever end they were drawn from. The tests
    // check the result for null before they use it.
    Wire* WireInto(const Pin& input) { return editor().pinAndWireInteraction->GetWire(&input); }

    // One input into the chip `chipName`, its output into one output.
    void BuildAround(const std::string& chipName) {
        // The order of placing matters to tests that read the file back: the input and output
        // signals come first in the component list and the chip after them.
        ChipSignal* in = AddInput(0.0f);
        ChipSignal* out = AddOutput(0.0f);
        Chip* chip = PlaceChip(chipName, {0, 0});
        // Stops before the pins below are read through a null pointer when a signal or the chip
        // could not be placed.
        ASSERT_TRUE(in && out && chip);
        Connect(*in->outputPins[0], *chip->inputPins[0]);
        Connect(*chip->outputPins[0], *out->inputPins[0]);
    }
    // INV: one input, a NOT gate, one output.
    void BuildInverter() { BuildAround("NOT"); }

    // The empty name reads the unfinished workspace's file. ASSERT cannot be used in a function
    // that returns a value, so a file that does not parse is reported with EXPECT and an empty
    // `SavedChip` is returned, which lets the caller's comparisons fail without touching an empty
    // optional.
    SavedChip ReadChip(const std::string& name) {
        auto saved = ChipFileJson::ReadSavedChip(ReadFile(ProjectFile(name)), name);
        EXPECT_TRUE(saved) << name;
        return saved ? *saved : SavedChip{};
    }
};

TEST_F(ReopenChip, TheEditControlAsksForAChipFileOfTheProject) {
    ClickUI(EditButton());
    ASSERT_EQ(platform.fileDialog.Requests().size(), 1u);
    const FileDialogRequest& request = platform.fileDialog.Requests().back();
    EXPECT_EQ(request.title, "Load Chip Save File");
    EXPECT_EQ(request.confirmLabel, "Load");
    EXPECT_EQ(request.extension, "txt");
    EXPECT_EQ(fs::path(request.startFolder), ProjectFolder());

    // Cancelling changes nothing: the chip under edit is neither saved nor replaced.
    ChipEditor* before = &editor();
    // Gives the workspace something worth saving, so that the missing workspace file at the end
    // shows that cancelling did not save.
    ASSERT_NE(AddInput(0.0f), nullptr);
    ASSERT_TRUE(platform.fileDialog.CancelPending());
    user.Frame();
    // The same address means the same editor object: a reopening would have put another one in its
    // place.
    EXPECT_EQ(&editor(), before);
    EXPECT_FALSE(fs::exists(ProjectFile("")));
}

TEST_F(ReopenChip, RebuildsSignalsChipsAndStraightWiresFromTheFile) {
    CopyProject("reopen");  // AC: input A, output C, an AND fed twice by A that drives C
    Restart();
    Reopen(ProjectFile("AC"));

    auto& inputs = editor().inputsEditor->signals;
    auto& outputs = editor().outputsEditor->signals;
    auto& chips = editor().chipInteraction->allChips;
    ASSERT_EQ(inputs.size(), 1u);
    ASSERT_EQ(outputs.size(), 1u);
    ASSERT_EQ(chips.size(), 1u);
    EXPECT_NEAR(inputs[0]->node().Position().y, 1.5f, kNear);
    EXPECT_NEAR(outputs[0]->node().Position().y, 0.5f, kNear);
    EXPECT_EQ(inputs[0]->signalName, "A");
    EXPECT_EQ(outputs[0]->signalName, "C");
    auto* gate = dynamic_cast<AndGate*>(chips[0]);
    ASSERT_NE(gate, nullptr);
    EXPECT_NEAR(gate->node().Position().x, 0.5f, kNear);
    EXPECT_NEAR(gate->node().Position().y, -1.0f, kNear);

    Pin* a = inputs[0]->outputPins[0];
    EXPECT_EQ(gate->inputPins[0]->parentPin, a);
    EXPECT_EQ(gate->inputPins[1]->parentPin, a);
    // A feeds both inputs of the gate, so its child list holds two different pins, and each must
    // be there once. Linking the pins and then adding the wire must not register a child a second
    // time.
    EXPECT_EQ(Occurrences(a->childPins, gate->inputPins[0]), 1u);
    EXPECT_EQ(Occurrences(a->childPins, gate->inputPins[1]), 1u);
    EXPECT_EQ(outputs[0]->inputPins[0]->parentPin, gate->outputPins[0]);

    // Three straight wires, registered with the wire tool like drawn ones.
    EXPECT_EQ(editor().pinAndWireInteraction->allWires.size(), 3u);
    for (const Pin* input : {gate->inputPins[0], gate->inputPins[1], outputs[0]->inputPins[0]}) {
        Wire* wire = WireInto(*input);
        ASSERT_NE(wire, nullptr);
        // Two anchor points are just the two ends, so the wire has no bends.
        EXPECT_EQ(wire->anchorPoints.size(), 2u);
        EXPECT_EQ(wire->ChipInputPin(), input);
    }
    // The reopened circuit runs.
    inputs[0]->currentState = 1;
    // The state set on the input needs simulated time to pass through the gate. Both inputs of the
    // AND are fed by A, so A = 1 gives 1 at the output.
    user.Wait(0.3f);
    EXPECT_EQ(outputs[0]->currentState, 1);
}

TEST_F(ReopenChip, FinishingWithoutANameWritesTheWorkspaceFile) {
    CopyProject("reopen");
    Restart();
    Reopen(ProjectFile("AC"));
    // The reopened circuit does not take over the name AC. It counts as unfinished work, which is
    // why the save below goes to the file with the empty name.
    EXPECT_EQ(editor().chipName, "");
    EXPECT_EQ(createMenu().chipNameField->text(), "");

    ASSERT_TRUE(workbench().SaveWorkspace());
    const SavedChip workspace = ReadChip("");
    EXPECT_EQ(workspace.name, "");
    EXPECT_EQ(workspace.componentNameList, (std::vector<std::string>{"SIGNAL IN", "SIGNAL OUT", "AND"}));
}

TEST_F(ReopenChip, AChipThatHoldsAPackagedChipGetsAWorkingCopyOfIt) {
    BuildInverter();
    CreateChip("INV");
    ChipSignal* in = AddInput(0.0f);
    ChipSignal* out = AddOutput(0.0f);
    // Two inverters in a row give back the input: 1 becomes 0 and then 1 again. A chip that comes
    // back without its inner circuit would break that chain.
    Chip* first = PlaceChip("INV", {-1, 0});
    Chip* second = PlaceChip("INV", {1.5f, 0});
    ASSERT_TRUE(in && out && first && second);
    Connect(*in->outputPins[0], *first->inputPins[0]);
    Connect(*first->outputPins[0], *second->inputPins[0]);
    Connect(*second->outputPins[0], *out->inputPins[0]);
    CreateChip("BUF");

    Reopen(ProjectFile("BUF"));
    auto& chips = editor().chipInteraction->allChips;
    ASSERT_EQ(chips.size(), 2u);
    for (Chip* chip : chips) {
        EXPECT_EQ(chip->chipName, "INV");
        // The cast tells a packaged chip from a built-in one, and the check after it makes sure
        // that the copy is switched on in the scene.
        EXPECT_NE(dynamic_cast<CustomChip*>(chip), nullptr);
        EXPECT_TRUE(chip->node().ActiveInHierarchy());
    }
    ChipSignal& reopenedIn = *editor().inputsEditor->signals.at(0);
    ChipSignal& reopenedOut = *editor().outputsEditor->signals.at(0);
    // Going through 1, 0 and 1 tests a change in both directions, so an output stuck at either
    // value fails at one of the steps.
    for (int value : {1, 0, 1}) {
        reopenedIn.currentState = value;
        user.Wait(0.3f);
        EXPECT_EQ(reopenedOut.currentState, value);
    }
}

TEST_F(ReopenChip, WiresGetTheirSavedBendsBack) {
    ChipSignal* in = AddInput(1.0f);
    ChipSignal* out = AddOutput(-1.0f);
    Chip* gate = PlaceChip("NOT", {0, 0});
    ASSERT_TRUE(in && out && gate);
    // The wire runs from the signal to the gate, so its single bend must return as the middle one
    // of three anchor points.
    ConnectVia(*in->outputPins[0], {{-3, 2}}, *gate->inputPins[0]);
    // Drawn from the output's pin back to the gate: the file holds it from the input end.
    ConnectVia(*out->inputPins[0], {{3, -2}, {2, -1}}, *gate->outputPins[0]);
    ASSERT_EQ(editor().pinAndWireInteraction->allWires.size(), 2u);
    CreateChip("BENT");

    Reopen(ProjectFile("BENT"));
    Chip& reopenedGate = *editor().chipInteraction->allChips.at(0);
    Wire* first = WireInto(*reopenedGate.inputPins[0]);
    Wire* second = WireInto(*editor().outputsEditor->signals.at(0)->inputPins[0]);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->anchorPoints.size(), 3u);
    EXPECT_NEAR(first->anchorPoints[1].x, -3, kNear);
    EXPECT_NEAR(first->anchorPoints[1].y, 2, kNear);
    // Redrawn from the gate's output: the bends in the order the wire now runs.
    ASSERT_EQ(second->anchorPoints.size(), 4u);
    // Drawn from the output signal, the bends were (3, -2) and then (2, -1). The rebuilt wire
    // starts at the gate's output, so they must come back as (2, -1) and then (3, -2).
    EXPECT_EQ(second->ChipOutputPin(), reopenedGate.outputPins[0]);
    EXPECT_NEAR(second->anchorPoints[1].x, 2, kNear);
    EXPECT_NEAR(second->anchorPoints[2].x, 3, kNear);
    EXPECT_NEAR(second->anchorPoints[2].y, -2, kNear);

    // Saved again, the bends are still there.
    ASSERT_TRUE(workbench().SaveWorkspace());
    const auto layout = ChipFileJson::ReadSavedWireLayout(ReadFile(ProjectWireFile("")), "workspace");
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->serializableWires.size(), 2u);
    // Three anchor points for one wire and four for the other. Adding them up keeps the check free
    // of the order in which the two wires are written.
    EXPECT_EQ(layout->serializableWires[0].anchorPoints.size() + layout->serializableWires[1].anchorPoints.size(), 7u);
}

TEST_F(ReopenChip, ABusAndAConstantComeBackAndBusPinsMoveToTheEndsOfTheirSavedWires) {
    SavedChip chip;
    chip.name = "LINE";
    // The position in this list is the number by which pins and wires refer to a component: 0 is
    // the input, 1 the output, 2 the bus and 3 the HIGH chip. The output's pin Y therefore names
    // component 2, output 0, as its source.
    chip.savedComponentChips = {{"SIGNAL IN", -6.25, 1, {}, {"X"}},
                                {"SIGNAL OUT", 6.25, 1, {{"Y", 2, 0, false}}, {}},
                                {"BUS", 0, 1, {}, {}},
                                {"HIGH", -2, -1, {}, {"OUT"}}};
    auto& bus = chip.savedComponentChips[2];
    for (int i = 0; i < 8; ++i) {
        // The first of the eight bus inputs is fed by output 0 of component 0. The others hold -1
        // for both numbers, which stands for no connection.
        bus.inputPins.push_back({"IN", i == 0 ? 0 : -1, i == 0 ? 0 : -1, false});
        bus.outputPinNames.push_back("OUT");
    }
    SavedWireLayout layout;
    // Each entry names the source component and its output, then the target component and its
    // input, then the anchor points. The first wire ends at (-1.5, 1) and the second starts at
    // (2.5, 1), which is where the bus pins are expected below although the bus itself is saved at
    // x = 0.
    layout.serializableWires = {{0, 0, 2, 0, {{-6, 1}, {-3, 2}, {-1.5f, 1}}},
                                {2, 0, 1, 0, {{2.5f, 1}, {4, 2}, {6, 1}}}};
    WriteFile(ProjectFolder() / "LINE.txt", *ChipFileJson::ToJson(chip));
    WriteFile(ProjectFolder() / "WireLayout" / "LINE.txt", *ChipFileJson::ToJson(layout));

    Reopen(ProjectFolder() / "LINE.txt");
    auto& chips = editor().chipInteraction->allChips;
    // Signals are kept on their bars and not among the chips, so four saved components leave two
    // chips, in the order of the file.
    ASSERT_EQ(chips.size(), 2u);
    EXPECT_EQ(chips[0]->chipName, "BUS");
    EXPECT_EQ(chips[1]->chipName, "HIGH");
    const Vec3 busIn = chips[0]->inputPins[0]->node().Position();
    const Vec3 busOut = chips[0]->outputPins[0]->node().Position();
    EXPECT_NEAR(busIn.x, -1.5f, kNear);
    EXPECT_NEAR(busIn.y, 1, kNear);
    EXPECT_NEAR(busOut.x, 2.5f, kNear);
    ASSERT_EQ(editor().pinAndWireInteraction->allWires.size(), 2u);

    editor().inputsEditor->signals.at(0)->currentState = 1;
    user.Wait(0.3f);
    EXPECT_EQ(editor().outputsEditor->signals.at(0)->currentState, 1);
}

TEST_F(ReopenChip, TheClockReplacementInputComesBackOnTheInputBar) {
    ChipSignal* in = AddInput(1.0f);
    ChipSignal* out = AddOutput(0.0f);
    // The clock is placed before the gate, and the checks on `chips[0]` and `chips[1]` below rely
    // on that order.
    Chip* clock = PlaceChip("CLOCK", {-2, -1.5f});
    Chip* gate = PlaceChip("AND", {1, 0});
    ASSERT_TRUE(in && out && clock && gate);
    Connect(*in->outputPins[0], *gate->inputPins[0]);
    Connect(*clock->outputPins[0], *gate->inputPins[1]);
    Connect(*gate->outputPins[0], *out->inputPins[0]);
    CreateChip("TICK");
    user.Frame();

    Reopen(ProjectFile("TICK"));
    auto& inputs = editor().inputsEditor->signals;
    // Saving turned the clock's part in the circuit into an input named CLOCK, so one drawn input
    // becomes two when the chip is reopened.
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[1]->signalName, "CLOCK");
    auto& chips = editor().chipInteraction->allChips;
    ASSERT_EQ(chips.size(), 2u);
    auto* reopenedClock = dynamic_cast<Clock*>(chips[0]);
    ASSERT_NE(reopenedClock, nullptr);
    // The clock chip itself is still placed but drives nothing; the second input of the gate now
    // hangs on the new signal.
    EXPECT_TRUE(reopenedClock->outputPins[0]->childPins.empty());
    EXPECT_EQ(chips[1]->inputPins[1]->parentPin, inputs[1]->outputPins[0]);
}

TEST_F(ReopenChip, AReopenedChipFinishedUnderItsNameKeepsItsCreationIndex) {
    BuildInverter();
    CreateChip("INV");
    // The macro ends this test if an ASSERT inside the helper failed, which would otherwise return
    // from the helper alone.
    ASSERT_NO_FATAL_FAILURE(BuildAround("INV"));
    CreateChip("WRAP");  // made after INV, and holds it

    Reopen(ProjectFile("INV"));
    ASSERT_NE(PlaceChip("AND", {0, -2}), nullptr);  // a change
    CreateChip("INV");
    // Chips are loaded in the order of their creation index. Had INV got a new one here, it would
    // come after WRAP, which needs it, and the restart below would log an error.
    EXPECT_EQ(ReadChip("INV").creationIndex, 0);
    EXPECT_EQ(ReadChip("INV").componentNameList, (std::vector<std::string>{"SIGNAL IN", "SIGNAL OUT", "NOT", "AND"}));

    // The capture has to exist before the restart, as it gathers what is logged while the chips
    // load.
    LogCapture errors{LogLevel::Error};
    Restart();
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
    EXPECT_EQ(LoadedChipButtons(), (std::vector<std::string>{"INV", "WRAP"}));
}

TEST_F(ReopenChip, AReopenedChipFinishedUnderAnotherNameIsANewChip) {
    BuildInverter();
    CreateChip("INV");
    Reopen(ProjectFile("INV"));
    CreateChip("INV TWO");
    // Finishing under another name must leave the file that the circuit came from as it was.
    EXPECT_EQ(ReadChip("INV").creationIndex, 0);
    EXPECT_GT(ReadChip("INV TWO").creationIndex, 1);  // after INV and the empty workspace
}

TEST_F(ReopenChip, AMissingFileReopensNothingAndTellsTheUser) {
    Reopen(ProjectFolder() / "NOWHERE.txt");
    EXPECT_TRUE(editor().chipInteraction->allChips.empty());
    EXPECT_TRUE(editor().inputsEditor->signals.empty());
    ASSERT_TRUE(notice().IsShown());
    // The notice names the file without its folder. Only this part is looked for, so the reason
    // may follow it.
    EXPECT_NE(NoticeText().find("Could not reopen the chip file NOWHERE.txt"), std::string::npos) << NoticeText();
}

TEST_F(ReopenChip, AComponentThatIsNotLoadedStopsTheReopeningAndKeepsWhatWasPlaced) {
    SavedChip ghost;
    ghost.name = "HAUNTED";
    // GHOST stands last on purpose: the input and the AND are already placed when the reopening
    // stops at it.
    ghost.savedComponentChips = {{"SIGNAL IN", -6.25, 0, {}, {"X"}},
                                 {"AND", 0, 1, {{"A", 0, 0, false}, {"B", -1, -1, false}}, {"OUT"}},
                                 {"GHOST", 0, -1, {}, {}}};
    WriteFile(ProjectFolder() / "HAUNTED.txt", *ChipFileJson::ToJson(ghost));
    LogCapture errors{LogLevel::Error};
    Reopen(ProjectFolder() / "HAUNTED.txt");

    EXPECT_EQ(editor().inputsEditor->signals.size(), 1u);
    ASSERT_EQ(editor().chipInteraction->allChips.size(), 1u);
    // The file links this pin to the input signal, but the stop comes before the saved connections
    // are made.
    EXPECT_EQ(editor().chipInteraction->allChips[0]->inputPins[0]->parentPin, nullptr);  // left unconnected
    EXPECT_NE(std::find(errors.lines.begin(), errors.lines.end(),
                        "Failed to reopen HAUNTED: its component GHOST is not a chip of this project that was loaded"),
              errors.lines.end());
    EXPECT_NE(NoticeText().find("GHOST"), std::string::npos);
}

TEST_F(ReopenChip, QuittingKeepsTheUnfinishedWorkspaceForTheNextStart) {
    BuildInverter();
    CreateChip("INV");
    ChipSignal* in = AddInput(1.0f);
    Chip* inv = PlaceChip("INV", {0, 1});
    ASSERT_TRUE(in && inv);
    Connect(*in->outputPins[0], *inv->inputPins[0]);
    // Nothing was saved by hand since INV was finished, so what the restart shows was written on
    // quitting.
    platform.screen.Quit();

    Restart();
    // The unfinished workspace is restored into the editor and gets no button of its own.
    EXPECT_EQ(LoadedChipButtons(), (std::vector<std::string>{"INV"}));
    ASSERT_EQ(editor().inputsEditor->signals.size(), 1u);
    ASSERT_EQ(editor().chipInteraction->allChips.size(), 1u);
    Chip& restored = *editor().chipInteraction->allChips[0];
    EXPECT_EQ(restored.chipName, "INV");
    EXPECT_NEAR(restored.node().Position().y, 1, kNear);
    EXPECT_EQ(restored.inputPins[0]->parentPin, editor().inputsEditor->signals[0]->outputPins[0]);
}

// The workspace's area is kept in the unfinished workspace's file alone; a chip file has none,
// and a chip reopened from one gets an area that holds all it placed.
TEST_F(ReopenChip, TheWorkspaceFileKeepsItsAreaAndAReopenedChipGetsOneThatHoldsIt) {
    WorkArea& area = *editor().workArea;
    // Four times the usual width and twice the height make room for the chip at x = 20 and the
    // signals at y = 6 and -6, so the size is set before anything is placed.
    const Vec2 wide{area.baseSize.x * 4, area.baseSize.y * 2};
    area.SetSize(wide);
    ChipSignal* in = AddInput(6);
    ChipSignal* out = AddOutput(-6);
    Chip* gate = PlaceChip("NOT", {20, 5});
    ASSERT_TRUE(in && out && gate);
    Connect(*in->outputPins[0], *gate->inputPins[0]);
    Connect(*gate->outputPins[0], *out->inputPins[0]);
    platform.screen.Quit();
    const SavedChip workspace = ReadChip("");
    ASSERT_TRUE(workspace.workArea);
    EXPECT_NEAR(workspace.workArea->w, wide.x, kNear);
    EXPECT_NEAR(workspace.workArea->h, wide.y, kNear);

    Restart();
    EXPECT_NEAR(editor().workArea->Size().x, wide.x, kNear);
    EXPECT_NEAR(editor().workArea->Size().y, wide.y, kNear);
    ASSERT_EQ(editor().inputsEditor->signals.size(), 1u);
    // The input bar stands on the left edge of the area, half the width from the middle, so it has
    // to move along when the saved size is restored.
    EXPECT_NEAR(editor().inputsEditor->signals[0]->node().Position().x, -wide.x / 2, kNear);

    CreateChip("WIDE");
    // After finishing, the chip's file holds no area and the editor is back at its base size, so
    // the size checked after reopening has to come from the placed parts.
    EXPECT_FALSE(ReadChip("WIDE").workArea);
    EXPECT_EQ(editor().workArea->Size(), editor().workArea->baseSize);
    Reopen(ProjectFile("WIDE"));
    const WorkArea& reopened = *editor().workArea;
    ASSERT_EQ(editor().chipInteraction->allChips.size(), 1u);
    const Chip& placed = *editor().chipInteraction->allChips[0];
    EXPECT_NEAR(placed.node().Position().x, 20, kNear);
    // The right edge must lie beyond the chip's body and the pin that sticks out of it, hence the
    // added radius.
    EXPECT_GE(reopened.Size().x / 2, placed.bounds->Bounds().max.x + Pin::radius);
    // The area may be centred off zero vertically, so its top edge is half the height plus the
    // centre, and that must reach the input at y = 6.
    EXPECT_GE(reopened.Size().y / 2 + reopened.Centre().y, 6);
    ASSERT_EQ(editor().inputsEditor->signals.size(), 1u);
    EXPECT_NEAR(editor().inputsEditor->signals[0]->node().Position().x, -reopened.Size().x / 2, kNear);
    EXPECT_EQ(placed.inputPins[0]->parentPin, editor().inputsEditor->signals[0]->outputPins[0]);
}

TEST_F(ReopenChip, AFailedSaveIsShownToTheUserAndKeepsTheChip) {
    ASSERT_NE(AddInput(0.0f), nullptr);
    fs::remove_all(ProjectFolder());  // saving creates no folders
    ChipEditor* before = &editor();
    CreateChip("LOST");
    // A finished chip leaves the editor for a new one. After a failed save the same object must
    // still be there, or the user's circuit would be lost.
    EXPECT_EQ(&editor(), before);
    ASSERT_TRUE(notice().IsShown());
    EXPECT_NE(NoticeText().find("Could not save the chip LOST"), std::string::npos) << NoticeText();
}

}  // namespace
}  // namespace chipsmith
