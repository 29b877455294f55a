#pragma once

#include <gtest/gtest.h>

#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {

// The workspace where the user builds NAND from an AND into a NOT, and a latch from two NANDs.
class NandWorkspace : public WorkspaceFixture {
protected:
    // Active-low set and reset in; Q and not-Q out.
    struct Latch {
        ChipSignal* set = nullptr;
        ChipSignal* reset = nullptr;
        ChipSignal* q = nullptr;
        ChipSignal* notQ = nullptr;
    };

    // NAND in the editor: inputs A (top) and B, an AND into a NOT, one output.
    void BuildNand() {
        ChipSignal* a = AddInput(1.0f);
        ChipSignal* b = AddInput(-1.0f);
        ChipSignal* out = AddOutput(0.0f);
        ASSERT_TRUE(a && b && out);
        Chip* andGate = PlaceChip("AND", {-2, 0});
        Chip* notGate = PlaceChip("NOT", {1, 0});
        ASSERT_TRUE(andGate && notGate);
        Connect(*a->outputPins[0], *andGate->inputPins[0]);
        Connect(*b->outputPins[0], *andGate->inputPins[1]);
        Connect(*andGate->outputPins[0], *notGate->inputPins[0]);
        Connect(*notGate->outputPins[0], *out->inputPins[0]);
        ASSERT_EQ(editor().pinAndWireInteraction->allWires.size(), 4u);
    }

    // NAND built and finished under its name, on the chip bar for the next chip.
    void MakeNand() {
        BuildNand();
        CreateChip("NAND");
        user.Frames(2);
    }

    // Two NANDs in the editor, each output fed back into the other's input.
    void BuildLatch(Latch& latch) {
        latch.set = AddInput(1.5f);
        latch.reset = AddInput(-1.5f);
        latch.q = AddOutput(1.5f);
        latch.notQ = AddOutput(-1.5f);
        Chip* top = PlaceChip("NAND", {0, 1.5f});
        Chip* bottom = PlaceChip("NAND", {0, -1.5f});
        ASSERT_TRUE(latch.set && latch.reset && latch.q && latch.notQ && top && bottom);
        Connect(*latch.set->outputPins[0], *top->inputPins[0]);
        Connect(*latch.reset->outputPins[0], *bottom->inputPins[1]);
        Connect(*top->outputPins[0], *bottom->inputPins[0]);
        Connect(*bottom->outputPins[0], *top->inputPins[1]);
        Connect(*top->outputPins[0], *latch.q->inputPins[0]);
        Connect(*bottom->outputPins[0], *latch.notQ->inputPins[0]);
    }
};

}  // namespace chipsmith
