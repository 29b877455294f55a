/*
 * Runs the cycle marking over small hand-wired circuits and reads the result from two places: the
 * chips that MarkCycles returns and the cyclic flags on the input pins. The order of the chips in
 * the workspace list matters, because it decides at which chip a loop is cut. One case also steps
 * a marked loop to see how it behaves, and one gives the detector no workspace at all.
 */
#include "SimulationFixture.h"

#include <memory>

#include "editor/chips/CycleDetector.h"
#include "simulation/ChipDefinition.h"

namespace chipsmith {
namespace {

using namespace circuit;

class Cycles : public SimulationTest {
protected:
    NotGate* Not() { return ws.Add(MakeNot(holder(), {false})); }
    // Flattens the flags in list order, then in pin order within a chip, so an expected vector has
    // one entry per input pin, not per chip.
    static std::vector<bool> Marks(const std::vector<Chip*>& chips) {
        std::vector<bool> marks;
        for (Chip* chip : chips)
            for (Pin* pin : chip->inputPins) marks.push_back(pin->cyclic);
        return marks;
    }
};

TEST_F(Cycles, ANotGateFeedingItselfIsMarkedAndOscillatesStepByStep) {
    NotGate* gate = Not();
    Wire(gate, 0, gate, 0);
    EXPECT_EQ(ws.MarkCycles(), std::vector<Chip*>{gate});
    EXPECT_TRUE(gate->inputPins[0]->cyclic);
    std::vector<int> outputs;
    for (int step = 0; step < 4; ++step) {
        ws.Step();
        outputs.push_back(gate->outputPins[0]->currentState);
    }
    // The gate reads its own last output: from 0 it gives 1, the next step turns that 1 into 0,
    // and so on, one inversion per step.
    EXPECT_EQ(outputs, (std::vector<int>{1, 0, 1, 0}));
}

TEST_F(Cycles, ALoopIsCutOnceAtTheChipThatComesFirstInTheList) {
    for (bool firstIsA : {true, false}) {
        SCOPED_TRACE(firstIsA ? "a first" : "b first");
        // The second pass must see its own pair alone; otherwise allChips[0] would still be a chip
        // of the first pass.
        ws.chips->allChips.clear();
        NotGate* a = MakeNot(holder(), {false});
        NotGate* b = MakeNot(holder(), {false});
        ws.Add(firstIsA ? a : b);
        ws.Add(firstIsA ? b : a);
        Wire(a, 0, b, 0);
        Wire(b, 0, a, 0);
        Chip* first = ws.chips->allChips[0];
        EXPECT_EQ(ws.MarkCycles(), std::vector<Chip*>{first});
        EXPECT_EQ(Marks(ws.chips->allChips), (std::vector<bool>{true, false}));
    }
}

TEST_F(Cycles, OnlyPinsLeadingBackIntoTheStartChipAreMarked) {
    // a -> b -> c -> a, and c -> d (outside the loop); b also feeds d
    auto* a = ws.Add(MakeChip<Chip>(holder(), "a", 2, 1, {false}));
    auto* b = ws.Add(MakeChip<Chip>(holder(), "b", 1, 1, {false}));
    auto* c = ws.Add(MakeChip<Chip>(holder(), "c", 1, 1, {false}));
    auto* d = ws.Add(MakeChip<Chip>(holder(), "d", 2, 1, {false}));
    Wire(a, 0, b, 0);
    Wire(b, 0, c, 0);
    Wire(c, 0, a, 1);
    Wire(c, 0, d, 0);
    Wire(b, 0, d, 1);
    EXPECT_EQ(ws.MarkCycles(), std::vector<Chip*>{a});
    // The six entries are 2 + 1 + 1 + 2 input pins. The true one is a's pin 1, which c drives and
    // which closes the loop; d's two pins stay clear because its output drives nothing.
    EXPECT_EQ(Marks(ws.chips->allChips), (std::vector<bool>{false, true, false, false, false, false}));
}

TEST_F(Cycles, RemovingTheWireThatClosedALoopClearsTheMarkAtTheNextRun) {
    NotGate* a = Not();
    NotGate* b = Not();
    Wire(a, 0, b, 0);
    Wire(b, 0, a, 0);
    ws.MarkCycles();
    ASSERT_TRUE(a->inputPins[0]->cyclic);
    Pin::RemoveConnection(b->outputPins[0], a->inputPins[0]);
    EXPECT_TRUE(ws.MarkCycles().empty());
    EXPECT_EQ(Marks(ws.chips->allChips), (std::vector<bool>{false, false}));
}

TEST_F(Cycles, InterfaceSignalsEndPathsAndInnerMarksAreKept) {
    DefinitionBuilder latch("LATCH");
    const uint32_t in0 = latch.AddPrimitive(ChipKind::InputSignal);
    const uint32_t gate = latch.AddPrimitive(ChipKind::Not);
    const uint32_t out0 = latch.AddPrimitive(ChipKind::OutputSignal);
    latch.Connect(gate, 0, gate, 0);
    latch.SetCyclic(gate, 0, true);  // as restored from its file
    latch.Connect(gate, 0, out0, 0);
    (void)in0;
    const std::unique_ptr<ChipDefinition> definition = latch.Build();

    InputSignal* in = ws.AddInput("in");
    OutputSignal* out = ws.AddOutput("out");
    auto* packaged = ws.Add(MakeChip<CustomChip>(holder(), "LATCH", 1, 1, {false}));
    packaged->definition = definition.get();
    Wire(in->outputPins[0], packaged->inputPins[0]);
    Wire(packaged->outputPins[0], out->inputPins[0]);
    // The workspace holds just in -> LATCH -> out, which has no loop. The gate's loop lies inside
    // the definition, and the run must not wipe its mark.
    EXPECT_TRUE(ws.MarkCycles().empty());
    EXPECT_FALSE(packaged->inputPins[0]->cyclic);
    EXPECT_TRUE(definition->pin(definition->component(gate).InputPin(0)).cyclic);
}

TEST_F(Cycles, WithoutAWorkspaceNothingIsMarkedAndTheFailureIsLogged) {
    EXPECT_TRUE(CycleDetector::MarkAllCycles(nullptr).empty());
    // The fixture's log subscription sorts messages by level, so this counts the errors alone.
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace chipsmith
