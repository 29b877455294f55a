/*
 * Checks the simulation driver from outside: when a step runs, how the clock's timer and event
 * behave, what debug mode holds back, and how driver and editor are found. Tests either let
 * platform frames pass, so that the driver itself decides when to step and toggle, or ask for one
 * step with ws.Step. The step counter and the clock event are static, so they belong to no single
 * driver. Clock tests often raise minStepTime to 100, which keeps steps out of the few frames they
 * run.
 */
#include "SimulationFixture.h"

#include "platform/ui/Controls.h"
#include "workspace/chips/ClockSpeedController.h"

namespace chipsmith {
namespace {

using circuit::ProbeChip;
using circuit::Wire;

// Records the state sent with each raise of the clock event. The event is static and outlives the
// fixture, so the destructor has to unsubscribe: the callback holds `this`, and a later raise
// would write into a destroyed vector.
class SimulationDriver : public SimulationTest {
protected:
    Simulation& sim() { return *ws.simulation; }
    std::vector<int> clockEvents;
    Subscription clockSubscription = Simulation::onClockCycle.Add([this](int s) { clockEvents.push_back(s); });
    ~SimulationDriver() override { Simulation::onClockCycle.Remove(clockSubscription); }
};

TEST_F(SimulationDriver, ANewDriverStartsAtStepZeroWithTheClockCountingDown) {
    // Any value but 0 will do here: it shows that adding a driver resets the shared counter,
    // before a frame has run.
    Simulation::simulationFrame = 41;
    Node* node = platform.engine.scene.CreateRoot("Another");
    auto* driver = node->AddComponent<Simulation>();
    EXPECT_EQ(Simulation::simulationFrame, 0);
    EXPECT_FLOAT_EQ(driver->cycleTimeLeft, 0.5f);
}

TEST_F(SimulationDriver, AtSixtyFramesASecondAStepRunsEveryFifthFrame) {
    std::vector<int> stepFrames;
    for (int frame = 1; frame <= 20; ++frame) {
        const int before = Simulation::simulationFrame;
        platform.Frame(1 / 60.f);
        if (Simulation::simulationFrame != before) stepFrames.push_back(frame);
    }
    // Four frames make about 67 ms and five about 83 ms, so the default minimum step time is first
    // reached in the fifth frame, and the wait starts again from each step.
    EXPECT_EQ(stepFrames, (std::vector<int>{5, 10, 15, 20}));
}

TEST_F(SimulationDriver, TheClockEventIsRaisedEveryFrameAndTwiceWhenTheClockToggles) {
    // Both fields are set because a new duration alone is only loaded at the next toggle; the
    // first half period would still last 0.5 s.
    sim().clockCycleDuration = sim().cycleTimeLeft = 0.05f;
    platform.Frames(3, 0.02f);  // 0.03, 0.01, then -0.01: toggles in the third frame
    EXPECT_EQ(clockEvents, (std::vector<int>{0, 0, 0, 1}));  // old state, then new, in frame 3
    EXPECT_FLOAT_EQ(sim().cycleTimeLeft, 0.05f);  // the overshoot is dropped
    EXPECT_EQ(sim().currentClockState, 1);
}

TEST_F(SimulationDriver, AClockChipFollowsTheClockEventAndEachRaiseCountsAsAReceipt) {
    Clock* clock = ws.Add(circuit::MakeClock(holder()));
    ProbeChip* reader = Probe("reader", 2);
    Wire(clock, 0, reader, 0);
    Wire(clock, 0, reader, 1);
    sim().minStepTime = 100;  // no steps: every raise lands in step 0
    sim().clockCycleDuration = sim().cycleTimeLeft = 0.05f;
    platform.Frames(3, 0.02f);
    EXPECT_EQ(clock->outputPins[0]->currentState, 1);
    // The frames raise the event 1 + 1 + 2 times, and each raise reaches both wired pins. With no
    // new step the count is not started afresh, so it adds up to 8.
    EXPECT_EQ(reader->numInputSignalsReceived, 2 * 4);
}

TEST_F(SimulationDriver, InDebugModeChipsNeverProcessButClocksStillFollowTheClockState) {
    Clock* clock = ws.Add(circuit::MakeClock(holder()));
    NotGate* gate = ws.Add(circuit::MakeNot(holder()));
    Wire(clock, 0, gate, 0);
    sim().SetDebugMode(true);
    sim().clockCycleDuration = sim().cycleTimeLeft = 0.01f;
    platform.Frames(20);
    EXPECT_EQ(sim().currentClockState, 0);  // the timer stands still
    EXPECT_GT(Simulation::simulationFrame, 0);
    // A NOT gate that had processed the clock's 0 would show 1, so 0 means that it never ran.
    EXPECT_EQ(gate->outputPins[0]->currentState, 0);
    sim().DebugClockCycle();
    EXPECT_EQ(clock->outputPins[0]->currentState, 1);
    // The frame raises the event again with the driver's own state. The pin staying at 1 shows
    // that the debug cycle changed that state and not just the pin.
    platform.Frame();
    EXPECT_EQ(clock->outputPins[0]->currentState, 1);
    EXPECT_EQ(gate->outputPins[0]->currentState, 0);
}

TEST_F(SimulationDriver, DebugClockCycleInNormalModeFlipsAtOnceAndLeavesTheTimerRunning) {
    sim().minStepTime = 100;
    platform.Frames(3, 0.1f);
    const float left = sim().cycleTimeLeft;
    // Drops the three raises of the frames above, so that only the one from the debug cycle is
    // compared.
    clockEvents.clear();
    sim().DebugClockCycle();
    EXPECT_EQ(clockEvents, std::vector<int>{1});
    EXPECT_EQ(sim().currentClockState, 1);
    EXPECT_FLOAT_EQ(sim().cycleTimeLeft, left);
    platform.Frames(2, 0.1f);  // 0.2 - 0.2: not yet below zero
    EXPECT_EQ(sim().currentClockState, 1);
    // The timer goes from about 0 to -0.1 and toggles the clock from the 1 set by hand back to 0.
    platform.Frame(0.1f);
    EXPECT_EQ(sim().currentClockState, 0);
}

TEST_F(SimulationDriver, AShorterClockSpeedAppliesFromTheNextToggle) {
    sim().minStepTime = 100;
    sim().SetClockSpeed(0.1f);
    EXPECT_TRUE(sim().clockEnabled);
    EXPECT_FLOAT_EQ(sim().cycleTimeLeft, 0.5f);
    platform.Frames(4, 0.1f);  // 0.1 left of the first half period
    EXPECT_EQ(sim().currentClockState, 0);
    // The first of these frames brings the timer to about zero, which does not toggle yet; the
    // second takes it below, and the toggle loads the new 0.1.
    platform.Frames(2, 0.1f);
    EXPECT_EQ(sim().currentClockState, 1);
    EXPECT_FLOAT_EQ(sim().cycleTimeLeft, 0.1f);
}

TEST_F(SimulationDriver, TheClockSpeedSliderSetsTheDurationEveryFrame) {
    Node* node = platform.engine.scene.CreateRoot("Clock Speed");
    auto* slider = node->AddComponent<Slider>();
    slider->maxValue = 2;
    slider->SetValue(1.25f);
    node->AddComponent<ClockSpeedController>();
    // Switched off so that finding it on again shows the controller at work; nothing else here
    // touches the clock.
    sim().clockEnabled = false;
    platform.Frames(2);
    EXPECT_FLOAT_EQ(sim().clockCycleDuration, 1.25f);
    EXPECT_TRUE(sim().clockEnabled);
}

TEST_F(SimulationDriver, AClockDisabledOnItsTimerStillRaisesItsStateEveryFrame) {
    sim().clockEnabled = false;
    // With nothing left on the timer, a running clock would toggle in the first frame and a 1
    // would appear among the events.
    sim().cycleTimeLeft = 0;
    platform.Frames(3, 0.2f);
    EXPECT_EQ(clockEvents, (std::vector<int>{0, 0, 0}));
}

// Input `a` is sent first, but `second` also waits for the output of `first`, which runs only once
// `b` is sent. Hence `first` is logged before `second`, although `second` got the earlier signal.
TEST_F(SimulationDriver, AStepDarkensTheOutputsFeedsTheChipsThenSendsTheInputsInBarOrder) {
    InputSignal* a = ws.AddInput("a");
    InputSignal* b = ws.AddInput("b");
    OutputSignal* lit = ws.AddOutput("lit");
    OutputSignal* unfed = ws.AddOutput("unfed");
    std::vector<std::string> log;
    ProbeChip* first = Probe("first", 1);
    ProbeChip* second = Probe("second", 2);
    first->log = second->log = &log;
    Wire(a->outputPins[0], second->inputPins[0]);
    Wire(b->outputPins[0], first->inputPins[0]);
    Wire(first->outputPins[0], second->inputPins[1]);
    Wire(second->outputPins[0], lit->inputPins[0]);
    a->currentState = 1;
    b->currentState = 1;
    // A marker colour, so that finding offCol afterwards shows that the step itself wrote it.
    for (OutputSignal* s : {lit, unfed}) s->indicatorRenderer->material().color = Color(9, 9, 9, 1);

    ws.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(second->calls.back(), (std::vector<int>{1, 1}));
    EXPECT_EQ(lit->currentState, 2);
    // The output holds 2, and only a value of 1 shows as on.
    EXPECT_EQ(lit->indicatorRenderer->material().color, lit->palette->offCol);
    EXPECT_EQ(unfed->indicatorRenderer->material().color, unfed->palette->offCol);
    EXPECT_EQ(a->node().tag, "Zoom");
}

TEST_F(SimulationDriver, InDebugModeTheOutputsKeepTheirIndicators) {
    OutputSignal* out = ws.AddOutput("out");
    out->indicatorRenderer->material().color = out->palette->onCol;
    sim().SetDebugMode(true);
    ws.Step();
    EXPECT_EQ(out->indicatorRenderer->material().color, out->palette->onCol);
}

// A change moves one gate per debug step. After the input turns 1, the first debug step gives the
// first gate 0 while the second still works from the old 1; reading the live value would have
// turned it to 1 at once. The second debug step brings it there.
TEST_F(SimulationDriver, DebugStepsAdvanceEveryChipFromOneSnapshot) {
    InputSignal* in = ws.AddInput("in");
    NotGate* first = ws.Add(circuit::MakeNot(holder()));
    NotGate* second = ws.Add(circuit::MakeNot(holder()));
    Wire(in->outputPins[0], first->inputPins[0]);
    Wire(first, 0, second, 0);
    ws.Step();  // settle: in 0 -> 1 -> 0
    ASSERT_EQ(second->outputPins[0]->currentState, 0);

    sim().SetDebugMode(true);
    in->currentState = 1;
    ws.Step();  // the new value reaches the first gate's pin only
    EXPECT_EQ(first->outputPins[0]->currentState, 1);
    sim().DebugStep();
    EXPECT_EQ(first->outputPins[0]->currentState, 0);
    EXPECT_EQ(second->outputPins[0]->currentState, 0);  // it used the snapshot's 1
    sim().DebugStep();
    EXPECT_EQ(second->outputPins[0]->currentState, 1);
}

TEST_F(SimulationDriver, TheDriverFindsTheEditorOfTheSceneWhenItsOwnIsGone) {
    sim().chipEditor = nullptr;
    // The driver's search needs an active editor: the next test leaves this node as the fixture
    // made it, and no editor is found.
    ws.editor->node().SetActive(true);
    InputSignal* in = ws.AddInput("in");
    in->currentState = 1;
    OutputSignal* out = ws.AddOutput("out");
    Wire(in->outputPins[0], out->inputPins[0]);
    ws.Step();
    EXPECT_EQ(sim().chipEditor.get(), ws.editor);
    EXPECT_EQ(out->currentState, 1);
}

TEST_F(SimulationDriver, WithoutAnEditorAStepOnlyCountsAndSaysSoOnce) {
    sim().chipEditor = nullptr;
    ws.Step();
    ws.Step();
    EXPECT_EQ(Simulation::simulationFrame, 2);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SimulationDriver, InstanceIsTheDriverOnTheSimulationNodeAndIsLookedUpAgainWhenDestroyed) {
    EXPECT_EQ(Simulation::Instance(), ws.simulation);
    Destroy(&ws.simulation->node());
    platform.Frame();
    // The empty answer is not kept, or the replacement added below would not be found. From here
    // on sim() must not be used, as its driver is gone.
    EXPECT_EQ(Simulation::Instance(), nullptr);
    auto* replacement = platform.engine.scene.CreateRoot("Simulation")->AddComponent<Simulation>();
    EXPECT_EQ(Simulation::Instance(), replacement);
}

}  // namespace
}  // namespace chipsmith
