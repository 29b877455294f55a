/*
 * Checks how input and output signals handle values, group ids, names and indicator colours, and
 * how presses and touches toggle an input. A value set on an input reaches a wired output when the
 * workspace steps, so several cases compare the state around a step. The press cases go through
 * the platform instead: they place two signals in the scene, run frames and send pointer or touch
 * input to a position.
 */
#include "SimulationFixture.h"

#include "platform/graphics/Renderer.h"
#include "support/User.h"

namespace chipsmith {
namespace {

using circuit::Wire;

// Reads the colour from the renderer's material, so the cases check what is shown separately from
// the stored currentState.
Color Indicator(const ChipSignal* s) { return s->indicatorRenderer->sharedMaterial()->color; }

class InterfaceSignals : public SimulationTest {};

TEST_F(InterfaceSignals, AnUnconnectedOutputShowsOffAfterEveryStep) {
    OutputSignal* out = ws.AddOutput("out");
    for (int step = 0; step < 2; ++step) {
        // Lit by hand before each step, so the off colour seen afterwards must come from that step
        // and cannot be left over from the start or the round before.
        out->SetDisplayState(1);
        ws.Step();
        EXPECT_EQ(Indicator(out), out->palette->offCol);
    }
}

TEST_F(InterfaceSignals, AnOutputStoresEveryValueAndShowsOnlyOneAsOn) {
    InputSignal* source = ws.AddInput("source");
    OutputSignal* out = ws.AddOutput("out");
    Wire(source->outputPins[0], out->inputPins[0]);
    // Pointers to members pick the colour out of the palette the output itself holds. The values
    // -1 and 2 are stored as they are but show as off, since the indicator tests for exactly 1.
    const std::pair<int, Color Palette::*> cases[] = {
        {1, &Palette::onCol}, {0, &Palette::offCol}, {-1, &Palette::offCol}, {2, &Palette::offCol}};
    for (auto [value, colour] : cases) {
        source->currentState = value;
        ws.Step();
        EXPECT_EQ(out->currentState, value);
        EXPECT_EQ(Indicator(out), (*out->palette).*colour) << value;
    }
}

TEST_F(InterfaceSignals, SignalsAreInTheSameGroupOnlyWhenTheyShareARealGroup) {
    OutputSignal* a = ws.AddOutput("a");
    OutputSignal* b = ws.AddOutput("b");
    struct Case {
        int groupA, groupB;
        bool same;
    };
    // Equal ids are not enough: -1 stands for no group, so -1 and -1 do not match, while 0 is a
    // real group and 0 with 0 does.
    for (const Case& c : {Case{3, 3, true}, Case{-1, -1, false}, Case{3, 4, false}, Case{0, 0, true}}) {
        a->SetGroupID(c.groupA);
        b->SetGroupID(c.groupB);
        EXPECT_EQ(ChipSignal::InSameGroup(a, b), c.same) << c.groupA << ", " << c.groupB;
    }
}

TEST_F(InterfaceSignals, APreviewSignalKeepsTheNonInteractableColourWhateverItShows) {
    InputSignal* preview = ws.AddInput("preview");
    // Assigned by hand so that SetInteractable has both renderers to recolour, the indicator's and
    // the pin's.
    preview->pinRenderer = preview->outputPins[0]->node().GetComponent<Renderer>();
    preview->SetInteractable(false);
    for (Renderer* r : {preview->indicatorRenderer, preview->pinRenderer})
        EXPECT_EQ(r->sharedMaterial()->color, preview->palette->nonInteractableCol);
    // Two things that would normally light the indicator are tried, a direct call and a step with
    // the value at 1. Neither may replace the non-interactable colour.
    preview->SetDisplayState(1);
    preview->currentState = 1;
    ws.Step();
    EXPECT_EQ(Indicator(preview), preview->palette->nonInteractableCol);
    preview->SetInteractable(true);  // no colour change by itself
    EXPECT_EQ(Indicator(preview), preview->palette->nonInteractableCol);
}

TEST_F(InterfaceSignals, RenamingASignalRenamesItsPin) {
    InputSignal* in = ws.AddInput("in");
    OutputSignal* out = ws.AddOutput("out");
    in->UpdateSignalName("carry in");
    out->UpdateSignalName("sum");
    EXPECT_EQ(in->signalName, "carry in");
    EXPECT_EQ(in->outputPins[0]->pinName, "carry in");
    EXPECT_EQ(out->inputPins[0]->pinName, "sum");
}

TEST_F(InterfaceSignals, ToggleChangesTheValueAndIndicatorAndReachesTheCircuitAtTheNextStep) {
    InputSignal* in = ws.AddInput("in");
    OutputSignal* out = ws.AddOutput("out");
    Wire(in->outputPins[0], out->inputPins[0]);
    in->ToggleActive();
    EXPECT_EQ(in->currentState, 1);
    EXPECT_EQ(Indicator(in), in->palette->onCol);
    // The toggle changes the input at once, but the wired output keeps its 0 until a step carries
    // the value over.
    EXPECT_EQ(out->currentState, 0);
    ws.Step();
    EXPECT_EQ(out->currentState, 1);
}

TEST_F(InterfaceSignals, InputAndOutputStartShowingTheirValues) {
    InputSignal* in = ws.AddInput("in");
    in->currentState = 1;
    OutputSignal* out = ws.AddOutput("out");
    // The output is lit before its first frame, so the off colour checked below shows that it was
    // brought in line with its value during that frame.
    out->SetDisplayState(1);
    ws.simulation->minStepTime = 100;
    platform.Frame();
    EXPECT_EQ(Indicator(in), in->palette->onCol);
    EXPECT_EQ(Indicator(out), out->palette->offCol);
}

class SignalPresses : public SimulationTest {
protected:
    // The base fixture is constructed first, so platform and ws already exist when these members
    // are initialised from them.
    User user{platform};
    InputSignal* in = ws.AddInput("in");
    InputSignal* other = ws.AddInput("in");  // the same node name
    void SetUp() override {
        user.camera();
        ws.simulation->minStepTime = 100;
        in->node().SetPosition({0, 0, 0});
        // Three units away, so that a press at the origin lands on the first signal alone.
        other->node().SetPosition({3, 0, 0});
        in->outputPins[0]->node().SetLocalPosition({1, 0, 0});  // clear of the indicator
        platform.Frame();
    }
};

TEST_F(SignalPresses, APointerPressOnTheSignalTogglesIt) {
    user.Click({0, 0});
    EXPECT_EQ(in->currentState, 1);
    EXPECT_EQ(other->currentState, 0);
    user.Click({0, 0});
    EXPECT_EQ(in->currentState, 0);
}

// A held touch (and the press the platform makes of it) toggles once, not in every frame, and
// only the signal touched, although the other has the same name.
TEST_F(SignalPresses, ATouchTogglesOnceWhenItBeginsAndOnlyTheSignalTouched) {
    for (bool mouseFromTouch : {true, false}) {
        SCOPED_TRACE(mouseFromTouch ? "touch makes a press" : "touch alone");
        platform.simulateMouseWithTouches = mouseFromTouch;
        // The first round leaves the signal at 1. Without this reset the single toggle of the
        // second round would end at 0 and fail the check.
        in->currentState = 0;
        user.TouchBegin({0, 0});
        user.Frames(5);
        user.TouchEnd();
        EXPECT_EQ(in->currentState, 1);
        EXPECT_EQ(other->currentState, 0);
    }
}

TEST_F(SignalPresses, APressOnThePinDoesNotToggle) {
    const Vec2 pin = in->outputPins[0]->node().Position().XY();
    // Proves that the pin's own collider lies under the point. Otherwise the press could miss
    // everything and the case would pass without testing the pin.
    Collider2D* hit = platform.engine.physics.OverlapPoint(pin, LayerMask::All());
    ASSERT_TRUE(hit && &hit->node() == &in->outputPins[0]->node());
    user.Click(pin);
    EXPECT_EQ(in->currentState, 0);
}

}  // namespace
}  // namespace chipsmith
