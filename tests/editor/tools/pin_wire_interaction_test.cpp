/*
 * Drives the pin and wire handler through simulated clicks, drags and keys, then checks the state
 * it leaves: the wire list, the links between parent and child pins, the hover events and the
 * count of connection changes. A wire is drawn from a start pin through optional bends and joins
 * the list when it ends on a pin of the other kind. Several tests also use the chip handler, since
 * deleting or moving chips affects wires and hovering. Replaced and deleted wires are held by the
 * edit history, so their release is checked after a reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction_workspace.h"
#include "platform/services/Log.h"

namespace chipsmith::testing {
namespace {

class PinAndWire : public WorkspaceTest {
protected:
    // The base class has built the workspace and the members below are initialised before this
    // body runs, so hover exists when the first event can reach it. Events that came while the two
    // chips were loaded would not be logged.
    PinAndWire() {
        ws.wires->onMouseOverPin.Add([this](Pin* p) { hover.push_back("over " + p->node().name); });
        ws.wires->onMouseExitPin.Add([this](Pin* p) { hover.push_back("exit " + p->node().name); });
    }
    // Press on one pin, drag to the other, release.
    void DrawWire(Vec2 from, Vec2 to) { user.Drag(from, to); }
    // Click a pin, click each bend, click the end pin.
    void DrawWire(Vec2 from, const std::vector<Vec2>& bends, Vec2 to) {
        user.Click(from);
        for (Vec2 b : bends) user.Click(b);
        user.Click(to);
    }
    PinAndWireInteraction& wires() { return *ws.wires; }
    // Null while no wire is being drawn. Tests that outlive the drawing keep the result in a Ref,
    // which turns false once the wire is freed.
    Wire* DrawnWire() { return wires().wireToPlace.get(); }

    Chip* a = ws.PutNot({-4, 0});
    Chip* b = ws.PutAnd({4, 2});
    std::vector<std::string> hover;
};

TEST_F(PinAndWire, PressDragReleaseFromAnOutputToAnInputConnectsThem) {
    DrawWire(ws.Out(a, 0), ws.In(b, 0));
    ASSERT_EQ(wires().allWires.size(), 1u);
    Wire* wire = wires().allWires[0];
    EXPECT_TRUE(wire->wireConnected);
    EXPECT_EQ(b->inputPins[0]->parentPin, a->outputPins[0]);
    EXPECT_EQ(a->outputPins[0]->childPins, std::vector<Pin*>{b->inputPins[0]});
    EXPECT_EQ(wires().GetWire(b->inputPins[0]), wire);
    EXPECT_EQ(wires().currentState, PinAndWireInteraction::State::None);
    EXPECT_EQ(ws.connectionChanges, 1);
    // A wire without bends has just its two ends.
    EXPECT_EQ(wire->anchorPoints.size(), 2u);
}

TEST_F(PinAndWire, ClickingAPinTwoBendsAndAnInputDrawsTwoRoundedBends) {
    DrawWire(ws.Out(a, 0), {{0, 0}, {0, 2.15f}}, ws.In(b, 0));
    ASSERT_EQ(wires().allWires.size(), 1u);
    Wire* wire = wires().allWires[0];
    // Start pin, two bends and end pin make four anchors; the rounding shows in drawPoints and
    // leaves the anchors as clicked.
    ASSERT_EQ(wire->anchorPoints.size(), 4u);
    EXPECT_EQ(wire->anchorPoints[1], (Vec2{0, 0}));
    EXPECT_NEAR(wire->anchorPoints[2].y, 2.15f, 1e-4f);
    EXPECT_GT(wire->drawPoints.size(), 4u);  // each bend is an arc of several points
    EXPECT_EQ(b->inputPins[0]->parentPin, a->outputPins[0]);
}

TEST_F(PinAndWire, TheLooseEndFollowsThePointerWhileDrawing) {
    user.Click(ws.Out(a, 0));
    ASSERT_NE(DrawnWire(), nullptr);
    user.MoveTo({1, 1});
    user.Frame();
    // The last anchor is the loose end, which moves with the pointer until a click fixes it.
    EXPECT_EQ(DrawnWire()->anchorPoints.back(), (Vec2{1, 1}));
    EXPECT_TRUE(wires().allWires.empty());
    EXPECT_FALSE(wires().CanReleaseFocus());
}

TEST_F(PinAndWire, ASecondWireToAnInputReplacesTheFirst) {
    Chip* c = ws.PutNot({-4, 3});
    DrawWire(ws.Out(a, 0), ws.In(b, 0));
    Wire* first = wires().allWires.at(0);
    Ref<Wire> firstRef = first;
    // Cleared so that the replacement is counted alone: dropping the old wire and adding the new
    // one must be told as one change, not two.
    ws.connectionChanges = 0;
    DrawWire(ws.Out(c, 0), ws.In(b, 0));
    ASSERT_EQ(wires().allWires.size(), 1u);
    EXPECT_NE(wires().allWires[0], first);
    // The replaced wire is switched off but still exists, since an undo may need it; that is why
    // the Ref can still be followed here.
    EXPECT_FALSE(firstRef->node().ActiveInHierarchy());
    EXPECT_TRUE(a->outputPins[0]->childPins.empty());
    EXPECT_EQ(b->inputPins[0]->parentPin, c->outputPins[0]);
    EXPECT_EQ(ws.connectionChanges, 1);
    // Freed once no undo can bring it back.
    ws.edits->Reset();
    user.Frame();
    EXPECT_FALSE(firstRef);
}

TEST_F(PinAndWire, AWireBegunAtAnInputMayEndAtAnOutput) {
    DrawWire(ws.In(b, 1), ws.Out(a, 0));
    ASSERT_EQ(wires().allWires.size(), 1u);
    EXPECT_EQ(b->inputPins[1]->parentPin, a->outputPins[0]);
    // The output is found by the kind of pin, not by the end at which drawing began.
    EXPECT_EQ(wires().allWires[0]->ChipOutputPin(), a->outputPins[0]);
    EXPECT_EQ(wires().GetWire(b->inputPins[1]), wires().allWires[0]);
}

TEST_F(PinAndWire, EndingOnAPinOfTheSameKindOrOnTheStartPinCancels) {
    Chip* c = ws.PutNot({-4, 3});
    // The first pass ends on the start pin itself, the second on the output of another chip.
    for (Vec2 end : {ws.Out(a, 0), ws.Out(c, 0)}) {
        user.Click(ws.Out(a, 0));
        Ref<Wire> drawn = DrawnWire();
        ASSERT_TRUE(drawn);
        user.Click(end);
        EXPECT_EQ(wires().currentState, PinAndWireInteraction::State::None);
        EXPECT_TRUE(wires().allWires.empty());
        // The wire never joined the circuit, so it is freed without a reset of the edits, unlike a
        // replaced one.
        EXPECT_FALSE(drawn);
        EXPECT_TRUE(a->outputPins[0]->childPins.empty());
    }
    EXPECT_EQ(ws.connectionChanges, 0);
}

TEST_F(PinAndWire, AReleaseOverEmptySpaceOrTheStartPinKeepsDrawing) {
    user.Press(ws.Out(a, 0));
    user.Release();
    EXPECT_EQ(wires().currentState, PinAndWireInteraction::State::PlacingWire);
    user.Press({0, 0});
    user.MoveHeld({0, 1});
    user.Release();
    EXPECT_EQ(wires().currentState, PinAndWireInteraction::State::PlacingWire);
    // The press, drag and release together add one bend: start pin, bend and loose end make three.
    // A release that ended the wire or added a bend of its own would change the count.
    EXPECT_EQ(DrawnWire()->anchorPoints.size(), 3u);
}

// The ways to abandon a wire, each run as a case of its own by the suite below.
enum class Cancel { Escape, Backspace, Delete, RightPress, DoubleTap };

class CancelDrawing : public PinAndWire, public ::testing::WithParamInterface<Cancel> {};

TEST_P(CancelDrawing, DestroysTheWireBeingDrawn) {
    user.Click(ws.Out(a, 0));
    // With a bend already placed, the test tells dropping the whole wire from taking back its last
    // bend.
    user.Click({0, 0});
    Ref<Wire> drawn = DrawnWire();
    ASSERT_TRUE(drawn);
    switch (GetParam()) {
        case Cancel::Escape: user.PressKey(Key::Escape); break;
        case Cancel::Backspace: user.PressKey(Key::Backspace); break;
        case Cancel::Delete: user.PressKey(Key::Delete); break;
        case Cancel::RightPress: user.Click({1, 1}, MouseButton::Right); break;
        case Cancel::DoubleTap: user.Tap({1, 1}, 2); break;
    }
    EXPECT_FALSE(drawn);
    EXPECT_EQ(wires().currentState, PinAndWireInteraction::State::None);
    EXPECT_TRUE(wires().allWires.empty());
    EXPECT_EQ(ws.connectionChanges, 0);
}

INSTANTIATE_TEST_SUITE_P(Inputs, CancelDrawing,
                         ::testing::Values(Cancel::Escape, Cancel::Backspace, Cancel::Delete, Cancel::RightPress,
                                           Cancel::DoubleTap));

TEST_F(PinAndWire, HoveringAPinHighlightsItAndTellsOnce) {
    Pin* pin = a->outputPins[0];
    user.MoveTo(ws.Out(a, 0));
    // Two frames over the same pin must still give a single "over" entry in the log.
    user.Frames(2);
    EXPECT_EQ(wires().pinUnderMouse, pin);
    // The scale is a diameter, so a highlighted pin measures twice the interaction radius; at rest
    // it returns to Pin::diameter.
    EXPECT_NEAR(pin->node().LocalScale().x, 2 * Pin::interactionRadius, 1e-6f);
    EXPECT_EQ(pin->material->color, pin->interactCol);
    user.MoveTo(ws.In(b, 0));
    user.Frame();
    user.MoveTo({0, -3});
    user.Frame();
    // The pointer jumps from pin to pin within one frame, and the exit from the old pin is told
    // before the arrival at the new one.
    EXPECT_EQ(hover, (std::vector<std::string>{"over Out0", "exit Out0", "over In0", "exit In0"}));
    EXPECT_NEAR(pin->node().LocalScale().x, Pin::diameter, 1e-6f);
    EXPECT_EQ(pin->material->color, pin->defaultCol);
    EXPECT_FALSE(wires().pinUnderMouse);
}

TEST_F(PinAndWire, PinsThatChipsBeingMovedPassAreNotHighlightedUntilTheMoveEnds) {
    user.Press({-4, 0});  // a's body
    user.MoveHeld(ws.In(b, 0), 6);
    EXPECT_EQ(ws.chips->currentState, ChipInteraction::State::MovingOldChips);
    // The pointer has already reached b's first input, but the chip move holds back the hover.
    EXPECT_TRUE(hover.empty());
    EXPECT_FALSE(wires().pinUnderMouse);
    user.Release();
    // The handler looks for a pin again on the frame after the release, with the pointer still in
    // place.
    user.Frame();
    EXPECT_EQ(hover, (std::vector<std::string>{"over In0"}));
    EXPECT_EQ(wires().pinUnderMouse, b->inputPins[0]);
}

TEST_F(PinAndWire, APinUnderThePointerKeepsFocusFromTheChipHandler) {
    user.MoveTo(ws.Out(a, 0));
    user.Frame();
    EXPECT_FALSE(wires().CanReleaseFocus());
}

TEST_F(PinAndWire, HoveringAWireHighlightsItAndAPinOverItWins) {
    DrawWire(ws.Out(a, 0), {{0, 0}}, ws.In(b, 0));
    Wire* wire = wires().allWires.at(0);
    // A point on the stretch between a's output and the bend at the origin, away from both pins.
    user.MoveTo({-1, 0});
    user.Frame();
    EXPECT_EQ(wires().highlightedWire, wire);
    EXPECT_TRUE(wire->selected);
    // The wire starts at this pin, so both are under the pointer and the pin has to win.
    user.MoveTo(ws.Out(a, 0));
    user.Frame();
    EXPECT_FALSE(wires().highlightedWire);
    EXPECT_FALSE(wire->selected);
}

TEST_F(PinAndWire, PressingOnAWireStartsABranchDrivenByItsOutput) {
    DrawWire(ws.Out(a, 0), {{0, 0}}, ws.In(b, 0));
    Wire* parent = wires().allWires.at(0);
    user.MoveTo({-1, 0});
    user.Frame();
    user.Click({-1, 0});
    ASSERT_EQ(wires().currentState, PinAndWireInteraction::State::PlacingWire);
    EXPECT_EQ(wires().wireStartPin, a->outputPins[0]);
    // The branch starts from its parent's first anchor, not from the pressed point, so it runs
    // along the parent up to where it leaves it.
    EXPECT_EQ(DrawnWire()->anchorPoints.front(), parent->anchorPoints.front());
    user.Click(ws.In(b, 1));
    ASSERT_EQ(wires().allWires.size(), 2u);
    EXPECT_EQ(b->inputPins[1]->parentPin, a->outputPins[0]);
    EXPECT_EQ(a->outputPins[0]->childPins, (std::vector<Pin*>{b->inputPins[0], b->inputPins[1]}));
}

TEST_F(PinAndWire, BackspaceOverAWireDeletesItAndEmptiesTheChipSelectionInstead) {
    DrawWire(ws.Out(a, 0), {{0, 0}}, ws.In(b, 0));
    Ref<Wire> wire = wires().allWires.at(0);
    user.Click(b->node().Position().XY());  // select b by its body
    // Now both handlers have something the key could delete: b is selected, and the wire is about
    // to be highlighted.
    ASSERT_EQ(ws.chips->selectedChips, std::vector<Chip*>{b});
    ws.connectionChanges = 0;
    user.MoveTo({-1, 0});
    user.Frame();
    user.PressKey(Key::Backspace);
    EXPECT_FALSE(wire->node().ActiveInHierarchy());
    EXPECT_TRUE(wires().allWires.empty());
    EXPECT_EQ(b->inputPins[0]->parentPin, nullptr);
    EXPECT_TRUE(a->outputPins[0]->childPins.empty());
    EXPECT_EQ(ws.connectionChanges, 1);
    EXPECT_TRUE(ws.chips->selectedChips.empty());
    // The selection was emptied, yet both chips are still there: the key was spent on the wire.
    EXPECT_EQ(ws.chips->allChips.size(), 2u);
    EXPECT_TRUE(ws.deleted.empty());
    ws.edits->Reset();
    user.Frame();
    EXPECT_FALSE(wire);
}

TEST_F(PinAndWire, OverTheInterfaceNothingActsAndAHighlightStays) {
    Pin* pin = a->outputPins[0];
    user.MoveTo(ws.Out(a, 0));
    user.Frame();
    // Makes the interface claim every point, so the click on the pin must start no wire and the
    // later move must raise no exit.
    engine().ui.pointerOverOverride = [](Vec2) { return true; };
    user.Click(ws.Out(a, 0));
    user.MoveTo({0, -3});
    user.Frame();
    EXPECT_EQ(wires().pinUnderMouse, pin);
    EXPECT_EQ(wires().currentState, PinAndWireInteraction::State::None);
    EXPECT_EQ(hover, std::vector<std::string>{"over Out0"});
}

TEST_F(PinAndWire, DeletingAChipDeletesItsWiresAndTellsOnce) {
    Chip* c = ws.PutNot({4, -2});
    Chip* d = ws.PutNot({4, -4});
    for (Vec2 in : {ws.In(b, 0), ws.In(c, 0), ws.In(d, 0)}) DrawWire(ws.Out(a, 0), in);
    DrawWire(ws.Out(b, 0), ws.In(a, 0));  // into the deleted chip, too
    ASSERT_EQ(wires().allWires.size(), 4u);
    ws.connectionChanges = 0;
    // The body is 0.6 units high, so 0.2 below the centre is still within its half height of 0.3.
    user.Click(a->node().Position().XY() + Vec2{0, -0.2f});  // clear of the wire into a
    ASSERT_EQ(ws.chips->selectedChips, std::vector<Chip*>{a});
    user.PressKey(Key::Delete);
    EXPECT_EQ(ws.deleted, std::vector<Chip*>{a});
    EXPECT_TRUE(wires().allWires.empty());
    // The lookup by input pin has to be emptied along with the list, or GetWire could return a
    // wire that is gone.
    EXPECT_TRUE(wires().wiresByChipInputPin.empty());
    // Four wires go with the chip, three out of it and one into it, but listeners hear of a single
    // change.
    EXPECT_EQ(ws.connectionChanges, 1);
    for (Chip* other : {b, c, d}) EXPECT_EQ(other->inputPins[0]->parentPin, nullptr);
    EXPECT_TRUE(b->outputPins[0]->childPins.empty());
}

TEST_F(PinAndWire, AWireFromAChipToItselfIsDeletedOnce) {
    // The bends at height 0 lead the wire below b, whose centre is at height 2, and back to its
    // second input.
    DrawWire(ws.Out(b, 0), {{5, 0}, {3, 0}}, ws.In(b, 1));
    ws.connectionChanges = 0;
    ws.chips->selectedChips = {b};
    ws.chips->DeleteSelectedChips();
    EXPECT_TRUE(wires().allWires.empty());
    // The wire can be reached from b's output and from its input, so a deletion that walks the
    // pins meets it twice and must act on it once.
    EXPECT_EQ(ws.connectionChanges, 1);
}

TEST_F(PinAndWire, DeletingAChipUnderThePointerEndsTheHover) {
    user.Click(a->node().Position().XY() + Vec2{0, 0.2f});
    user.MoveTo(ws.Out(a, 0));
    user.Frame();
    ASSERT_EQ(wires().pinUnderMouse, a->outputPins[0]);
    // Called directly with no frame after it, so the deletion itself has to end the hover and
    // raise the exit while the pin can still be named.
    ws.chips->DeleteSelectedChips();
    EXPECT_FALSE(wires().pinUnderMouse);
    EXPECT_EQ(hover, (std::vector<std::string>{"over Out0", "exit Out0"}));
    user.Frames(2);  // nothing reads the freed pin
    EXPECT_EQ(hover.size(), 2u);
}

TEST_F(PinAndWire, LoadingASecondWireForAnInputIsRejected) {
    DrawWire(ws.Out(a, 0), ws.In(b, 0));
    Chip* c = ws.PutNot({-4, 3});
    Wire* extra = Instantiate(*ws.wireTemplate, ws.wireHolder);
    extra->node().SetActive(true);
    // Joins the wire to its pins by hand, because drawing it would replace the first wire instead
    // of being refused.
    extra->Connect(c->outputPins[0], b->inputPins[0]);
    std::vector<std::string> errors;
    auto sub = Log::onMessage().Add([&](LogLevel level, const std::string& m) {
        if (level == LogLevel::Error) errors.push_back(m);
    });
    wires().LoadWire(extra);
    // The callback refers to the local errors list, so it must be removed before that list goes
    // out of scope.
    Log::onMessage().Remove(sub);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(wires().allWires.size(), 1u);
    EXPECT_NE(wires().GetWire(b->inputPins[0]), extra);
    // The one change comes from the wire drawn at the start; the rejected wire adds none.
    EXPECT_EQ(ws.connectionChanges, 1);
}

TEST_F(PinAndWire, LeftShiftDrawsStraightSegments) {
    user.Click(ws.Out(a, 0));
    platform.KeyDown(Key::LeftShift);
    user.Click({0, 0.4f});
    platform.KeyUp(Key::LeftShift);
    // The click is 0.4 up but much farther across, so the segment snaps to horizontal: the bend
    // keeps the pin's height and takes the pointer's x.
    EXPECT_NEAR(DrawnWire()->anchorPoints[1].y, ws.Out(a, 0).y, 1e-5f);
    EXPECT_NEAR(DrawnWire()->anchorPoints[1].x, 0, 1e-5f);
}

}  // namespace
}  // namespace chipsmith::testing
