#include <QTest>
#include <string>

#include "WorkspaceWindow.h"
#include "support/WorkbenchIn.h"

// Qt's keyword macro would rewrite the bars' lists of signals; nothing below uses the keyword.
#undef signals

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/edits/WorkspaceEdits.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "platform/ui/Controls.h"

namespace chipsmith::e2e {
namespace {

class Undo : public WorkspaceWindow {
protected:
    ChipEditor& editor() { return *WorkbenchIn(platform->engine.scene)->activeChipEditor; }
    WorkspaceEdits& edits() { return *editor().edits; }
    // The work area with its bars, the circuit settled and the pointer parked over no control,
    // chip or bar; the buttons around it (Undo and Redo among them) are left out.
    QImage SettledShot() {
        MoveTo(kEmptyPoint);
        WaitFrames(20);
        const QImage shot = Screenshot();
        return shot.copy(0, 60, shot.width(), 540);
    }
};

// A small circuit built by hand, undone step by step with Ctrl+Z back to the empty workspace
// and redone with Ctrl+Shift+Z (and Ctrl+Y): the window shows the very same picture at each end.
TEST_F(Undo, CtrlZTakesACircuitBackToNothingAndCtrlShiftZBuildsItAgain) {
    OpenWorkspace();
    const QImage empty = SettledShot();
    ASSERT_FALSE(edits().CanUndo());

    ChipSignal* a = AddSignal(*editor().inputsEditor, 1);
    ChipSignal* b = AddSignal(*editor().inputsEditor, -1);
    ChipSignal* out = AddSignal(*editor().outputsEditor, 0);
    ASSERT_TRUE(a && b && out);
    Chip* gate = PlaceChip("AND", {0, 0.5f});
    ASSERT_NE(gate, nullptr);
    Connect(*a->outputPins[0], *gate->inputPins[0]);
    Connect(*b->outputPins[0], *gate->inputPins[1]);
    Connect(*gate->outputPins[0], *out->inputPins[0]);
    Click(a->node().Position().XY());  // toggle A on
    Click(b->node().Position().XY());  // and B: the output lights
    ASSERT_TRUE(QTest::qWaitFor([&] { return out->currentState == 1; }, 3000));
    const size_t steps = edits().history().size();
    ASSERT_GE(steps, 9u);
    const QImage built = SettledShot();
    SaveShot("built");

    for (size_t i = 0; i < steps; ++i) PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(edits().CanUndo());
    EXPECT_TRUE(editor().chipInteraction->allChips.empty());
    EXPECT_TRUE(editor().inputsEditor->signals.empty());
    const QImage undone = SettledShot();
    SaveShot("undone");
    EXPECT_EQ(undone, empty) << "the workspace after undoing everything differs from the empty one";

    for (size_t i = 0; i < steps; ++i)
        PressKey(i % 2 ? Qt::Key_Y : Qt::Key_Z, i % 2 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(edits().CanRedo());
    EXPECT_TRUE(QTest::qWaitFor([&] { return out->currentState == 1; }, 3000));
    const QImage redone = SettledShot();
    SaveShot("redone");
    EXPECT_EQ(redone, built) << "the workspace after redoing everything differs from the built one";
}

// Ctrl+Z while drawing a wire drops the wire and undoes nothing; the buttons name their steps
// and are off when there is nothing to take back.
TEST_F(Undo, CtrlZDuringAnOperationCancelsItAndTheButtonsNameTheirSteps) {
    OpenWorkspace();
    auto* undoButton = static_cast<Button*>(Control("/UI Manager/Undo"));
    auto* redoButton = static_cast<Button*>(Control("/UI Manager/Redo"));
    ASSERT_TRUE(undoButton && redoButton);
    EXPECT_FALSE(undoButton->interactable);
    EXPECT_FALSE(redoButton->interactable);

    Chip* gate = PlaceChip("AND", {0, 0});
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(undoButton->interactable);
    EXPECT_EQ(undoButton->tooltip, "Undo: place a chip");

    Click(gate->outputPins[0]->node().Position().XY());
    ASSERT_EQ(editor().pinAndWireInteraction->currentState, PinAndWireInteraction::State::PlacingWire);
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor().pinAndWireInteraction->currentState, PinAndWireInteraction::State::None);
    EXPECT_EQ(editor().chipInteraction->allChips.size(), 1u);

    ClickUI(*undoButton);
    EXPECT_TRUE(editor().chipInteraction->allChips.empty());
    EXPECT_FALSE(undoButton->interactable);
    EXPECT_TRUE(redoButton->interactable);
    EXPECT_EQ(redoButton->tooltip, "Redo: place a chip");
    ClickUI(*redoButton);
    EXPECT_EQ(editor().chipInteraction->allChips.size(), 1u);
}

}  // namespace
}  // namespace chipsmith::e2e
