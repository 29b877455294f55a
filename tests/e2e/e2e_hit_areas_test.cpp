#include <QTest>
#include <string>
#include <vector>

#include "WorkspaceWindow.h"
#include "support/WorkbenchIn.h"

// Qt's keyword macro would rewrite the bars' lists of signals; nothing below uses the keyword.
#undef signals

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "platform/ui/UIElement.h"

namespace chipsmith::e2e {
namespace {

// Where a press on a bar's signals lands, Escape on their popup and shortcuts typed quickly, in
// the real window.
class HitAreas : public WorkspaceWindow {
protected:
    ChipEditor& editor() { return *WorkbenchIn(platform->engine.scene)->activeChipEditor; }
    ChipInterfaceEditor& inputs() { return *editor().inputsEditor; }
    ChipInterfaceEditor& outputs() { return *editor().outputsEditor; }
    bool PopupShown(ChipInterfaceEditor& bar) { return bar.propertiesUI->node().ActiveInHierarchy(); }
    // Return ends the editing; the popup goes a moment later.
    void EndPick() {
        PressKey(Qt::Key_Return);
        QTest::qWait(300);
    }
    std::vector<ChipSignal*> MakeGroup(ChipInterfaceEditor& bar, int size, float y) {
        MoveTo({bar.node().Position().x, y});
        for (int i = 1; i < size; ++i) PressKey(Qt::Key_Plus);
        Click({bar.node().Position().x, y});
        std::vector<ChipSignal*> group(bar.signals.end() - size, bar.signals.end());
        EndPick();
        return group;
    }
};

// Every point of an input's disc toggles it, the half over the bar as much as the inner half;
// none opens the popup or adds a signal. Beside the disc, the handle opens the popup.
TEST_F(HitAreas, AnInputTogglesAnywhereOnItsDiscAndItsHandleOpensThePopup) {
    OpenWorkspace();
    ChipSignal* input = AddSignal(inputs(), 0.5f);
    ASSERT_NE(input, nullptr);
    ASSERT_FALSE(PopupShown(inputs()));
    const Vec2 centre = input->node().Position().XY();

    const struct { const char* where; Vec2 offset; } onDisc[] = {
        {"outer edge, over the bar", {-0.17f, 0}}, {"outer half", {-0.08f, 0.05f}}, {"centre", {0, 0}},
        {"inner half", {0.1f, -0.05f}},             {"top", {0, 0.17f}},              {"bottom", {0, -0.17f}},
    };
    int expected = input->currentState;
    for (const auto& c : onDisc) {
        Click(centre + c.offset);
        expected = 1 - expected;
        EXPECT_EQ(input->currentState, expected) << c.where;
        EXPECT_FALSE(PopupShown(inputs())) << c.where;
        EXPECT_EQ(inputs().signals.size(), 1u) << c.where;
    }
    SaveShot("toggled");

    Click({inputs().node().Position().x - 0.1f, centre.y});  // the handle, beside the disc
    EXPECT_EQ(input->currentState, expected);
    EXPECT_TRUE(PopupShown(inputs()));
    EXPECT_EQ(inputs().signals.size(), 1u);
    ASSERT_EQ(inputs().selectedSignals.size(), 1u);
    EXPECT_EQ(inputs().selectedSignals[0], input);
}

// Between the members of an output group and on its decimal read-out, a click picks the group;
// it never places a signal inside it.
TEST_F(HitAreas, ClicksInsideAnOutputGroupPickTheGroupAndAddNothing) {
    OpenWorkspace();
    const std::vector<ChipSignal*> group = MakeGroup(outputs(), 4, 0);
    ASSERT_EQ(outputs().signals.size(), 4u);
    const float x = outputs().node().Position().x;
    const float between = (group[1]->node().Position().y + group[2]->node().Position().y) / 2;
    const float upperGap = (group[0]->node().Position().y + group[1]->node().Position().y) / 2;

    for (const float y : {between, upperGap}) {  // `between` is where the read-out sits
        Click({x, y});
        EXPECT_EQ(outputs().signals.size(), 4u) << "at " << y;
        EXPECT_EQ(outputs().selectedSignals, group) << "at " << y;
        EXPECT_TRUE(PopupShown(outputs()));
        EndPick();
    }
    // Beyond the group's ends the bar still places signals.
    Click({x, group.front()->node().Position().y + 1.0f});
    EXPECT_EQ(outputs().signals.size(), 5u);
}

// Escape closes a signal's popup, while its name field has the keyboard, and leaves the signal.
TEST_F(HitAreas, EscapeClosesASignalsPopup) {
    OpenWorkspace();
    ChipSignal* output = AddSignal(outputs(), -1);
    ASSERT_NE(output, nullptr);
    Click({outputs().node().Position().x, -1});
    ASSERT_TRUE(PopupShown(outputs()));
    TypeText("Q");
    PressKey(Qt::Key_Escape);
    QTest::qWait(300);
    EXPECT_FALSE(PopupShown(outputs()));
    EXPECT_TRUE(outputs().selectedSignals.empty());
    ASSERT_EQ(outputs().signals.size(), 1u);
    EXPECT_EQ(output->signalName, "Q");
}

// A shortcut counts however quickly it is typed: Control let go in the same frame as C goes
// down, or Control, C and both releases all within one frame, as `xdotool key ctrl+c` types it.
TEST_F(HitAreas, AQuicklyTypedControlCCopiesTheSelectedChip) {
    OpenWorkspace();
    Chip* gate = PlaceChip("AND", {0, 0});
    ASSERT_NE(gate, nullptr);
    ChipInteraction& chips = *editor().chipInteraction;
    for (const bool oneFrame : {true, false}) {
        Click(gate->node().Position().XY());
        ASSERT_EQ(chips.selectedChips.size(), 1u);
        chips.copiedChips.clear();
        QTest::keyPress(&window(), Qt::Key_Control);
        if (!oneFrame) {
            ASSERT_TRUE(WaitFrames(1));
        }
        QTest::keyPress(&window(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyRelease(&window(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyRelease(&window(), Qt::Key_Control);
        ASSERT_TRUE(WaitFrames(2));
        EXPECT_EQ(chips.copiedChips.size(), 1u) << (oneFrame ? "in one frame" : "Control a frame ahead");
        Click(kEmptyPoint);
    }
}

}  // namespace
}  // namespace chipsmith::e2e
