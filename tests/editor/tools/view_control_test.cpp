/*
 * Tests zooming, panning and fitting the view in the full editor scene, and that the chip, wire
 * and bar handlers carry on correctly while the camera moves. Input arrives in screen pixels or
 * world units, and the checks mostly convert between the two: a zoom must keep the world point
 * under the pointer, and a pan must carry the grabbed point along. Other tests decide who gets an
 * input that two parts could use, such as Space with the left button or Control with a key. A
 * frame has to run after an input before its effect is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/chips/Wire.h"
#include "editor/controls/ChipBarUI.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/tools/ViewControl.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/WorkArea.h"
#include "platform/graphics/Camera.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {
namespace {

// Allowed difference in world units for positions that have gone through the screen and back.
constexpr float kNear = 1e-3f;

// The view of the real workspace scene: the camera alone moves, and every handler goes on
// under it.
class ViewTest : public WorkspaceFixture {
protected:
    Camera& camera() { return user.camera(); }
    // Looked up in the scene on each call and dereferenced unchecked, so the scene must contain a
    // ViewControl.
    ViewControl& view() { return *engine().scene.FindObjectOfType<ViewControl>(); }
    WorkArea& area() { return *editor().workArea; }
    float Size() { return camera().orthographicSize; }
    Vec2 Eye() { return camera().node().Position().XY(); }
    // Undoes zoom and pan by setting the camera directly, without going through the view control.
    void ResetView() {
        camera().orthographicSize = view().startSize;
        camera().node().SetPosition({0, 0, -10});
    }
    // A drag with `button` in screen pixels, one frame per step.
    void DragScreen(Vec2 from, Vec2 to, MouseButton button, int steps = 4) {
        platform.MovePointer(from);
        platform.Press(button);
        // The press gets a frame of its own before the pointer moves, so the handlers see where
        // the drag began.
        user.Frame();
        for (int i = 1; i <= steps; ++i) {
            // Each step is computed from the start instead of added to the previous one, so the
            // last, with a fraction of 4/4, lands on the target with no built-up error.
            platform.MovePointer(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            user.Frame();
        }
        platform.Release(button);
        user.Frame();
    }
    static void ExpectNear(Vec2 a, Vec2 b, float near = kNear) {
        EXPECT_NEAR(a.x, b.x, near);
        EXPECT_NEAR(a.y, b.y, near);
    }
};

TEST_F(ViewTest, TheWheelZoomsAboutThePointerAndKeepsThePointUnderIt) {
    struct Case {
        Vec2 screen;
        float notches;
    };
    for (const Case& c : {Case{{400, 300}, 2}, Case{{1200, 600}, -1}, Case{{800, 450}, 3}, Case{{300, 700}, -2}}) {
        SCOPED_TRACE(c.notches);
        platform.MovePointer(c.screen);
        user.Frame();
        const Vec2 before = user.ToWorld(c.screen);
        // The cases run on from one another without a reset, so the size is read anew each time.
        const float size = Size();
        platform.Scroll(c.notches);
        user.Frame();
        // Size is how much the view shows, so zooming in divides it: two notches divide by the
        // step squared, and minus one multiplies by the step.
        EXPECT_NEAR(Size(), size / std::pow(view().wheelStep, c.notches), 1e-4f);
        ExpectNear(user.ToWorld(c.screen), before);
    }
}

TEST_F(ViewTest, ATouchpadPinchZoomsAboutThePointer) {
    const Vec2 at{500, 300};
    platform.MovePointer(at);
    user.Frame();
    const Vec2 before = user.ToWorld(at);
    platform.Pinch(0.25f);
    user.Frame();
    // A pinch of 0.25 magnifies by 1.25, which leaves 0.8 of the starting size.
    EXPECT_NEAR(Size(), view().startSize / 1.25f, 1e-4f);
    ExpectNear(user.ToWorld(at), before);
}

TEST_F(ViewTest, TheWheelOverTheInterfaceLeavesTheView) {
    platform.MovePointer(chipBar().bar->ScreenRect().Center());
    platform.Scroll(2);
    user.Frame();
    // Compared exactly, since a scroll over the interface must not touch the size at all.
    EXPECT_EQ(Size(), view().startSize);
}

TEST_F(ViewTest, ControlWithEqualsOrMinusZoomsOneStepWithEitherControl) {
    struct Case {
        const char* what;
        Key modifier;  // Key::None: the key alone
        Key key;
        float factor;  // of the view's size
    };
    const float step = view().keyStep;
    // Equals and plus shrink the size to 1/step and minus grows it to step; a factor of 1 marks
    // keys that must leave the view alone.
    const Case cases[] = {
        {"Left Control =", Key::LeftControl, Key::Equals, 1 / step},
        {"Right Control =", Key::RightControl, Key::Equals, 1 / step},
        {"Right Control keypad plus", Key::RightControl, Key::KeypadPlus, 1 / step},
        {"Left Control -", Key::LeftControl, Key::Minus, step},
        {"Right Control keypad minus", Key::RightControl, Key::KeypadMinus, step},
        {"= alone", Key::None, Key::Equals, 1},
        {"- alone", Key::None, Key::Minus, 1},
        {"Left Shift =", Key::LeftShift, Key::Equals, 1},
    };
    user.MoveTo(kEmptyPoint);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from the same size, so that the factors do not multiply up from case to
        // case.
        ResetView();
        user.Frame();
        if (c.modifier == Key::None)
            user.PressKey(c.key);
        else
            user.Chord(c.modifier, c.key);
        EXPECT_NEAR(Size(), view().startSize * c.factor, 1e-5f);
    }
}

TEST_F(ViewTest, ControlAndPlusOverABarZoomsInsteadOfGrowingTheGroup) {
    ChipInterfaceEditor& bar = *editor().inputsEditor;
    user.MoveTo({bar.node().Position().x, 1});
    user.Frame();
    user.Chord(Key::RightControl, Key::Equals);
    EXPECT_LT(Size(), view().startSize);
    // The bar is under the pointer and would take the key, so an unchanged group shows that
    // Control gave it to the view.
    EXPECT_EQ(bar.currentGroupSize, 1);
    // The zoom changed which screen point shows the bar, so the pointer is sent to its world
    // position again.
    user.MoveTo({bar.node().Position().x, 1});
    user.Frame();
    user.PressKey(Key::Equals);  // alone it still grows the group
    EXPECT_EQ(bar.currentGroupSize, 2);
}

TEST_F(ViewTest, TheZoomStaysWithinItsLimits) {
    user.MoveTo(kEmptyPoint);
    // Far more steps than the range needs; the surplus presses must leave the size at the limit
    // instead of passing it.
    for (int i = 0; i < 30; ++i) user.Chord(Key::LeftControl, Key::Equals);
    EXPECT_FLOAT_EQ(Size(), view().minSize);
    for (int i = 0; i < 40; ++i) user.Chord(Key::LeftControl, Key::Minus);
    EXPECT_FLOAT_EQ(Size(), view().MaxSize());
    // A larger area lets the view go farther out.
    const float max = view().MaxSize();
    area().SetSize(area().baseSize * 4);
    // Both sides of the area grew fourfold; the limit has to grow more than threefold, without
    // being held to an exact ratio.
    EXPECT_GT(view().MaxSize(), 3 * max);
}

TEST_F(ViewTest, HomeFitsTheCircuitAndAnEmptyAreaWhole) {
    area().SetSize(area().baseSize * 4);
    user.PressKey(Key::Home);
    const Aabb whole = area().BoundsWithBars();
    Aabb seen = camera().ViewBounds();
    // A box lies wholly inside another when its two opposite corners do.
    EXPECT_TRUE(seen.Contains(whole.min) && seen.Contains(whole.max));

    ResetView();
    Chip* a = PlaceChip("NOT", {-18, 9});
    Chip* b = PlaceChip("AND", {20, -10});
    ASSERT_TRUE(a && b);
    user.PressKey(Key::Home);
    seen = camera().ViewBounds();
    for (const Chip* chip : {a, b}) {
        const Aabb box = chip->bounds->Bounds();
        EXPECT_TRUE(seen.Contains(box.min) && seen.Contains(box.max)) << chip->chipName;
    }
    // The chips stand at x = -18 and x = 20, so the middle of the circuit is (-18 + 20) / 2 = 1.
    EXPECT_NEAR(Eye().x, 1, 0.5f);
    // A small circuit is shown at the starting zoom, not blown up.
    ResetView();
    user.Click(b->node().Position().XY());
    user.PressKey(Key::Delete);
    ASSERT_EQ(editor().chipInteraction->allChips.size(), 1u);
    user.PressKey(Key::Home);
    EXPECT_FLOAT_EQ(Size(), view().startSize);
    ExpectNear(Eye(), a->bounds->Bounds().Center(), 0.2f);
}

TEST_F(ViewTest, AMiddleDragPansWhileAChipIsPlacedAndTheRightButtonStillCancels) {
    ClickUI(*ChipButton("NOT"));
    const Vec2 from{700, 400}, to{900, 500};
    // The world point under the pointer at the start; after the pan it must be found under the end
    // of the drag.
    const Vec2 grabbed = user.ToWorld(from);
    DragScreen(from, to, MouseButton::Middle);
    ExpectNear(user.ToWorld(to), grabbed);
    ChipInteraction& chips = *editor().chipInteraction;
    ASSERT_EQ(chips.currentState, ChipInteraction::State::PlacingNewChips);
    ASSERT_EQ(chips.newChipsToPlace.size(), 1u);
    // The chip still follows the pointer, in the world under it.
    ExpectNear(chips.newChipsToPlace[0]->node().Position().XY(), user.ToWorld(to));
    platform.Press();
    user.Frame();
    platform.Release();
    user.Frame();
    ASSERT_EQ(chips.allChips.size(), 1u);
    // The pan brought the grabbed point under the pointer, so that is where the click sets the
    // chip down, not at the place it was first held over.
    ExpectNear(chips.allChips[0]->node().Position().XY(), grabbed);

    ClickUI(*ChipButton("AND"));
    DragScreen({600, 400}, {500, 300}, MouseButton::Middle);
    platform.Press(MouseButton::Right);
    user.Frame();
    platform.Release(MouseButton::Right);
    user.Frame();
    EXPECT_EQ(chips.currentState, ChipInteraction::State::None);
    // The one chip left is the NOT placed earlier; the cancelled AND was not added.
    EXPECT_EQ(chips.allChips.size(), 1u);
}

TEST_F(ViewTest, AWireBeingDrawnGoesOnThroughPans) {
    Chip* a = PlaceChip("NOT", {-3, 1});
    Chip* b = PlaceChip("AND", {3, -1});
    ASSERT_TRUE(a && b);
    PinAndWireInteraction& wires = *editor().pinAndWireInteraction;
    const Vec2 start = a->outputPins[0]->node().Position().XY();
    user.MoveTo(start);
    user.Frame();
    user.Click(start);
    ASSERT_EQ(wires.currentState, PinAndWireInteraction::State::PlacingWire);
    // Taken before the pans, as a button press during drawing could otherwise place a bend.
    const size_t bends = wires.wireToPlace->anchorPoints.size();

    DragScreen({800, 450}, {650, 520}, MouseButton::Middle);
    EXPECT_EQ(wires.currentState, PinAndWireInteraction::State::PlacingWire);
    // Space and a left drag pan too, and add no bend.
    platform.KeyDown(Key::Space);
    user.Frame();
    DragScreen({700, 450}, {760, 380}, MouseButton::Left);
    platform.KeyUp(Key::Space);
    user.Frame();
    ASSERT_EQ(wires.currentState, PinAndWireInteraction::State::PlacingWire);
    EXPECT_EQ(wires.wireToPlace->anchorPoints.size(), bends);
    // The drags move by (-150, 70) and (60, -70) pixels, together (-90, 0), so they do not cancel
    // out and the camera must have moved.
    EXPECT_NE(Eye(), Vec2(0, 0));

    // Pins stay where they are in the world during a pan, so the end is still given as a world
    // point.
    const Vec2 end = b->inputPins[0]->node().Position().XY();
    user.MoveTo(end);
    user.Frame();
    user.Click(end);
    ASSERT_EQ(wires.allWires.size(), 1u);
    EXPECT_EQ(b->inputPins[0]->parentPin, a->outputPins[0]);
}

TEST_F(ViewTest, SpaceAndALeftDragPansWithoutMovingOrSelectingAChip) {
    Chip* chip = PlaceChip("NOT", {0, 0});
    ASSERT_NE(chip, nullptr);
    const Vec2 at = chip->node().Position().XY();
    // Worked out before the pan, because the same world point has another screen position
    // afterwards.
    const Vec2 screen = user.ToScreen(at);
    platform.KeyDown(Key::Space);
    // Space is held for a frame before the button goes down, so the press is already taken as a
    // pan.
    user.Frame();
    DragScreen(screen, screen + Vec2{150, 60}, MouseButton::Left);
    platform.KeyUp(Key::Space);
    user.Frame();
    // The chip has not moved in the world; the check further down finds it at the end of the drag
    // because the camera did.
    ExpectNear(chip->node().Position().XY(), at);
    EXPECT_TRUE(editor().chipInteraction->selectedChips.empty());
    EXPECT_EQ(editor().chipInteraction->currentState, ChipInteraction::State::None);
    ExpectNear(user.ToWorld(screen + Vec2{150, 60}), at);
    // The left button is the chip handler's again once let go.
    user.Click(at);
    EXPECT_EQ(editor().chipInteraction->selectedChips.size(), 1u);
}

TEST_F(ViewTest, SpaceAndAPressOnAnInputsDiscPansWithoutTogglingIt) {
    ChipSignal* input = AddInput(0);
    ASSERT_NE(input, nullptr);
    // Slightly to the right of the signal's own position, on the part that toggles when clicked.
    const Vec2 disc = input->node().Position().XY() + Vec2{0.12f, 0};
    platform.KeyDown(Key::Space);
    user.Frame();
    DragScreen(user.ToScreen(disc), user.ToScreen(disc) + Vec2{80, 0}, MouseButton::Left);
    platform.KeyUp(Key::Space);
    user.Frame();
    EXPECT_EQ(input->currentState, 0);
    EXPECT_NE(Eye(), Vec2(0, 0));
    // The same spot without Space does toggle, which shows that the earlier press was on the disc
    // and not beside it.
    user.Click(input->node().Position().XY() + Vec2{0.12f, 0});
    EXPECT_EQ(input->currentState, 1);
}

TEST_F(ViewTest, ASignalsPopupKeepsItsSizeAndItsPlaceBesideTheSignalAtEveryZoom) {
    ChipInterfaceEditor& bar = *editor().inputsEditor;
    const Vec2 at{bar.node().Position().x, 1};
    user.MoveTo(at);
    user.Frame();
    user.Click(at);
    ASSERT_EQ(bar.selectedSignals.size(), 1u);
    ASSERT_TRUE(bar.propertiesUI->Visible());
    const ChipSignal& signal = *bar.selectedSignals[0];
    const Rect before = bar.propertiesUI->ScreenRect();
    // Distance in pixels from the signal to the popup's left edge; it must stay the same at other
    // zooms.
    const float gap = before.x - user.ToScreen(signal.node().Position().XY()).x;
    EXPECT_GT(gap, 0);
    // The factors build on each other: first 3 times as near, then 3 x 0.5 = 1.5 times the
    // starting zoom.
    for (float factor : {3.f, 0.5f}) {
        SCOPED_TRACE(factor);
        view().ZoomAbout({800, 450}, factor);
        user.Frame();
        const Rect r = bar.propertiesUI->ScreenRect();
        EXPECT_NEAR(r.width, before.width, 1e-3f);
        EXPECT_NEAR(r.height, before.height, 1e-3f);
        EXPECT_NEAR(r.x - user.ToScreen(signal.node().Position().XY()).x, gap, 1e-2f);
        EXPECT_NEAR(r.Center().y, user.ToScreen(signal.node().Position().XY()).y, 1e-2f);
    }
}

TEST_F(ViewTest, TwoFingersPinchToZoomAndMoveTogetherToPan) {
    area().SetSize(area().baseSize * 2);
    const Vec2 a{600, 450}, b{1000, 450};
    const Vec2 middle = user.ToWorld({800, 450});
    // The fingers go down in separate frames, so the first acts as an ordinary press until the
    // second joins it.
    platform.TouchBegin(a, 1, 0);
    user.Frame();
    platform.TouchBegin(b, 1, 1);
    user.Frame();
    // Apart to twice the spread: twice as near, about the point between the fingers.
    for (int i = 1; i <= 4; ++i) {
        // Half the spread grows from 200 through 250 to 400 pixels, so the fingers end 800 apart
        // instead of 400 and the size halves.
        const float d = 200 + 50.f * static_cast<float>(i);
        platform.TouchMove({800 - d, 450}, 0);
        platform.TouchMove({800 + d, 450}, 1);
        user.Frame();
    }
    EXPECT_NEAR(Size(), view().startSize / 2, 1e-3f);
    ExpectNear(user.ToWorld({800, 450}), middle);
    // Both to the left: the point between them follows.
    for (int i = 1; i <= 4; ++i) {
        // Both fingers move 160 pixels left in four steps, to 240 and 1040, which puts their
        // middle at 640. Their spread stays at 800, so this part pans without zooming.
        platform.TouchMove({400 - 40.f * static_cast<float>(i), 450}, 0);
        platform.TouchMove({1200 - 40.f * static_cast<float>(i), 450}, 1);
        user.Frame();
    }
    ExpectNear(user.ToWorld({640, 450}), middle);
    platform.TouchEnd(1);
    user.Frame();
    platform.TouchEnd(0);
    user.Frame();
    // The first finger's press began a selection box; the second finger ended it.
    EXPECT_EQ(editor().chipInteraction->currentState, ChipInteraction::State::None);
    // The pan has to end once both fingers are lifted, or later input would go on moving the view.
    EXPECT_FALSE(view().Panning());
}

TEST_F(ViewTest, PickingIsExactAtEveryZoom) {
    // The size limit grows with the area, which makes room for the largest size tried below.
    area().SetSize(area().baseSize * 4);
    Chip* chip = PlaceChip("NOT", {2, 1});
    ASSERT_NE(chip, nullptr);
    const Aabb body = chip->bounds->Bounds();
    const Pin& pin = *chip->inputPins[0];
    // The pin's scale is its diameter, so half of it is the radius; taken before the loop, while
    // the pin is not highlighted.
    const float pinRadius = std::abs(pin.node().WorldMatrix().Scale2D().x) / 2;
    for (float size : {0.6f, 5.f, 15.f}) {
        SCOPED_TRACE(size);
        // ZoomAbout divides the size by its factor, so passing the present size over the wanted
        // one lands on the wanted one: from 5, a factor of 5 / 15 gives 15.
        view().ZoomAbout(user.ToScreen(body.Center()), Size() / size);
        ASSERT_NEAR(Size(), size, 1e-3f);
        // Clears the selection left by the previous pass; the spot must be free of chips and pins.
        user.Click(kEmptyPoint + Vec2{0, -2});
        ASSERT_TRUE(editor().chipInteraction->selectedChips.empty());
        // Just above the body picks nothing; just inside its top edge picks the chip.
        user.Click({body.Center().x, body.max.y + 0.01f});
        EXPECT_TRUE(editor().chipInteraction->selectedChips.empty());
        user.Click({body.Center().x, body.max.y - 0.01f});
        EXPECT_EQ(editor().chipInteraction->selectedChips, std::vector<Chip*>{chip});
        user.Click(kEmptyPoint + Vec2{0, -2});
        // A pin is under the pointer just inside its edge, and not just past it (met from
        // outside: a pin under the pointer grows).
        const Vec2 centre = pin.node().Position().XY();
        // Widens the resting radius by the difference between the interaction and drawn radii.
        // When the pin is drawn at Pin::radius, the two cancel and the edge is the interaction
        // radius.
        const float edge = pinRadius + Pin::interactionRadius - Pin::radius;
        user.MoveTo(centre + Vec2{0, edge + 0.005f});
        user.Frame();
        EXPECT_EQ(editor().pinAndWireInteraction->pinUnderMouse.get(), nullptr);
        user.MoveTo(centre + Vec2{0, edge - 0.005f});
        user.Frame();
        EXPECT_EQ(editor().pinAndWireInteraction->pinUnderMouse.get(), &pin);
        // Leaves the pin so that it shrinks back, and the next pass again meets it from outside at
        // its resting size.
        user.MoveTo(kEmptyPoint + Vec2{0, -2});
        user.Frame();
    }
}

}  // namespace
}  // namespace chipsmith
