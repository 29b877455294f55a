/*
 * Tests resizing the work area in the full workspace, through SetSize and through the panel's
 * sliders. Sizes are compared with the base size instead of fixed numbers, and SetSize returns the
 * size it really took, which can differ from the one asked for. After a resize the tests check
 * what depends on the edges: the placement area, the input bar, the signals, the wires and the
 * slider positions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/chips/Wire.h"
#include "editor/controls/WorkAreaControl.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/WorkArea.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Controls.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {
namespace {

constexpr float kNear = 1e-3f;

// The work area of the real workspace: its size, what moves with its edges and the panel that
// sets it.
class WorkAreaTest : public WorkspaceFixture {
protected:
    WorkArea& area() { return *editor().workArea; }
    Vec2 Base() { return area().baseSize; }
    Node& Panel() { return *engine().scene.Find("/UI Manager/Work Area Panel"); }
    WorkAreaControl& Control() { return *Panel().GetComponent<WorkAreaControl>(); }
    // Returns void because ASSERT_TRUE can only be used in a function without a result.
    void OpenPanel() {
        ClickUI(*engine().scene.Find("/UI Manager/Work area")->GetComponent<Button>());
        ASSERT_TRUE(Panel().ActiveSelf());
    }
};

TEST_F(WorkAreaTest, StartsAtTheWindowsSizeWithTheBarsOnItsEdges) {
    EXPECT_EQ(area().Size(), Base());
    const Aabb placement = editor().chipInteraction->chipArea->Bounds();
    EXPECT_NEAR(placement.Size().x, Base().x, kNear);
    // The bar lies wholly outside the area: its centre is half a bar width beyond the left edge.
    EXPECT_NEAR(editor().inputsEditor->node().Position().x, -(Base().x + area().barWidth) / 2, kNear);
}

TEST_F(WorkAreaTest, ALargerAreaTakesItsBarsSignalsAndWiresToTheNewEdges) {
    // The argument is the signal's height, which the resize must keep: below, y is still 1 while x
    // moves to the edge.
    ChipSignal* in = AddInput(1);
    ChipSignal* out = AddOutput(-1);
    Chip* chip = PlaceChip("NOT", {0, 0});
    ASSERT_TRUE(in && out && chip);
    Connect(*in->outputPins[0], *chip->inputPins[0]);
    Connect(*chip->outputPins[0], *out->inputPins[0]);
    // Makes sure both connections were accepted, or the wire checks below would have nothing to
    // look at.
    ASSERT_EQ(editor().pinAndWireInteraction->allWires.size(), 2u);

    const Vec2 wanted{Base().x * 3, Base().y * 2};
    EXPECT_EQ(area().SetSize(wanted), wanted);
    user.Frame();
    const float edge = wanted.x / 2;
    const Aabb placement = editor().chipInteraction->chipArea->Bounds();
    EXPECT_NEAR(placement.min.x, -edge, kNear);
    EXPECT_NEAR(placement.max.y - placement.min.y, wanted.y, kNear);
    ChipInterfaceEditor& inputs = *editor().inputsEditor;
    EXPECT_NEAR(inputs.node().Position().x, -(edge + area().barWidth / 2), kNear);
    EXPECT_NEAR(inputs.BoundsTop() - inputs.BoundsBottom(), wanted.y, kNear);
    EXPECT_NEAR(in->node().Position().x, -edge, kNear);
    EXPECT_NEAR(in->node().Position().y, 1, kNear);
    EXPECT_NEAR(out->node().Position().x, edge, kNear);
    // The wires follow their pins to the edges.
    const Wire* wire = editor().pinAndWireInteraction->GetWire(chip->inputPins[0]);
    ASSERT_NE(wire, nullptr);
    EXPECT_NEAR(wire->anchorPoints.front().x, in->outputPins[0]->node().Position().x, kNear);

    // A chip dropped where the old area ended stays there now, and a new input goes to the new edge.
    user.Drag({0, 0}, {edge - 2, 5});
    EXPECT_NEAR(chip->node().Position().x, edge - 2, kNear);
    ChipSignal* second = AddInput(6);
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->node().Position().x, -edge, kNear);
}

TEST_F(WorkAreaTest, TheSizeStaysWithinItsLimitsAndNeverLeavesTheContentOutside) {
    // Too small a request is raised to the base size, too large a one cut to kMaxFactor times it,
    // on both axes.
    EXPECT_EQ(area().SetSize({1, 1}), Base());
    EXPECT_EQ(area().SetSize(Base() * 50), Base() * WorkArea::kMaxFactor);
    // Room is made first, so that the chip and the input can be placed far from the centre before
    // the area shrinks around them.
    area().SetSize(Base() * 3);
    Chip* chip = PlaceChip("NOT", {15, -8});
    ChipSignal* in = AddInput(9);
    ASSERT_TRUE(chip && in);
    // Asks for the base size again, but the chip and the input stop the shrinking early: the
    // result is below three base widths and still holds both.
    const Vec2 kept = area().SetSize(Base());
    const Aabb body = chip->bounds->Bounds();
    // The margin of a pin radius leaves room for pins on the edge of the chip's body.
    EXPECT_GE(kept.x / 2, body.max.x + Pin::radius);
    EXPECT_GE(kept.y / 2, 9 - area().Centre().y);
    EXPECT_LT(kept.x, Base().x * 3);
    user.Click({15, -8});
    EXPECT_TRUE(editor().chipInteraction->SelectedChipsWithinPlacementArea());
    EXPECT_NEAR(in->node().Position().x, -kept.x / 2, kNear);
}

TEST_F(WorkAreaTest, ThePanelsSlidersSetTheWidthAndHeightInWindowSizes) {
    OpenPanel();
    WorkAreaControl& control = Control();
    ASSERT_TRUE(control.widthSlider && control.heightSlider);
    // The sliders count in multiples of the base size, so 1 is the smallest area allowed.
    EXPECT_EQ(control.widthSlider->minValue, 1);
    EXPECT_EQ(control.widthSlider->maxValue, 20);
    control.widthSlider->SetValue(4);
    control.heightSlider->SetValue(2.5f);
    user.Frame();
    EXPECT_NEAR(area().Size().x, Base().x * 4, kNear);
    EXPECT_NEAR(area().Size().y, Base().y * 2.5f, kNear);
    EXPECT_EQ(control.widthValue->text, "4\u00d7");
    EXPECT_EQ(control.heightValue->text, "2.5\u00d7");

    // Taken below what the area holds, the slider comes back to the least that holds it.
    Chip* chip = PlaceChip("NOT", {20, 0});
    ASSERT_NE(chip, nullptr);
    control.widthSlider->SetValue(1);
    user.Frame();
    EXPECT_GT(control.widthSlider->value(), 3);
    // The slider must show the size really taken, not the 1 that was asked for.
    EXPECT_NEAR(control.widthSlider->value() * Base().x, area().Size().x, kNear);
}

}  // namespace
}  // namespace chipsmith
