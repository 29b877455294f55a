#include <gtest/gtest.h>

#include <vector>

#include "ModelFixture.h"

// The receive/process protocol, watched through probes: a probe's outputs show the values it
// processed with, and its output signals tell whether and in which order it processed. Input
// signals drive at the start of a step, in bar order; a clock chip fired by hand drives later
// in the same step.
namespace chipsmith::model {
namespace {

using Values = std::vector<int>;

TEST(ModelChipProtocol, AnUnconnectedInputReadsLowAtInitAndTheChipWaitsForTheConnectedOne) {
    Bench bench;
    const uint32_t source = bench.Add(ChipKind::Clock);
    const Bench::Probed chip = bench.AddProbe(2, {Net{}, OutputOf(source)});
    bench.Start().Step();
    EXPECT_EQ(bench.Count(chip.chip), 1);
    EXPECT_EQ(bench.InputPin(chip.chip, 0), 0);
    EXPECT_FALSE(bench.Fed(chip.outputs[0]));

    bench.Clock(1);
    EXPECT_TRUE(bench.Fed(chip.outputs[0]));
    EXPECT_EQ(bench.Shown(chip.outputs), (Values{0, 1}));
}

TEST(ModelChipProtocol, ANotGateWithNothingConnectedOutputsOneInEveryStep) {
    Bench bench;
    const uint32_t gate = bench.Add(ChipKind::Not);
    const Bench::Probed reader = bench.AddProbe(1, {OutputOf(gate)});
    bench.Start();
    for (int step = 1; step <= 3; ++step) {
        bench.circuit().Step();
        EXPECT_EQ(bench.OutputPin(gate), 1);
        EXPECT_TRUE(bench.Fed(reader.outputs[0])) << "step " << step;
        EXPECT_EQ(bench.Shown(reader.outputs[0]), 1);
    }
}

// Had it processed at the first receipt, its second input would still read 0.
TEST(ModelChipProtocol, OneOutputDrivingBothInputsCountsTwiceAndProcessesAfterTheSecond) {
    Bench bench;
    const uint32_t source = bench.Input();
    const Bench::Probed chip = bench.AddProbe(2, {OutputOf(source), OutputOf(source)});
    bench.Start();
    bench.Set(source, 1);
    bench.circuit().Step();
    EXPECT_EQ(bench.Count(chip.chip), 2);
    EXPECT_EQ(bench.Shown(chip.outputs), (Values{1, 1}));
}

TEST(ModelChipProtocol, AReceiptAfterProcessingChangesThePinButNotTheOutputsUntilTheNextStep) {
    Bench bench;
    const uint32_t x = bench.Input();
    const uint32_t y = bench.Add(ChipKind::Clock);
    const Bench::Probed chip = bench.AddProbe(2, {OutputOf(x), OutputOf(y)});
    bench.Start();
    bench.Set(x, 1);

    bench.circuit().Step();
    bench.Clock(1);
    bench.Clock(5);  // a third receipt
    EXPECT_EQ(bench.InputPin(chip.chip, 1), 5);
    EXPECT_EQ(bench.Count(chip.chip), 3);
    EXPECT_EQ(bench.Shown(chip.outputs), (Values{1, 1}));

    bench.circuit().Step();
    bench.Clock(5);
    EXPECT_EQ(bench.Shown(chip.outputs), (Values{1, 5}));
}

// A RAND that draws drives its output twice: both receipts land on the probe's first input,
// which completes it before the second input's new value arrives.
TEST(ModelChipProtocol, TwoReceiptsOnOnePinProcessEarlyWithTheOldValueOfTheOther) {
    Bench bench;
    bench.bits = ScriptedBits({1});
    const uint32_t x = bench.Input();
    const uint32_t y = bench.Input();
    const uint32_t rand = bench.Add(ChipKind::Rand, {OutputOf(x)});
    const Bench::Probed chip = bench.AddProbe(2, {OutputOf(rand), OutputOf(y)});
    bench.Start();
    bench.Set(y, 4);
    bench.circuit().Step();  // no draw: one receipt each
    ASSERT_EQ(bench.Shown(chip.outputs), (Values{0, 4}));

    bench.Set(x, 1);
    bench.Set(y, 9);  // too late for this step
    bench.circuit().Step();
    EXPECT_EQ(bench.Shown(chip.outputs), (Values{1, 4}));
    EXPECT_EQ(bench.InputPin(chip.chip, 1), 9);
    EXPECT_EQ(bench.Count(chip.chip), 3);
}

class ModelCyclicPin : public ::testing::Test {
protected:
    // `source` feeds input 0 and `other` the cyclic input 1; the one added first drives first.
    void Build(bool otherFirst) {
        if (otherFirst) other = bench.Input();
        source = bench.Input();
        if (!otherFirst) other = bench.Input();
        chip = bench.AddProbe(2, {OutputOf(source), OutputOf(other)});
        bench.builder.SetCyclic(chip.chip, 1, true);
        bench.Start();
    }

