/*
 * Drives the assembled workspace through simulated input and checks that its bars, chip bar,
 * create menu, undo and delete work together. The fixture's helpers place chips and signals and
 * hand back what they made, which the tests check for null before using it. Results are then read
 * from the active editor's own lists. After typing, resizing or loading an editor, a test runs
 * frames before it looks at the outcome.
 */
#include <gtest/gtest.h>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/bars/PinNameDisplayManager.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Simulation.h"
#include "editor/controls/ChipBarUI.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "platform/ui/Controls.h"
#include "support/WorkbenchIn.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {
namespace {

using WorkspaceScene = WorkspaceFixture;

// The bars keep the focus while the pointer is over their own panel only: a chip-bar press right
// after toggling an input, or with a signal's panel open, spawns the chip.
TEST_F(WorkspaceScene, AChipBarPressRightAfterTouchingABarSpawnsTheChip) {
    ChipSignal* in = AddInput(1);
    ASSERT_NE(in, nullptr);
    user.Click(in->node().Position().XY());  // toggled; the input bar holds the focus
    ASSERT_EQ(in->currentState, 1);
    EXPECT_NE(PlaceChip("AND", {0, 0}), nullptr);
    ASSERT_NE(AddOutput(0), nullptr);  // picked, with its panel open
    EXPECT_NE(PlaceChip("NOT", {2, -2}), nullptr);
    // Both presses must have ended in a placed chip; a press swallowed by a bar that kept the
    // focus would leave the count short.
    EXPECT_EQ(editor().chipInteraction->allChips.size(), 2u);
}

TEST_F(WorkspaceScene, HoldsTheNodesThatTheSystemLooksUp) {
    Scene& scene = engine().scene;
    for (const char* name : {"Workbench", "Simulation", "Interaction", "Chip Interaction", "UI Manager", "Main Camera",
                             "Input Bar", "Output Bar", "Wires", "View"})
        EXPECT_NE(scene.Find(name), nullptr) << name;
    EXPECT_NE(scene.FindWithTag("Workbench"), nullptr);
    EXPECT_NE(scene.FindWithTag("Interaction"), nullptr);
    EXPECT_NE(scene.FindWithTag("ImplementationHolder"), nullptr);
    EXPECT_NE(scene.FindWithTag("MainCamera"), nullptr);
    ASSERT_NE(WorkbenchIn(engine().scene), nullptr);
    // Comparing addresses shows that the lookup by name reaches the very node that carries the
    // workbench, not another of the same name.
    EXPECT_EQ(&workbench().node(), scene.Find("Workbench"));
    EXPECT_EQ(scene.FindObjectsOfType<ChipEditor>().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(dataFolder / "SaveData" / "Test" / "WireLayout"));
    EXPECT_TRUE(std::filesystem::is_directory(dataFolder / "SaveData" / "Global" / "WireLayout"));
}

// What works on the active chip editor is handed each editor the workbench loads in its place:
// the circuit and the pin names follow it, and the chip bar, undo and the delete button act on it.
TEST_F(WorkspaceScene, ItsPartsWorkOnEachEditorTheWorkbenchLoads) {
    // Kept only to be compared with the new editor's address; it is not dereferenced after the
    // load.
    const ChipEditor* first = &editor();
    workbench().LoadNewEditor();
    user.Frame();
    ChipEditor& fresh = editor();
    ASSERT_NE(&fresh, first);
    // The simulation and the pin names hold their own reference to an editor, so each is checked
    // separately for having moved on to the new one.
    EXPECT_EQ(engine().scene.FindObjectOfType<Simulation>()->chipEditor.get(), &fresh);
    EXPECT_EQ(engine().scene.FindObjectOfType<PinNameDisplayManager>()->chipEditor.get(), &fresh);

    ASSERT_NE(PlaceChip("AND", {0, 0}), nullptr);
    EXPECT_EQ(fresh.chipInteraction->allChips.size(), 1u);
    // Placing the AND is the only step taken in the new editor so far, so one undo must bring its
    // list from 1 back to 0.
    ClickUI(*engine().scene.Find("Undo")->GetComponent<Button>());
    EXPECT_TRUE(fresh.chipInteraction->allChips.empty());

    Chip* chip = PlaceChip("NOT", {1, 1});
    ASSERT_NE(chip, nullptr);
    // The selection is set directly, without a click or a box, because the delete button acts on
    // whatever this list holds.
    fresh.chipInteraction->selectedChips = {chip};
    ClickUI(*engine().scene.Find("Delete")->GetComponent<Button>());
    EXPECT_TRUE(fresh.chipInteraction->allChips.empty());
    // The list goes from 1 chip to 0 by the deletion and back to 1 here. Undoing the placement of
    // the NOT instead would leave it at 0.
    ClickUI(*engine().scene.Find("Undo")->GetComponent<Button>());
    EXPECT_EQ(fresh.chipInteraction->allChips.size(), 1u) << "the deletion is a step of the new editor's too";
}

TEST_F(WorkspaceScene, TheChipBarShowsTheBuiltinChipsInOrderWithoutTheSignals) {
    std::vector<std::string> names;
    for (const auto& child : chipBar().buttonHolder->Children()) names.push_back(child->name);
    const std::vector<std::string> expected{"AND",  "NOT",  "TRISTATE", "BUS", "HIGH",      "LOW",    "CLOCK",
                                            "RAND", "KEY", "7SEG DISP", "SCREEN", "SYMB"};
    EXPECT_EQ(names, expected);
    // The menu keeps its own list of names, which must match the bar's buttons in order as well as
    // in content.
    EXPECT_EQ(createMenu().chipNames, expected);
    // Laid out side by side, left to right, without overlap.
    float right = -1e9f;
    // Each button must start at or after the right edge of the one before it. The far negative
    // start value lets the first button pass whatever its position.
    for (const auto& child : chipBar().buttonHolder->Children()) {
        const Rect r = child->GetComponent<Button>()->ScreenRect();
        EXPECT_GE(r.x, right);
        EXPECT_GE(r.height, 40);
        right = r.x + r.width;
    }
}

// A long chip name shrinks in the create menu's field so that it stays whole.
TEST_F(WorkspaceScene, ALongChipNameShrinksInTheCreateMenusField) {
    ClickUI(*createMenu().menuOpenButton);
    TextField& field = *createMenu().chipNameField;
    // A copy of the size, since field refers to the live control and its fontSize changes as text
    // is typed.
    const float normal = field.fontSize;
    user.Type("ADD8");
    user.Frame();
    EXPECT_EQ(field.fontSize, normal);
    // Continues the name already in the field, giving "ADD8 WITH CARRY LOOK AHEAD", 26 characters
    // against the 4 that fitted at the normal size.
    user.Type(" WITH CARRY LOOK AHEAD");
    user.Frame();
    EXPECT_LT(field.fontSize, normal);
    // Measured at the shrunken size, the whole text must be no wider than the field; a smaller
    // font alone would not prove that.
    EXPECT_LE(engine().textMetrics().Measure(field.text(), field.fontSize).x, field.size.x);
}

TEST_F(WorkspaceScene, PressingAChipButtonSpawnsTheChipBeforeRelease) {
    PressUI(*ChipButton("AND"));
    ChipInteraction& chips = *editor().chipInteraction;
    // The button is still held down here, so a chip waiting to be placed can only come from the
    // press itself.
    ASSERT_EQ(chips.newChipsToPlace.size(), 1u);
    EXPECT_EQ(chips.newChipsToPlace[0]->chipName, "AND");
    // Ends the press begun above, so that the test does not finish with the button held.
    platform.Release();
    user.Frame();
}

TEST_F(WorkspaceScene, APlacedChipLandsInTheWorkspaceWhereTheUserPutIt) {
    Chip* chip = PlaceChip("AND", {1, 1});
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->chipName, "AND");
    EXPECT_NEAR(chip->node().Position().x, 1, 1e-3f);
    EXPECT_NEAR(chip->node().Position().y, 1, 1e-3f);
}

