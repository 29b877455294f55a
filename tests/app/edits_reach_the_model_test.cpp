#include <gtest/gtest.h>

#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/chips/Simulation.h"
#include "editor/chips/Wire.h"
#include "editor/edits/WorkspaceEdits.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/WorkspaceCircuit.h"
#include "platform/scene/Engine.h"
#include "simulation/Circuit.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {
namespace {

class EditsReachTheModel : public WorkspaceFixture {
protected:
    // The workspace's circuit after the frame that follows what was done.
    const ChipDefinition& Model() {
        user.Frame();
        return engine().scene.FindObjectOfType<Simulation>()->workspaceCircuit().circuit().root();
    }
    size_t Components() { return Model().components().size(); }
    size_t Connections() {
        const ChipDefinition& root = Model();
        size_t n = 0;
        for (const auto& component : root.components())
            for (uint32_t k = 0; k < component.outputCount; ++k) n += root.children(component.OutputPin(k)).size();
        return n;
    }
};

// Every kind of edit that changes what the circuit is made of reaches the model; wiring made
// around the edits does not, until the workspace is told it was filled anew (as a reopening does).
TEST_F(EditsReachTheModel, EachKindOfEditChangesTheCircuitAndWiringAroundThemDoesNot) {
    ASSERT_EQ(Components(), 0u);
    ChipSignal* in = AddInput(1);
    ChipSignal* out = AddOutput(0);
    user.Click(kEmptyPoint);
    Chip* gate = PlaceChip("NOT", {0, 0});
    ASSERT_TRUE(in && out && gate);
    EXPECT_EQ(Components(), 3u);
    Connect(*in->outputPins[0], *gate->inputPins[0]);
    EXPECT_EQ(Connections(), 1u);
    Connect(*gate->outputPins[0], *out->inputPins[0]);
    EXPECT_EQ(Connections(), 2u);

    WorkspaceEdits& edits = *editor().edits;
    PinAndWireInteraction& wires = *editor().pinAndWireInteraction;
    edits.DeleteWire(*wires.allWires.back());
    EXPECT_EQ(Connections(), 1u);
    ASSERT_TRUE(edits.Undo());
    EXPECT_EQ(Connections(), 2u);

    Chip* chosen[] = {gate};
    edits.DeleteChips(chosen);
    EXPECT_EQ(Components(), 2u);
    EXPECT_EQ(Connections(), 0u);
    ASSERT_TRUE(edits.Undo());
    EXPECT_EQ(Components(), 3u);
    EXPECT_EQ(Connections(), 2u);

    ChipSignal* signals[] = {out};
    edits.DeleteSignals(*editor().outputsEditor, signals);
    EXPECT_EQ(Components(), 2u);
    EXPECT_EQ(Connections(), 1u);
    ASSERT_TRUE(edits.Undo());
    EXPECT_EQ(Components(), 3u);

    // A connection taken away behind the edits' back: the model keeps to what the edits made.
    Pin::RemoveConnection(in->outputPins[0], gate->inputPins[0]);
    EXPECT_EQ(Connections(), 2u);
    edits.Reset();
    EXPECT_EQ(Connections(), 1u);
}

}  // namespace
}  // namespace chipsmith
