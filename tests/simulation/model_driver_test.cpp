#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelFixture.h"

// The driver's frame: steps on the minimum step time, the clock's timer and its per-frame
// raise, debug mode. A clock chip shows each raise: a reader behind it counts one receipt per
// raise and, processing on the first receipt of a step, keeps the first value raised in it.
namespace chipsmith::model {
namespace {

TEST(ModelDriver, ANewCircuitStartsAtStepZeroWithTheClockCountingDown) {
    Bench bench;
    Circuit& circuit = bench.Start();
    EXPECT_EQ(circuit.stepNumber(), 0);
    EXPECT_FLOAT_EQ(circuit.cycleTimeLeft, 0.5f);
    EXPECT_EQ(circuit.clockState, 0);
    EXPECT_FALSE(circuit.debugMode);
}

// The frame time is a double: after a week of running, frames of 1/60 s still step every fifth.
TEST(ModelDriver, AtSixtyFramesASecondAStepRunsEveryFifthFrame) {
    for (double start : {0.0, 7 * 86'400.0}) {
        SCOPED_TRACE(start);
        Bench bench;
        Circuit& circuit = bench.Start();
        circuit.lastStepTime = start;
        std::vector<int> stepFrames;
        for (int frame = 1; frame <= 20; ++frame) {
            const int before = circuit.stepNumber();
            circuit.Frame({start + frame / 60.0, 1 / 60.f, {}});
            if (circuit.stepNumber() != before) stepFrames.push_back(frame);
        }
        EXPECT_EQ(stepFrames, (std::vector<int>{5, 10, 15, 20}));
    }
}

// A step in every frame: 0.03, 0.01, then -0.01 left, so the clock toggles in the third frame
// and is raised there twice, the old state first.
TEST(ModelDriver, TheClockIsRaisedEveryFrameAndTwiceWhenItToggles) {
    Bench bench;
    const uint32_t reader = bench.Add(ChipKind::Not, {OutputOf(bench.Add(ChipKind::Clock))});
    Circuit& circuit = bench.Start();
    circuit.minStepTime = 0;
    circuit.clockCycleDuration = circuit.cycleTimeLeft = 0.05f;
    struct Frame {
        int raises, first, last;
    };
    for (const Frame& expected : {Frame{1, 0, 0}, Frame{1, 0, 0}, Frame{2, 0, 1}}) {
        const int step = circuit.stepNumber();
        bench.Frames(1, 0.02f);
        ASSERT_EQ(circuit.stepNumber(), step + 1);
        EXPECT_EQ(bench.Count(reader), expected.raises);
        EXPECT_EQ(bench.OutputPin(reader), 1 - expected.first);
        EXPECT_EQ(bench.InputPin(reader, 0), expected.last);
    }
    EXPECT_FLOAT_EQ(circuit.cycleTimeLeft, 0.05f);  // the overshoot is dropped
    EXPECT_EQ(circuit.clockState, 1);
}

TEST(ModelDriver, EachRaiseOfAClockChipCountsAsAReceipt) {
    Bench bench;
    const uint32_t clock = bench.Add(ChipKind::Clock);
    const uint32_t reader = bench.Add(ChipKind::And, {OutputOf(clock), OutputOf(clock)});
    Circuit& circuit = bench.Start();
    circuit.minStepTime = 100;  // no steps: every raise lands in step 0
    circuit.clockCycleDuration = circuit.cycleTimeLeft = 0.05f;
    bench.Frames(3, 0.02f);
    EXPECT_EQ(bench.OutputPin(clock), 1);
    EXPECT_EQ(bench.Count(reader), 2 * 4);
}

TEST(ModelDriver, InDebugModeChipsNeverProcessButClocksStillFollowTheClockState) {
    Bench bench;
    const uint32_t clock = bench.Add(ChipKind::Clock);
    const uint32_t gate = bench.Add(ChipKind::Not, {OutputOf(clock)});
    Circuit& circuit = bench.Start();
    circuit.debugMode = true;
    circuit.clockCycleDuration = circuit.cycleTimeLeft = 0.01f;
    bench.Frames(20, 1 / 60.f);
    EXPECT_EQ(circuit.clockState, 0);  // the timer stands still
    EXPECT_GT(circuit.stepNumber(), 0);
    EXPECT_EQ(bench.OutputPin(gate), 0);
    circuit.DebugClockCycle();
    EXPECT_EQ(bench.OutputPin(clock), 1);
    bench.Frames(1, 1 / 60.f);
    EXPECT_EQ(bench.OutputPin(clock), 1);
    EXPECT_EQ(bench.OutputPin(gate), 0);
}

TEST(ModelDriver, DebugClockCycleInNormalModeFlipsAtOnceAndLeavesTheTimerRunning) {
    Bench bench;
    const uint32_t clock = bench.Add(ChipKind::Clock);
    const uint32_t reader = bench.Add(ChipKind::Not, {OutputOf(clock)});
    Circuit& circuit = bench.Start();
    circuit.minStepTime = 100;
    bench.Frames(3, 0.1f);
    const float left = circuit.cycleTimeLeft;
    const int receipts = bench.Count(reader);
    circuit.DebugClockCycle();
    EXPECT_EQ(bench.Count(reader), receipts + 1);  // one raise
    EXPECT_EQ(bench.OutputPin(clock), 1);
    EXPECT_EQ(circuit.clockState, 1);
    EXPECT_FLOAT_EQ(circuit.cycleTimeLeft, left);
    bench.Frames(2, 0.1f);  // 0.2 - 0.2: not yet below zero
    EXPECT_EQ(circuit.clockState, 1);
    bench.Frames(1, 0.1f);
    EXPECT_EQ(circuit.clockState, 0);
}

TEST(ModelDriver, AShorterClockSpeedAppliesFromTheNextToggle) {
    Bench bench;
    Circuit& circuit = bench.Start();
    circuit.minStepTime = 100;
    circuit.clockEnabled = false;
    circuit.SetClockSpeed(0.1f);
    EXPECT_TRUE(circuit.clockEnabled);
    EXPECT_FLOAT_EQ(circuit.clockCycleDuration, 0.1f);
    EXPECT_FLOAT_EQ(circuit.cycleTimeLeft, 0.5f);
    bench.Frames(4, 0.1f);  // 0.1 left of the first half period
    EXPECT_EQ(circuit.clockState, 0);
    bench.Frames(2, 0.1f);
    EXPECT_EQ(circuit.clockState, 1);
    EXPECT_FLOAT_EQ(circuit.cycleTimeLeft, 0.1f);
}

TEST(ModelDriver, AClockDisabledOnItsTimerStillRaisesItsStateEveryFrame) {
    Bench bench;
    const uint32_t reader = bench.Add(ChipKind::Not, {OutputOf(bench.Add(ChipKind::Clock))});
    Circuit& circuit = bench.Start();
    circuit.minStepTime = 100;
    circuit.clockEnabled = false;
    circuit.cycleTimeLeft = 0;
    bench.Frames(3, 0.2f);
    EXPECT_EQ(bench.Count(reader), 3);
    EXPECT_EQ(bench.InputPin(reader, 0), 0);
    EXPECT_EQ(circuit.clockState, 0);
}

// `unfed` is lit by its clock before the step, which does not reach it. The probes' own output
// signals come first among their children, so their order is the order they processed in.
TEST(ModelDriver, AStepDarkensTheOutputsFeedsTheChipsThenSendsTheInputsInBarOrder) {
    Bench bench;
    const uint32_t a = bench.Input();
    const uint32_t b = bench.Input();
    const uint32_t unfed = bench.Output(OutputOf(bench.Add(ChipKind::Clock)));
    const uint32_t first = bench.Add(Probe(bench.library, 1));
    const uint32_t second = bench.Add(Probe(bench.library, 2));
    const uint32_t gate = bench.Add(ChipKind::Not);  // nothing connected: fed at the step's start
    const uint32_t logFirst = bench.Output(OutputOf(first));
    const uint32_t logSecond = bench.Output(OutputOf(second, 0));
    const uint32_t lit = bench.Output(OutputOf(second, 1));
    const uint32_t logGate = bench.Output(OutputOf(gate));
    bench.Connect(OutputOf(a), second, 0);
    bench.Connect(OutputOf(b), first, 0);
    bench.Connect(OutputOf(first), second, 1);
    Circuit& circuit = bench.Start();
    bench.Set(a, 1);
    bench.Set(b, 1);
    bench.Clock(1);
    ASSERT_TRUE(bench.Lit(unfed));

    circuit.Step();
    EXPECT_EQ(bench.FedInOrder({logFirst, logSecond, logGate, unfed}), (std::vector<uint32_t>{logGate, logFirst, logSecond}));
    EXPECT_EQ(bench.Shown(logSecond), 1);
    EXPECT_EQ(bench.Shown(lit), 1);
    EXPECT_TRUE(bench.Lit(lit));
    EXPECT_FALSE(bench.Lit(unfed));
}

TEST(ModelDriver, InDebugModeTheOutputsKeepTheirIndicators) {
    Bench bench;
    const uint32_t out = bench.Output(OutputOf(bench.Add(ChipKind::Clock)));
    Circuit& circuit = bench.Start();
    bench.Clock(1);
    circuit.debugMode = true;
    circuit.Step();
    EXPECT_TRUE(bench.Lit(out));
}

TEST(ModelDriver, DebugStepsAdvanceEveryChipFromOneSnapshot) {
    Bench bench;
    const uint32_t in = bench.Input();
    const uint32_t first = bench.Add(ChipKind::Not, {OutputOf(in)});
    const uint32_t second = bench.Add(ChipKind::Not, {OutputOf(first)});
    Circuit& circuit = bench.Start();
    circuit.Step();  // settle: in 0 -> 1 -> 0
    ASSERT_EQ(bench.OutputPin(second), 0);

    circuit.debugMode = true;
    bench.Set(in, 1);
    circuit.Step();  // the new value reaches the first gate's pin only
    EXPECT_EQ(bench.InputPin(first, 0), 1);
    EXPECT_EQ(bench.OutputPin(first), 1);
    circuit.DebugStep();
    EXPECT_EQ(bench.OutputPin(first), 0);
    EXPECT_EQ(bench.OutputPin(second), 0);  // it used the snapshot's 1
    circuit.DebugStep();
    EXPECT_EQ(bench.OutputPin(second), 1);
}

}  // namespace
}  // namespace chipsmith::model