TEST_F(WorkspaceScene, ClicksOnTheBarsAddSignals) {
    ChipSignal* input = AddInput(1.0f);
    ChipSignal* output = AddOutput(-1.0f);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(editor().inputsEditor->signals.size(), 1u);
    EXPECT_EQ(editor().outputsEditor->signals.size(), 1u);
    // The signal takes the height of the click on the bar, within a thousandth of a unit.
    EXPECT_NEAR(input->node().Position().y, 1.0f, 1e-3f);
}

TEST_F(WorkspaceScene, TheChipBarFitsNarrowWindowsAndScrollsWhatDoesNotFit) {
    struct Row {
        int width;
        bool scrolls;
    } rows[] = {{1600, false}, {1280, false}, {700, true}};
    for (const Row& row : rows) {
        platform.screen.SetSize(row.width, 720);
        // The bar's width and the scrollbar's state are read only after frames have run at the new
        // size.
        user.Frames(2);
        const Rect bar = chipBar().bar->ScreenRect();
        EXPECT_FLOAT_EQ(bar.x, 0) << row.width;
        EXPECT_FLOAT_EQ(bar.width, static_cast<float>(row.width)) << row.width;
        EXPECT_EQ(chipBar().horizontalScroll->node().ActiveSelf(), row.scrolls) << row.width;
        const Rect first = chipBar().buttonHolder->Child(0)->GetComponent<Button>()->ScreenRect();
        // Holds in the scrolling case too: the row starts at its left end, with the first button
        // in view.
        EXPECT_GE(first.x, 0) << row.width;
        // When the bar scrolls, the last button may lie beyond the right edge, so its position is
        // checked only where everything fits.
        if (!row.scrolls) {
            const Rect last = chipBar().buttonHolder->Children().back()->GetComponent<Button>()->ScreenRect();
            EXPECT_LE(last.x + last.width, static_cast<float>(row.width)) << row.width;
        }
    }
}

}  // namespace
}  // namespace chipsmith
