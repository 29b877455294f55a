/*
 * Checks how the bars and the wire tool share the pointer and the signals: wires are drawn by
 * dragging between pins, and the tests then look at the pins' parents, the tool's list of wires
 * and the holder of the focus.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BarsFixture.h"
#include "editor/chips/Pin.h"
#include "editor/chips/Wire.h"

namespace chipsmith {
namespace {

class BarsAndWires : public EditorBarsFixture {
protected:
    void DrawWire(Vec2 from, Vec2 to) { user.Drag(from, to, 4); }
};

TEST_F(BarsAndWires, DeletingASignalRemovesItsWires) {
    ChipSignal* in = CreateGroup(*inputsBar, 1, 2).front();
    ChipSignal* out = CreateGroup(*outputsBar, 1, 2).front();
    DrawWire(PinPos(in->outputPins[0]), PinPos(gate->inputPins[0]));
    DrawWire(PinPos(gate->outputPins[0]), PinPos(out->inputPins[0]));
    ASSERT_EQ(wires->allWires.size(), 2u);
    ASSERT_EQ(gate->inputPins[0]->parentPin, in->outputPins[0]);

    user.MoveTo(InBar(*inputsBar, Y(in)));  // off the pin, which the wire tool lets go of
    user.Frame();
    user.Click(InBar(*inputsBar, Y(in)));
    ClickControl(*inputsBar->deleteButton);
    EXPECT_TRUE(inputsBar->signals.empty());
    // The wire from the gate to the output signal is the one left, so deleting a signal must not
    // touch wires that merely share a chip with it.
    ASSERT_EQ(wires->allWires.size(), 1u);
    EXPECT_EQ(gate->inputPins[0]->parentPin, nullptr);
    EXPECT_EQ(out->inputPins[0]->parentPin, gate->outputPins[0]);
}

TEST_F(BarsAndWires, APressInTheBarIsTheBarsAndAPressOnASignalsPinStartsAWire) {
    // This signal is the one still counted at the end; a second would mean that the refused press
    // had created another.
    ChipSignal* in = CreateGroup(*inputsBar, 1, 0).front();
    user.Press(PinPos(in->outputPins[0]));
    EXPECT_EQ(wires->currentState, PinAndWireInteraction::State::PlacingWire);
    EXPECT_TRUE(wires->HasFocus());
    user.Release();

    // While a wire is being drawn the bar cannot take the focus; the press there is refused.
    user.Click(InBar(*inputsBar, -2));
    EXPECT_EQ(inputsBar->signals.size(), 1u);
    EXPECT_FALSE(inputsBar->HasFocus());
}

}  // namespace
}  // namespace chipsmith
