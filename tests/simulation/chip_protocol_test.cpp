/*
 * Pins down when a chip processes within a step, using probe chips that record the inputs of each
 * ProcessOutput call. A step begins when the frame number advances; a chip's first contact with
 * it, by a signal or a direct init, resets its count and counts the inputs that will not be waited
 * for. Each later receipt adds one, and the chip processes when the count reaches its number of
 * inputs. The tests drive this by hand with NextStep and ReceiveSignal, so the order of those
 * calls is the order of events under test.
 */
#include "SimulationFixture.h"

namespace chipsmith {
namespace {

using circuit::MakeChip;
using circuit::ProbeChip;
using circuit::Wire;
using Calls = std::vector<std::vector<int>>;

class ChipProtocol : public SimulationTest {};

TEST_F(ChipProtocol, AnUnconnectedInputReadsLowAtInitAndTheChipWaitsForTheConnectedOne) {
    ProbeChip* source = Probe("source", 0);
    ProbeChip* chip = Probe("chip", 2);
    Wire(source, 0, chip, 1);
    // A stale value, to show that init overwrites an unconnected pin with 0 instead of just
    // counting it.
    chip->inputPins[0]->currentState = 7;

    NextStep();
    chip->InitSimulationFrame();
    EXPECT_EQ(chip->numInputSignalsReceived, 1);
    EXPECT_EQ(chip->inputPins[0]->currentState, 0);
    EXPECT_TRUE(chip->calls.empty());

    source->outputPins[0]->ReceiveSignal(1);
    EXPECT_EQ(chip->calls, (Calls{{0, 1}}));
}

TEST_F(ChipProtocol, ANotGateWithNothingConnectedOutputsOneInEveryStep) {
    NotGate* gate = ws.Add(circuit::MakeNot(holder()));
    ProbeChip* reader = Probe("reader", 1);
    Wire(gate, 0, reader, 0);
    // The unconnected input reads 0, so the output is 1 - 0 = 1, and init alone completes the gate
    // in every step without a signal from outside.
    for (int step = 1; step <= 3; ++step) {
        ws.Step();
        EXPECT_EQ(gate->outputPins[0]->currentState, 1);
        EXPECT_EQ(reader->calls.size(), static_cast<size_t>(step));
    }
}

TEST_F(ChipProtocol, OneOutputDrivingBothInputsCountsTwiceAndProcessesAfterTheSecond) {
    ProbeChip* source = Probe("source", 0);
    ProbeChip* chip = Probe("chip", 2);
    Wire(source, 0, chip, 0);
    Wire(source, 0, chip, 1);
    NextStep();
    // One send gives two receipts. After the first the count is 1 of 2, so the chip does not run
    // with only half of its inputs updated.
    source->outputPins[0]->ReceiveSignal(1);
    EXPECT_EQ(chip->numInputSignalsReceived, 2);
    EXPECT_EQ(chip->calls, (Calls{{1, 1}}));
}

TEST_F(ChipProtocol, AReceiptAfterProcessingChangesThePinButNotTheOutputsUntilTheNextStep) {
    ProbeChip* x = Probe("x", 0);
    ProbeChip* y = Probe("y", 0);
    ProbeChip* chip = Probe("chip", 2);
    ProbeChip* reader = Probe("reader", 1);
    Wire(x, 0, chip, 0);
    Wire(y, 0, chip, 1);
    Wire(chip, 0, reader, 0);

    NextStep();
    x->outputPins[0]->ReceiveSignal(1);
    y->outputPins[0]->ReceiveSignal(1);
    // The count has already passed 2, so this value only rests on the pin.
    y->outputPins[0]->ReceiveSignal(5);  // a third receipt
    EXPECT_EQ(chip->inputPins[1]->currentState, 5);
    EXPECT_EQ(chip->calls, (Calls{{1, 1}}));
    // The probe's output is the sum of its inputs here: 1 + 1 = 2, not 1 + 5. The next step gives
    // the 6.
    EXPECT_EQ(chip->outputPins[0]->currentState, 2);

    NextStep();
    x->outputPins[0]->ReceiveSignal(1);
    y->outputPins[0]->ReceiveSignal(5);
    EXPECT_EQ(chip->calls.back(), (std::vector<int>{1, 5}));
    EXPECT_EQ(reader->calls.back(), std::vector<int>{6});
}

TEST_F(ChipProtocol, TwoReceiptsOnOnePinProcessEarlyWithTheOldValueOfTheOther) {
    ProbeChip* x = Probe("x", 0);
    ProbeChip* y = Probe("y", 0);
    ProbeChip* chip = Probe("chip", 2);
    Wire(x, 0, chip, 0);
    Wire(y, 0, chip, 1);
    chip->inputPins[1]->currentState = 4;  // from an earlier step

    NextStep();
    // The count is of receipts, not of distinct pins. Two on input 0 make 2 of 2, so the chip runs
    // with the new 0 and the old 4.
    x->outputPins[0]->ReceiveSignal(1);
    x->outputPins[0]->ReceiveSignal(0);
    EXPECT_EQ(chip->calls, (Calls{{0, 4}}));
    y->outputPins[0]->ReceiveSignal(9);  // too late for this step
    EXPECT_EQ(chip->calls.size(), 1u);
}

TEST_F(ChipProtocol, ACyclicPinKeepsItsValueWithoutNotifyingAndCountsAtInit) {
    ProbeChip* source = Probe("source", 0);
    ProbeChip* chip = Probe("chip", 2);
    ProbeChip* other = Probe("other", 0);
    Wire(source, 0, chip, 0);
    Wire(other, 0, chip, 1);
    // Set by hand in place of the cycle search, as there is no real loop here.
    chip->inputPins[1]->cyclic = true;

    NextStep();
    other->outputPins[0]->ReceiveSignal(3);  // stored, not counted
    EXPECT_EQ(chip->inputPins[1]->currentState, 3);
    // The chip has not even begun this step: a cyclic pin stores its value without telling the
    // chip.
    EXPECT_EQ(chip->lastSimulatedFrame, 0);

    NextStep();
    source->outputPins[0]->ReceiveSignal(1);  // the init counts the cyclic pin with 3
    EXPECT_EQ(chip->calls, (Calls{{1, 3}}));
}

TEST_F(ChipProtocol, AValueReachingACyclicPinBeforeItsChipProcessesIsUsedInThatStep) {
    ProbeChip* first = Probe("first", 0);
    ProbeChip* chip = Probe("chip", 2);
    ProbeChip* feedback = Probe("feedback", 0);
    Wire(first, 0, chip, 0);
    Wire(feedback, 0, chip, 1);
    chip->inputPins[1]->cyclic = true;

    NextStep();
    // The pin is counted now but read only when the chip processes, so the 8 that arrives in
    // between replaces the value held at init.
    chip->InitSimulationFrame();  // counts the cyclic pin first
    feedback->outputPins[0]->ReceiveSignal(8);
    first->outputPins[0]->ReceiveSignal(1);
    EXPECT_EQ(chip->calls, (Calls{{1, 8}}));
}

TEST_F(ChipProtocol, AChipWhoseInputsAreAllCyclicOrUnconnectedProcessesAtInit) {
    ProbeChip* chip = Probe("chip", 2);
    // This pin is unconnected as well, yet it keeps its 1: the cyclic mark is decided before the
    // rule that sets unconnected inputs to 0.
    chip->inputPins[0]->cyclic = true;
    chip->inputPins[0]->currentState = 1;
    NextStep();
    chip->InitSimulationFrame();
    EXPECT_EQ(chip->calls, (Calls{{1, 0}}));
    chip->InitSimulationFrame();  // once per step
    EXPECT_EQ(chip->calls.size(), 1u);
}

TEST_F(ChipProtocol, PropagationIsDepthFirstInChildOrder) {
    std::vector<std::string> log;
    ProbeChip* source = Probe("source", 0);
    ProbeChip* a = Probe("a", 1);
    ProbeChip* c = Probe("c", 1, 2);
    ProbeChip* d = Probe("d", 1);
    ProbeChip* e = Probe("e", 1);
    ProbeChip* b = Probe("b", 1);
    for (ProbeChip* p : {a, b, c, d, e}) p->log = &log;
    // The order of these two wires is what puts a's whole subtree ahead of b, although b hangs
    // directly on the source. Within c, output 0 is sent before output 1, so d comes before e.
    Wire(source, 0, a, 0);
    Wire(source, 0, b, 0);
    Wire(a, 0, c, 0);
    Wire(c, 0, d, 0);
    Wire(c, 1, e, 0);

    NextStep();
    source->outputPins[0]->ReceiveSignal(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d", "e", "b"}));
}

TEST_F(ChipProtocol, InDebugModeChipsCountButDoNotProcess) {
    ProbeChip* source = Probe("source", 0);
    ProbeChip* chip = Probe("chip", 1);
    Wire(source, 0, chip, 0);
    // The flag is static and would reach into later tests if the fixture did not clear it.
    ws.simulation->SetDebugMode(true);
    NextStep();
    source->outputPins[0]->ReceiveSignal(1);
    EXPECT_EQ(chip->numInputSignalsReceived, 1);
    EXPECT_TRUE(chip->calls.empty());
}

TEST_F(ChipProtocol, ACopyStartsWithAFreshCountAndNoDebugInput) {
    ProbeChip* chip = Probe("chip", 1);
    // The original gets a count, an init frame and a stored debug input first, so there is
    // something a copy could wrongly inherit.
    NextStep();
    chip->InitSimulationFrame();
    chip->StoreDebugInput();
    ProbeChip* copy = Instantiate(*chip, holder());
    EXPECT_EQ(copy->numInputSignalsReceived, 0);
    EXPECT_EQ(copy->lastSimulatedFrame, 0);
    EXPECT_EQ(copy->lastSimulationInitFrame, 0);
    EXPECT_TRUE(copy->debugInput.empty());
    // Leaves just the calls made by the copy's own init. Had the copy taken over the original's
    // init frame, that init would be skipped as a repeat in the same step.
    copy->calls.clear();
    copy->InitSimulationFrame();  // a pasted chip is fed in the step it appears
    EXPECT_EQ(copy->calls, (Calls{{0}}));
}

TEST_F(ChipProtocol, AKindWithTooFewPinsLogsInsteadOfReadingPastThem) {
    // An AND with one input and no output. The lone input is unconnected, so init goes straight on
    // to processing, where the missing pins would be read.
    AndGate* gate = circuit::MakeChip<AndGate>(holder(), "AND", 1, 0);
    NextStep();
    gate->InitSimulationFrame();
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace chipsmith
