#include <gtest/gtest.h>

#include "editor/chips/Chip.h"
#include "editor/edits/WorkspaceEdits.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "platform/ui/Controls.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {
namespace {

class UndoKeys : public WorkspaceFixture {
protected:
    WorkspaceEdits& edits() { return *editor().edits; }
    ChipInteraction& chips() { return *editor().chipInteraction; }
    // Ctrl (left or right) held, `key` pressed, both released; Shift too when asked.
    void Shortcut(Key control, Key key, bool shift = false) {
        user.HoldKey(control);
        if (shift) user.HoldKey(Key::LeftShift);
        user.PressKey(key);
        if (shift) user.ReleaseKey(Key::LeftShift);
        user.ReleaseKey(control);
        user.Frame();
    }
};

TEST_F(UndoKeys, EitherControlUndoesAndCtrlShiftZOrCtrlYRedo) {
    ASSERT_NE(PlaceChip("AND", {-2, 0}), nullptr);
    ASSERT_NE(PlaceChip("NOT", {2, 0}), nullptr);
    Shortcut(Key::RightControl, Key::Z);
    EXPECT_EQ(chips().allChips.size(), 1u);
    Shortcut(Key::LeftControl, Key::Z);
    EXPECT_TRUE(chips().allChips.empty());
    Shortcut(Key::LeftControl, Key::Z, true);
    EXPECT_EQ(chips().allChips.size(), 1u);
    Shortcut(Key::RightControl, Key::Y);
    EXPECT_EQ(chips().allChips.size(), 2u);
    EXPECT_FALSE(edits().CanRedo());
}

// Ctrl+Z in the middle of an operation ends it as Escape would and takes nothing back.
TEST_F(UndoKeys, CtrlZDuringPlacingDraggingOrABoxCancelsItInstead) {
    Chip* placed = PlaceChip("AND", {-2, 0});
    ASSERT_NE(placed, nullptr);
    const Vec3 home = placed->node().Position();
    const size_t steps = edits().history().size();

    // Placing: the chip that follows the pointer goes; the placed one stays.
    ClickUI(*ChipButton("NOT"));
    user.MoveTo({2, 1});
    user.Frame();
    ASSERT_EQ(chips().currentState, ChipInteraction::State::PlacingNewChips);
    Shortcut(Key::LeftControl, Key::Z);
    EXPECT_EQ(chips().currentState, ChipInteraction::State::None);
    EXPECT_TRUE(chips().newChipsToPlace.empty());
    EXPECT_EQ(chips().allChips.size(), 1u);

    // Dragging: the chip goes back where the drag began.
    user.Press(home.XY());
    user.MoveHeld({1, 2}, 3);
    ASSERT_EQ(chips().currentState, ChipInteraction::State::MovingOldChips);
    Shortcut(Key::LeftControl, Key::Z);
    user.Release({1, 2});
    user.Frame();
    EXPECT_EQ(placed->node().Position(), home);
    EXPECT_EQ(chips().allChips.size(), 1u);

    // A selection box: it ends without selecting.
    user.Press({0, -2.5f});
    user.MoveHeld({-3, 1}, 3);
    ASSERT_EQ(chips().currentState, ChipInteraction::State::SelectingChips);
    Shortcut(Key::LeftControl, Key::Z);
    user.Release({-3, 1});
    user.Frame();
    EXPECT_TRUE(chips().selectedChips.empty());

    EXPECT_EQ(edits().history().size(), steps);
    EXPECT_TRUE(edits().CanUndo());
    Shortcut(Key::LeftControl, Key::Z);  // now it undoes the placing
    EXPECT_TRUE(chips().allChips.empty());
}

}  // namespace
}  // namespace chipsmith