    Bench bench;
    uint32_t source = 0;
    uint32_t other = 0;
    Bench::Probed chip;
};

TEST_F(ModelCyclicPin, KeepsItsValueWithoutNotifyingAndCountsAtInit) {
    Build(false);
    bench.Set(other, 3);
    bench.circuit().Step();
    EXPECT_EQ(bench.InputPin(chip.chip, 1), 3);  // stored, not counted
    EXPECT_EQ(bench.Count(chip.chip), 2);
    EXPECT_EQ(bench.Shown(chip.outputs), (Values{0, 0}));

    bench.Set(source, 1);
    bench.Set(other, 5);
    bench.circuit().Step();  // the init counts the cyclic pin with 3
    EXPECT_EQ(bench.Shown(chip.outputs), (Values{1, 3}));
    EXPECT_EQ(bench.InputPin(chip.chip, 1), 5);
    EXPECT_EQ(bench.Count(chip.chip), 2);
}

TEST_F(ModelCyclicPin, AValueReachingItBeforeItsChipProcessesIsUsedInThatStep) {
    Build(true);
    bench.Set(other, 8);
    bench.Set(source, 1);
    bench.circuit().Step();
    EXPECT_EQ(bench.Shown(chip.outputs), (Values{1, 8}));
}

// It processes before the input signal drives its cyclic pin, and only once: a second init in
// the step would count again.
TEST(ModelChipProtocol, AChipWhoseInputsAreAllCyclicOrUnconnectedProcessesAtInit) {
    Bench bench;
    const uint32_t feedback = bench.Input();
    const Bench::Probed chip = bench.AddProbe(2, {OutputOf(feedback), Net{}});
    bench.builder.SetCyclic(chip.chip, 0, true);
    bench.Start();
    bench.Set(feedback, 1);
    bench.circuit().Step();
    EXPECT_EQ(bench.Shown(chip.outputs), (Values{0, 0}));
    bench.circuit().Step();
    EXPECT_EQ(bench.Shown(chip.outputs), (Values{1, 0}));
    EXPECT_EQ(bench.Count(chip.chip), 2);
}

// Each chip's own output signal is its first child, so the order in which the signals are
// reached is the order in which the chips processed.
TEST(ModelChipProtocol, PropagationIsDepthFirstInChildOrder) {
    Bench bench;
    const ChipDefinition& fan = Package(bench.library, "FAN", 1, 2, [](Inner& inner) {
        inner.Drive(0, inner.inputs[0]);
        inner.Drive(1, inner.inputs[0]);
    });
    const uint32_t source = bench.Input();
    const uint32_t a = bench.Add(ChipKind::Not);
    const uint32_t b = bench.Add(ChipKind::Not);
    const uint32_t c = bench.Add(fan);
    const uint32_t d = bench.Add(ChipKind::Not);
    const uint32_t e = bench.Add(ChipKind::Not);
    std::vector<uint32_t> logged;
    for (uint32_t chip : {a, b, d, e}) logged.push_back(bench.Output(OutputOf(chip)));
    const uint32_t logC = bench.Output(OutputOf(c, 0));
    bench.Connect(OutputOf(source), a, 0);
    bench.Connect(OutputOf(source), b, 0);
    bench.Connect(OutputOf(a), c, 0);
    bench.Connect(OutputOf(c, 0), d, 0);
    bench.Connect(OutputOf(c, 1), e, 0);
    bench.Start();
    bench.Set(source, 1);
    bench.circuit().Step();
    const uint32_t logA = logged[0], logB = logged[1], logD = logged[2], logE = logged[3];
    EXPECT_EQ(bench.FedInOrder({logA, logB, logC, logD, logE}), (std::vector<uint32_t>{logA, logC, logD, logE, logB}));
}

TEST(ModelChipProtocol, InDebugModeChipsCountButDoNotProcess) {
    Bench bench;
    const uint32_t source = bench.Input();
    const uint32_t chip = bench.Add(ChipKind::Not, {OutputOf(source)});
    const uint32_t out = bench.Output(OutputOf(chip));
    bench.Start().debugMode = true;
    bench.Set(source, 1);
    bench.circuit().Step();
    EXPECT_EQ(bench.Count(chip), 1);
    EXPECT_FALSE(bench.Fed(out));
    EXPECT_EQ(bench.OutputPin(chip), 0);
}

// Definitions are shared; every circuit made of one starts with fresh counters and feeds its
// unconnected inputs in its own first step.
TEST(ModelChipProtocol, ANewCircuitOfASharedDefinitionStartsWithFreshCounts) {
    Bench bench;
    const Bench::Probed chip = bench.AddProbe(1);
    Circuit& first = bench.Start();
    for (int i = 0; i < 3; ++i) first.Step();
    ASSERT_EQ(first.RootChip(chip.chip).lastFrame, 3);

    Sentence error;
    const std::unique_ptr<Circuit> second = Circuit::Create(bench.definition(), bench.bits, error);
    ASSERT_TRUE(second) << error.Plain();
    EXPECT_EQ(second->stepNumber(), 0);
    const ChipState& state = second->RootChip(chip.chip);
    EXPECT_EQ(state.received, 0);
    EXPECT_EQ(state.lastFrame, 0);
    EXPECT_EQ(state.lastInit, 0);
    second->Step();
    EXPECT_EQ(second->RootChip(chip.chip).received, 1);
    EXPECT_EQ(second->RootChip(chip.outputs[0]).lastFrame, 1);
    EXPECT_EQ(second->OutputValue(0), 0);
}

}  // namespace
}  // namespace chipsmith::model
