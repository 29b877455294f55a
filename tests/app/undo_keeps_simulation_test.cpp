#include <gtest/gtest.h>

#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/chips/Simulation.h"
#include "editor/edits/WorkspaceEdits.h"
#include "editor/projects/Autosave.h"
#include "editor/projects/ChipReopener.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "platform/scene/Engine.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {
namespace {

using UndoInTheWorkspace = WorkspaceFixture;

// Undo and redo change the circuit where the step did, and nowhere else: the running
// simulation goes on with the values it had, and a chip brought back keeps what it showed.
TEST_F(UndoInTheWorkspace, UndoAndRedoLeaveTheRunningCircuitItsValues) {
    Simulation* simulation = engine().scene.FindObjectOfType<Simulation>();
    ASSERT_NE(simulation, nullptr);
    ChipSignal* in = AddInput(0);
    ChipSignal* out = AddOutput(0);
    Chip* first = PlaceChip("NOT", {-2, 0});
    Chip* second = PlaceChip("NOT", {2, 0});
    ASSERT_TRUE(in && out && first && second);
    Connect(*in->outputPins[0], *first->inputPins[0]);
    Connect(*first->outputPins[0], *second->inputPins[0]);
    Connect(*second->outputPins[0], *out->inputPins[0]);
    user.Click(in->node().Position().XY());
    user.Wait(1);
    ASSERT_EQ(out->currentState, 1);
    ASSERT_EQ(first->outputPins[0]->currentState, 0);

    Chip* extra = PlaceChip("AND", {0, -2});
    ASSERT_NE(extra, nullptr);
    user.Frame();
    WorkspaceEdits& edits = *editor().edits;
    const int steps = simulation->simulationFrame();
    ASSERT_TRUE(edits.Undo());
    user.Frame();
    // Not one frame without the value: nothing was started again from nothing.
    EXPECT_EQ(out->currentState, 1);
    EXPECT_EQ(second->inputPins[0]->currentState, 0);
    EXPECT_EQ(in->currentState, 1);
    EXPECT_GE(simulation->simulationFrame(), steps);  // the step count was not started again
    EXPECT_EQ(editor().chipInteraction->allChips.size(), 2u);

    // Deleting the second NOT and taking the delete back brings its wires and its value.
    editor().chipInteraction->selectedChips = {second};
    editor().chipInteraction->DeleteSelectedChips();
    user.Wait(1);
    EXPECT_EQ(out->inputPins[0]->parentPin, nullptr);
    ASSERT_TRUE(edits.Undo());
    user.Frame();
    EXPECT_EQ(out->inputPins[0]->parentPin, second->outputPins[0]);
    user.Wait(1);
    EXPECT_EQ(out->currentState, 1);
    EXPECT_EQ(in->currentState, 1);
}

// The history lives in memory: saving the workspace (as the autosave does) leaves it whole.
TEST_F(UndoInTheWorkspace, AnAutosaveKeepsTheHistory) {
    ASSERT_NE(PlaceChip("AND", {-2, 0}), nullptr);
    ASSERT_NE(PlaceChip("NOT", {2, 0}), nullptr);
    auto* autosave = engine().scene.FindObjectOfType<Autosave>(true);
    ASSERT_NE(autosave, nullptr);
    ASSERT_TRUE(autosave->SaveIfChanged());
    WorkspaceEdits& edits = *editor().edits;
    EXPECT_EQ(edits.history().size(), 2u);
    ASSERT_TRUE(edits.Undo());
    ASSERT_TRUE(edits.Undo());
    EXPECT_TRUE(editor().chipInteraction->allChips.empty());
}

// Done packages the circuit and starts an empty workspace, with an empty history; reopening the
// chip (Edit chip) starts one too.
TEST_F(UndoInTheWorkspace, DoneAndAReopenedChipStartTheHistoryAfresh) {
    const NamedNot circuit = BuildNamedNot();
    ASSERT_NE(circuit.input, nullptr);
    ASSERT_TRUE(editor().edits->CanUndo());
    CreateChip("INV");
    user.Frames(2);
    EXPECT_FALSE(editor().edits->CanUndo());
    ASSERT_NE(PlaceChip("INV", {0, 0}), nullptr);
    ASSERT_TRUE(editor().edits->CanUndo());
    auto* reopener = workbench().node().GetComponent<ChipReopener>();
    ASSERT_TRUE(reopener->DisplayChips(ProjectFile("INV")));
    EXPECT_FALSE(editor().edits->CanUndo());
    EXPECT_FALSE(editor().edits->CanRedo());
}

}  // namespace
}  // namespace chipsmith
