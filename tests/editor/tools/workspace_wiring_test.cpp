/*
 * Drives the real workspace scene with simulated pointer and keys, and checks how wiring,
 * dragging, rotating and placing chips work together. Chips are placed by name, then the tests
 * click, drag and press keys as a user would and read the outcome from the chips, the wires and
 * the two interaction handlers. The steps build on one another: a wire has to be complete before
 * its chips are dragged, and chips have to be selected before they move or turn as a group.
 */
#include <gtest/gtest.h>

#include "editor/chips/Chip.h"
#include "editor/chips/Pin.h"
#include "editor/chips/Wire.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {
namespace {

Vec2 At(const Pin* pin) { return pin->node().Position().XY(); }

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// The handlers in the real workspace scene, with the values its template gives them.
class WorkspaceWiring : public WorkspaceFixture {
protected:
    ChipInteraction& chips() { return *editor().chipInteraction; }
    PinAndWireInteraction& wires() { return *editor().pinAndWireInteraction; }
};

TEST_F(WorkspaceWiring, AWireWithTwoBendsFollowsADraggedChip) {
    Chip* source = PlaceChip("NOT", {-3, 1});
    Chip* target = PlaceChip("AND", {3, -1});
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);

    const Vec2 from = At(source->outputPins[0]), to = At(target->inputPins[0]);
    // The bends share the height of the pin next to them, so the wire runs level, then upright at
    // x = 0, then level again.
    const Vec2 bend1{0, from.y}, bend2{0, to.y};
    // The pointer rests on the pin for a frame before the press, and again at the target pin; the
    // bend clicks go without.
    user.MoveTo(from);
    user.Frame();
    user.Click(from);
    user.Click(bend1);
    user.Click(bend2);
    user.MoveTo(to);
    user.Frame();
    user.Click(to);
    ASSERT_EQ(wires().allWires.size(), 1u);
    Wire* wire = wires().allWires[0];
    ASSERT_EQ(wire->anchorPoints.size(), 4u);
    EXPECT_EQ(target->inputPins[0]->parentPin, source->outputPins[0]);

    user.Drag(source->node().Position().XY(), source->node().Position().XY() + Vec2{-1, 1.5f});
    user.Frame();
    ExpectNear(wire->anchorPoints.front(), At(source->outputPins[0]));
    ExpectNear(wire->anchorPoints[1], bend1);
    ExpectNear(wire->anchorPoints[2], bend2);
    ExpectNear(wire->anchorPoints.back(), At(target->inputPins[0]));
    EXPECT_EQ(wire->wireCollider->Points(), wire->drawPoints);

    // Both chips dragged together carry the bends along.
    user.Drag({-5.5f, 3.3f}, {5.5f, -2.9f}, 2);
    ASSERT_EQ(chips().selectedChips.size(), 2u);
    const Vec2 grip = target->node().Position().XY();
    user.Drag(grip, grip + Vec2{0.5f, -0.5f});
    user.Frame();
    ExpectNear(wire->anchorPoints[1], bend1 + Vec2{0.5f, -0.5f});
    ExpectNear(wire->anchorPoints[2], bend2 + Vec2{0.5f, -0.5f});
}

TEST_F(WorkspaceWiring, TheSceneRotatesWithEAndQAndPlacesOnlyInsideTheEditArea) {
    Chip* chip = PlaceChip("AND", {0, 0});
    ASSERT_NE(chip, nullptr);
    user.Click(chip->node().Position().XY());
    user.PressKey(Key::E);
    // E turns by -90 degrees, which reads as 270; Q adds the 90 back and gives 0.
    EXPECT_NEAR(chip->node().Rotation(), 270, 1e-4f);
    user.PressKey(Key::Q);
    EXPECT_NEAR(chip->node().Rotation(), 0, 1e-4f);

    // Dropped beyond the edit area's frame, the chip goes back.
    const Vec3 before = chip->node().Position();
    user.Drag(before.XY(), {0, 4.6f});
    // Exact equality: the old position is restored, not approached, and the selection box no
    // longer shows the colour for an invalid placement.
    EXPECT_EQ(chip->node().Position(), before);
    EXPECT_NE(chips().selectionBoxCol, chips().invalidPlacementCol);
}

}  // namespace
}  // namespace chipsmith
