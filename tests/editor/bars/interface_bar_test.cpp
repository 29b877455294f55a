/*
 * Plays a user with a simulated pointer and keys against the input and output bars, then compares
 * the bars' signals, picks, panel and drawn handles with what should follow. Fixture helpers turn
 * a height in a bar into a pointer position and make groups there, so the expected numbers rest on
 * that height and the spacing of 0.3 between signals. Ending an edit clears the pick only after
 * about a tenth of a second, which is why tests wait 0.12 s before they look. The last test
 * repeats group making on a bar copied from a template.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BarsFixture.h"
#include "editor/chips/Pin.h"
#include "platform/graphics/DrawList.h"
#include "platform/graphics/Renderer.h"
#include "platform/services/Log.h"

namespace chipsmith {
namespace {

using ::testing::ElementsAre;

constexpr float kEps = 1e-4f;

// The size check is fatal so the loop can't read past the shorter list. A fatal failure in a
// helper returns from the helper only, so the calling test carries on with its next line.
void ExpectHeights(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], kEps) << "signal " << i;
}

// Adds a look into the frame's draw list, because a handle is drawn as a mesh item and can't be
// examined as a node.
class InterfaceBar : public BarsFixture {
protected:
    // The handles drawn in the last frame, by look.
    std::vector<const DrawItem*> Handles(ChipInterfaceEditor& bar, const Material* look) {
        // An item counts as a handle when its colour equals the look's colour and its x is exactly
        // the bar's. The looks must therefore differ in colour to be told apart. The result points
        // into the draw list, so ask again after another frame rather than keep it.
        std::vector<const DrawItem*> found;
        for (const DrawItem& item : engine().drawList().items)
            if (item.kind == DrawItem::Kind::Mesh && item.color == look->color && item.matrix.tx == bar.node().Position().x)
                found.push_back(&item);
        return found;
    }
};

// One row for each bar: which bar to use and what must differ between them.
struct BarCase {
    bool inputs;
    // World x at which the signal must land. The properties panel is expected at this x plus the
    // bar's propertiesUIX.
    float spawnX;
    ChipSignal::Side side;
    // The state toggle is offered for signals of the input pin type, so the row for the output bar
    // expects it hidden.
    bool toggleOffered;
};

class EitherBar : public InterfaceBar, public ::testing::WithParamInterface<BarCase> {};

// Everything up to the release is checked with the button still down: the press alone places the
// signal, picks it and starts a drag.
TEST_P(EitherBar, AClickPlacesOneSignalOnTheContainerEdgeAndPicksIt) {
    const BarCase c = GetParam();
    ChipInterfaceEditor& bar = Bar(c.inputs);
    int added = 0;
    bar.onChipsAddedOrDeleted.Add([&] { ++added; });

    user.Press(InBar(bar, 1));
    ASSERT_EQ(bar.signals.size(), 1u);
    ChipSignal* s = bar.signals[0];
    EXPECT_NEAR(s->node().Position().x, c.spawnX, kEps);
    EXPECT_NEAR(Y(s), 1, kEps);
    EXPECT_NEAR(s->node().Position().z, container->Position().z + ChipInterfaceEditor::forwardDepth, kEps);
    EXPECT_EQ(s->node().Parent(), signalHolder);
    EXPECT_TRUE(s->node().ActiveInHierarchy());
    // A signal placed alone belongs to no group, which the bar marks with -1. Real group ids start
    // at 0.
    EXPECT_EQ(s->groupID, -1);
    EXPECT_FALSE(s->displayGroupDecimalValue);
    EXPECT_EQ(s->side, c.side);
    EXPECT_EQ(added, 1);

    EXPECT_THAT(bar.selectedSignals, ElementsAre(s));
    EXPECT_TRUE(bar.isDragging);
    EXPECT_TRUE(bar.propertiesUI->Visible());
    // The panel has two heights: x of the pair for a single signal, y for a group, where the two's
    // complement toggle needs room.
    EXPECT_EQ(bar.propertiesUI->size.y, bar.propertiesHeightMinMax.x);
    EXPECT_FALSE(bar.twosComplementToggle->Visible());
    EXPECT_EQ(bar.toggleButton->Visible(), c.toggleOffered);
    EXPECT_TRUE(bar.nameField->isFocused());
    EXPECT_NEAR(bar.propertiesUI->node().Position().x, c.spawnX + bar.propertiesUIX, kEps);
    EXPECT_NEAR(bar.propertiesUI->node().Position().y, 1, kEps);

    // Releasing ends the drag but not the pick, so the panel can still be used on the signal.
    user.Release();
    EXPECT_FALSE(bar.isDragging);
    EXPECT_THAT(bar.selectedSignals, ElementsAre(s));
}

INSTANTIATE_TEST_SUITE_P(Bars, EitherBar,
                         ::testing::Values(BarCase{true, -6, ChipSignal::Side::Left, true},
                                           BarCase{false, 6, ChipSignal::Side::Right, false}));

TEST_F(InterfaceBar, PlusThreeTimesThenAClickMakesAGroupOfFourCentredOnThePointer) {
    // Four signals have three gaps of 0.3, 0.9 in all. Half of that above the pointer at 1 gives
    // 1.45 for the first, and each next one is 0.3 lower.
    std::vector<ChipSignal*> group = CreateGroup(*inputsBar, 4, 1);
    ASSERT_EQ(group.size(), 4u);
    ExpectHeights(Heights(group), {1.45f, 1.15f, 0.85f, 0.55f});  // 2 x groupSpacing apart, top first
    for (ChipSignal* s : group) {
        EXPECT_EQ(s->groupID, 0);
        EXPECT_TRUE(s->displayGroupDecimalValue);
    }
    ASSERT_EQ(inputsBar->groupsByID.count(0), 1u);
    EXPECT_EQ(inputsBar->groupsByID[0], group);
    // The size falls back to 1 once a group is placed, while the id counter moves on so that no
    // later group shares id 0.
    EXPECT_EQ(inputsBar->currentGroupSize, 1);
    EXPECT_EQ(inputsBar->currentGroupID, 1);

    // With the size back at 1 this click makes a single signal. It uses up no group id, which is
    // why the next group of this bar gets 1 and not 2.
    user.Click(InBar(*inputsBar, -2));
    ASSERT_EQ(inputsBar->signals.size(), 5u);
    EXPECT_EQ(inputsBar->signals.back()->groupID, -1);
    EndPick();  // while the new signal's name has the keys, Plus is typed into it

    // The other bar counts its own ids.
    EXPECT_EQ(CreateGroup(*outputsBar, 2, 0).front()->groupID, 0);
    EXPECT_EQ(CreateGroup(*inputsBar, 2, -3).front()->groupID, 1);
}

// One row of key presses, all starting from a group size of 1.
struct SizeKeys {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::vector<Key> keys;
    int expected;
};

class GroupSizeKeys : public InterfaceBar, public ::testing::WithParamInterface<SizeKeys> {};

TEST_P(GroupSizeKeys, ChangeTheNextGroupWithinOneToEight) {
    // The bar reacts to size keys only while the pointer is over it, so the pointer has to arrive,
    // and a frame has to pass, before the first key.
    user.MoveTo(InBar(*inputsBar, 0));
    user.Frame();
    for (Key k : GetParam().keys) user.PressKey(k);
    EXPECT_EQ(inputsBar->currentGroupSize, GetParam().expected);
}

// Traced from 1: three different plus keys give 4, ten pluses stop at 8, minuses stay at 1, and
// three up with two down give 1 + 3 - 2 = 2.
INSTANTIATE_TEST_SUITE_P(
    Keys, GroupSizeKeys,
    ::testing::Values(SizeKeys{"AllThreePlusKeys", {Key::Plus, Key::KeypadPlus, Key::Equals}, 4},
                      SizeKeys{"StopsAtEight", std::vector<Key>(10, Key::Plus), 8},
                      SizeKeys{"StopsAtOne", {Key::Minus, Key::KeypadMinus, Key::Minus}, 1},
                      SizeKeys{"UpAndDown", {Key::Plus, Key::Plus, Key::Plus, Key::Minus, Key::KeypadMinus}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Three places where Plus must be ignored: outside the bar, over a handle, and during a drag. The
// size stays 1 throughout, so a key that slipped through at one step would also fail the later
// checks.
TEST_F(InterfaceBar, GroupSizeKeysActOnlyInsideTheBarAwayFromSignalsAndDrags) {
    CreateGroup(*inputsBar, 1, 0);

    user.MoveTo({0, 0});  // outside the bar
    user.Frame();
    user.PressKey(Key::Plus);
    EXPECT_EQ(inputsBar->currentGroupSize, 1);

    user.MoveTo(InBar(*inputsBar, 0));  // over the signal's handle
    user.Frame();
    user.PressKey(Key::Plus);
    EXPECT_EQ(inputsBar->currentGroupSize, 1);

    // Here the pointer is in the bar but away from the handle, so the drag itself has to be what
    // refuses the key.
    user.Press(InBar(*inputsBar, 0));  // dragging it, the pointer off the handle
    user.MoveHeld(InBar(*inputsBar, 2));
    user.MoveTo(InBar(*inputsBar, 3));
    platform.KeyDown(Key::Plus);
    user.Frame();
    platform.KeyUp(Key::Plus);
    EXPECT_EQ(inputsBar->currentGroupSize, 1);
}

// The whole group is shifted, never squeezed. Centred on 3.95 it would lie at 4.25, 3.95 and 3.65;
// moving it down by 0.35 puts the top handle's edge on the bar's edge and keeps the gaps of 0.3.
TEST_F(InterfaceBar, AGroupPlacedAtAnEndOfTheBarIsPushedBackInside) {
    std::vector<ChipSignal*> top = CreateGroup(*inputsBar, 3, 3.95f);
    EXPECT_NEAR(Y(top.front()) + inputsBar->handleSize.y / 2, inputsBar->BoundsTop(), kEps);
    ExpectHeights(Heights(top), {3.9f, 3.6f, 3.3f});

    std::vector<ChipSignal*> bottom = CreateGroup(*inputsBar, 2, -3.99f);
    // At the lower end it is the last signal that counts. Centred on -3.99 it would lie at -4.14,
    // so the pair has to move up.
    EXPECT_NEAR(Y(bottom.back()) - inputsBar->handleSize.y / 2, inputsBar->BoundsBottom(), kEps);
}

// When a group can't fit, both ends can't be kept inside. The top limit wins, so the first signal
// stays within the bar and the overflow goes out at the bottom. A single signal still lands
// exactly at the height asked for.
TEST_F(InterfaceBar, CalcYKeepsTheTopEndOfAGroupTallerThanTheBar) {
    inputsBar->groupSpacing = 1;  // 8 signals need 14 units, the bar has 8
    EXPECT_NEAR(inputsBar->CalcY(0, 8, 0) + inputsBar->handleSize.y / 2, inputsBar->BoundsTop(), kEps);
    EXPECT_NEAR(inputsBar->CalcY(0, 1, 0), 0, kEps);
}

TEST_F(InterfaceBar, PreviewsFollowThePointerOnlyWhileItHoversAnEmptyPartOfTheBar) {
    // Eight previews exist from the start, one for each signal of the largest group. They are
    // switched on and off rather than made when the size changes.
    ASSERT_EQ(inputsBar->previewSignals.size(), 8u);
    for (ChipSignal* p : inputsBar->previewSignals) {
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->node().ActiveSelf());
        EXPECT_FALSE(p->interactable);
        EXPECT_EQ(p->signalName, "Preview");
        EXPECT_EQ(p->node().Parent(), &inputsBar->node());
    }
    user.MoveTo(InBar(*inputsBar, 0));
    user.Frame();
    user.PressKey(Key::Plus);
    user.PressKey(Key::Plus);
    // The first currentGroupSize previews are active, here 1 + 2 = 3, and the rest stay off.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(inputsBar->previewSignals[i]->node().ActiveSelf(), i < 3) << i;
    ExpectHeights(Heights({inputsBar->previewSignals[0], inputsBar->previewSignals[1], inputsBar->previewSignals[2]}),
                  {0.3f, 0, -0.3f});
    EXPECT_NEAR(inputsBar->previewSignals[0]->node().Position().z, container->Position().z, kEps);
    // Previews get handles too, drawn in the highlighted look, so the count must match the three
    // active ones.
    EXPECT_EQ(Handles(*inputsBar, inputsBar->highlightedHandleMat.get()).size(), 3u);

    user.MoveTo({0, 0});
    user.Frame();
    for (ChipSignal* p : inputsBar->previewSignals) EXPECT_FALSE(p->node().ActiveSelf());
    EXPECT_TRUE(Handles(*inputsBar, inputsBar->highlightedHandleMat.get()).empty());
}

// One signal is put in each state at its own height, 2 picked, 0 hovered and -2 left alone, so the
// height of a drawn handle tells which signal it belongs to.
TEST_F(InterfaceBar, HandlesAreDrawnInTheirThreeLooks) {
    ChipSignal* a = CreateGroup(*inputsBar, 1, 2).front();
    ChipSignal* b = CreateGroup(*inputsBar, 1, 0).front();
    ChipSignal* c = CreateGroup(*inputsBar, 1, -2).front();
    user.Click(InBar(*inputsBar, 2));  // picks a
    user.MoveTo(InBar(*inputsBar, 0));  // hovers b
    user.Frame();

    auto picked = Handles(*inputsBar, inputsBar->selectedHandleMat.get());
    auto hovered = Handles(*inputsBar, inputsBar->highlightedHandleMat.get());
    auto plain = Handles(*inputsBar, inputsBar->handleMat.get());
    ASSERT_EQ(picked.size(), 1u);
    ASSERT_EQ(hovered.size(), 1u);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_NEAR(picked[0]->matrix.ty, Y(a), kEps);
    EXPECT_NEAR(hovered[0]->matrix.ty, Y(b), kEps);
    EXPECT_NEAR(plain[0]->matrix.ty, Y(c), kEps);
    // A picked handle has a z 0.1 below that of a plain one, measured from the bar's own z.
    EXPECT_NEAR(picked[0]->z, inputsBar->node().Position().z - 0.2f, kEps);
    EXPECT_NEAR(plain[0]->z, inputsBar->node().Position().z - 0.1f, kEps);
    // With no rotation, a and d of the matrix are the scale in x and y, so they must equal the
    // handle's size.
    EXPECT_NEAR(plain[0]->matrix.a, inputsBar->handleSize.x, kEps);
    EXPECT_NEAR(plain[0]->matrix.d, inputsBar->handleSize.y, kEps);

    inputsBar->handleCol = {0, 1, 0, 1};  // colours changed at run time show at once
    user.Frame();
    // The lookup goes by the material's present colour, so both the drawn item and the material
    // must have taken the new colour for this to hold.
    EXPECT_EQ(Handles(*inputsBar, inputsBar->handleMat.get())[0]->material->color, Color(0, 1, 0, 1));
}

// A group of four around 0 lies at 0.45, 0.15, -0.15 and -0.45. Grabbing 0.15 and moving to -1 is
// a shift of -1.15, which every member gets: the first goes to -0.7, the last to -1.6.
TEST_F(InterfaceBar, DraggingAGroupHandleMovesTheWholeGroupAsABlock) {
    std::vector<ChipSignal*> group = CreateGroup(*inputsBar, 4, 0);
    user.Press(InBar(*inputsBar, 0.15f));  // the handle of the second signal
    EXPECT_EQ(inputsBar->selectedSignals, group);
    EXPECT_NEAR(inputsBar->dragHandleStartY, 0, kEps);  // between the middle two
    EXPECT_EQ(inputsBar->propertiesUI->size.y, inputsBar->propertiesHeightMinMax.y);
    EXPECT_TRUE(inputsBar->twosComplementToggle->Visible());

    user.MoveHeld(InBar(*inputsBar, -1), 3);
    ExpectHeights(Heights(group), {-0.7f, -1.0f, -1.3f, -1.6f});
    user.Release();
    EXPECT_FALSE(inputsBar->isDragging);
    ExpectHeights(Heights(group), {-0.7f, -1.0f, -1.3f, -1.6f});
    // The panel stands at the middle of the group, halfway between -0.7 and -1.6.
    EXPECT_NEAR(inputsBar->propertiesUI->node().Position().y, -1.15f, kEps);
}

TEST_F(InterfaceBar, OfTwoHandlesAtEqualDistanceTheEarlierSignalIsPicked) {
    ChipSignal* first = CreateGroup(*inputsBar, 1, 1).front();
    ChipSignal* second = CreateGroup(*inputsBar, 1, -1).front();
    // Moving the node directly lays the second signal on the first, a tie that clicks alone would
    // not produce, since a click there picks the first signal instead of placing another.
    second->node().SetPosition(first->node().Position());
    user.Click(InBar(*inputsBar, 1.05f));
    EXPECT_THAT(inputsBar->selectedSignals, ElementsAre(first));
}

// The pair starts at 1.15 and 0.85, and the drag from 1.15 to -1 shifts both by -2.15. Escape has
// to restore the heights from the start of the drag, not just stop the movement.
TEST_F(InterfaceBar, EscapeDuringADragPutsTheSignalsBackAndEndsThePickAfterATenthOfASecond) {
    std::vector<ChipSignal*> group = CreateGroup(*inputsBar, 2, 1);
    user.Press(InBar(*inputsBar, 1.15f));
    user.MoveHeld(InBar(*inputsBar, -1));
    ExpectHeights(Heights(group), {-1.0f, -1.3f});

    platform.KeyDown(Key::Escape);
    user.Frame();
    platform.KeyUp(Key::Escape);
    ExpectHeights(Heights(group), {1.15f, 0.85f});
    EXPECT_EQ(inputsBar->selectedSignals, group);  // the pick lasts a moment longer

    user.MoveHeld(InBar(*inputsBar, -2));  // the button is still held: nothing follows it
    ExpectHeights(Heights(group), {1.15f, 0.85f});
    // Just longer than the delay before the pick is cleared. The button is still down here, so the
    // end of the pick must not depend on the release.
    user.Wait(0.12f);
    EXPECT_TRUE(inputsBar->selectedSignals.empty());
    EXPECT_FALSE(inputsBar->propertiesUI->Visible());
    user.Release();
    ExpectHeights(Heights(group), {1.15f, 0.85f});
    EXPECT_FALSE(inputsBar->isDragging);
}

TEST_F(InterfaceBar, ReturnEndsTheEditingWhereTheSignalsAreButKeypadEnterDoesNot) {
    ChipSignal* s = CreateGroup(*inputsBar, 1, 1).front();
    user.Drag(InBar(*inputsBar, 1), InBar(*inputsBar, 2));
    user.PressKey(Key::KeypadEnter);
    // Twice the delay, so an end wrongly begun by the keypad key would have shown by now.
    user.Wait(0.2f);
    EXPECT_THAT(inputsBar->selectedSignals, ElementsAre(s));

    user.PressKey(Key::Return);
    EXPECT_NEAR(Y(s), 2, kEps);
    user.Wait(0.12f);
    EXPECT_TRUE(inputsBar->selectedSignals.empty());
    EXPECT_FALSE(inputsBar->propertiesUI->Visible());
    EXPECT_NEAR(Y(s), 2, kEps);
}

TEST_F(InterfaceBar, TypingInTheNameFieldRenamesEveryPickedSignalAndItsPin) {
    std::vector<ChipSignal*> group = CreateGroup(*inputsBar, 3, 0);
    user.Click(InBar(*inputsBar, 0));
    ASSERT_TRUE(inputsBar->nameField->isFocused());
    // Plus and Equals are also group size keys. With the name field focused they must arrive as
    // text, and the one field renames all three signals.
    user.Type("A+B=C");
    for (ChipSignal* s : group) {
        EXPECT_EQ(s->signalName, "A+B=C");
        ASSERT_EQ(s->outputPins.size(), 1u);
        EXPECT_EQ(s->outputPins[0]->pinName, "A+B=C");
    }

    EndPick();
    user.Click(InBar(*inputsBar, 0.3f));  // picking again shows the name, caret at the end
    EXPECT_EQ(inputsBar->nameField->text(), "A+B=C");
    // The name has five characters, so position 5 is behind the last one and further typing
    // appends.
    EXPECT_EQ(inputsBar->nameField->caretPosition(), 5);
}

// All signals start at 0, then the third is set to 1 and the sixth to 2. Flipping swaps 0 and 1
// and skips the 2, which gives 1, 1, 0, 1, 1, 2, 1, 1.
TEST_F(InterfaceBar, TheToggleButtonFlipsEveryPickedInputThatIsLowOrHigh) {
    std::vector<ChipSignal*> group = CreateGroup(*inputsBar, 8, 0);
    group[2]->currentState = 1;
    group[5]->currentState = 2;  // neither low nor high: left alone
    std::vector<std::string> lines;
    // The handler holds a reference to the local list, so it must be removed before the test ends.
    // Otherwise a later log line would write into a list that is gone.
    auto sub = Log::onMessage().Add([&](LogLevel, const std::string& line) { lines.push_back(line); });
    user.Click(InBar(*inputsBar, Y(group[0])));
    ClickControl(*inputsBar->toggleButton);
    Log::onMessage().Remove(sub);

    std::vector<int> states;
    for (ChipSignal* s : group) states.push_back(s->currentState);
    EXPECT_EQ(states, (std::vector<int>{1, 1, 0, 1, 1, 2, 1, 1}));
    EXPECT_EQ(group[0]->indicatorRenderer->material().color, group[0]->palette->onCol);
    EXPECT_EQ(group[2]->indicatorRenderer->material().color, group[2]->palette->offCol);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Selected Signals: 8\n"), lines.end());
    // Toggling empties the pick at once, while the panel is checked only after the usual delay.
    EXPECT_TRUE(inputsBar->selectedSignals.empty());
    user.Wait(0.12f);
    EXPECT_FALSE(inputsBar->propertiesUI->Visible());
}

TEST_F(InterfaceBar, TogglingActsOnlyOnSignalsOfTheInputPinType) {
    ChipSignal* s = CreateGroup(*outputsBar, 1, 0).front();
    // The pick is set by hand because the panel hides the button for such a signal. The call shows
    // that ToggleSelected checks the pin type itself and doesn't rely on the hidden button.
    outputsBar->selectedSignals = {s};
    outputsBar->ToggleSelected();
    EXPECT_EQ(s->currentState, 0);
}

TEST_F(InterfaceBar, ThePinTypeDropDownSetsEveryPickedSignal) {
    std::vector<ChipSignal*> group = CreateGroup(*inputsBar, 2, 0);
    user.Click(InBar(*inputsBar, Y(group[0])));
    // Entry 1 of the drop-down stands for the Output type, so the order of its entries has to
    // agree with the types.
    inputsBar->pinType->SetValue(1);
    for (ChipSignal* s : group) EXPECT_EQ(s->pinType, ChipSignal::PinType::Output);
    EndPick();
    // The type changed while the panel was open, so the button is checked after a fresh pick of
    // the same group.
    user.Click(InBar(*inputsBar, Y(group[0])));
    EXPECT_FALSE(inputsBar->toggleButton->Visible());
}

// Signals start with two's complement on, so one click turns it off. Picking the middle signal
// must be enough to change all three.
TEST_F(InterfaceBar, TheTwosComplementToggleSetsTheWholePickedGroup) {
    std::vector<ChipSignal*> group = CreateGroup(*inputsBar, 3, 0);
    user.Click(InBar(*inputsBar, Y(group[1])));
    EXPECT_TRUE(inputsBar->twosComplementToggle->isOn());
    ClickControl(*inputsBar->twosComplementToggle);
    user.Frame();  // the panel's values reach the signals once the pointer leaves it
    EXPECT_TRUE(group[0]->useTwosComplement);
    user.MoveTo(InBar(*inputsBar, 3));
    user.Frame();
    for (ChipSignal* s : group) EXPECT_FALSE(s->useTwosComplement);
    EXPECT_TRUE(inputsBar->HasFocus());  // the press on the panel kept the focus on the bar
    EXPECT_FALSE(other->HasFocus());
}

TEST_F(InterfaceBar, DeletingAPickedGroupRemovesItsSignalsAndItsGroup) {
    ChipSignal* single = CreateGroup(*inputsBar, 1, 3).front();
    std::vector<ChipSignal*> group = CreateGroup(*inputsBar, 3, 0);
    std::vector<Chip*> deleted;
    int changes = 0;
    inputsBar->onDeleteChip.Add([&](Chip* c) { deleted.push_back(c); });
    // Subscribed after the groups are made, so only the deletion is counted: one change for the
    // whole group, against one onDeleteChip call for each signal.
    inputsBar->onChipsAddedOrDeleted.Add([&] { ++changes; });
    // A Ref turns false once its node is destroyed. Plain pointers would dangle in the last check.
    std::vector<Ref<Node>> nodes;
    for (ChipSignal* s : group) nodes.emplace_back(&s->node());

    user.Click(InBar(*inputsBar, 0));
    ClickControl(*inputsBar->deleteButton);

    // Members are deleted from the last to the first, and listeners see them in that order.
    EXPECT_EQ(deleted, (std::vector<Chip*>{group[2], group[1], group[0]}));
    EXPECT_EQ(changes, 1);
    EXPECT_THAT(inputsBar->signals, ElementsAre(single));
    EXPECT_EQ(inputsBar->groupsByID.count(0), 0u);
    EXPECT_TRUE(inputsBar->selectedSignals.empty());
    // Deleted signals are only switched off at first, because an undo may still need them.
    for (auto& n : nodes) EXPECT_FALSE(n->ActiveInHierarchy());
    EXPECT_TRUE(inputsBar->HasFocus());
    // Freed once no undo can bring them back.
    edits->Reset();
    user.Frame();
    for (auto& n : nodes) EXPECT_FALSE(n);
}

// No pick is ended by hand between the clicks, so each click has to replace the previous pick by
// itself, whether it falls on a handle or on an empty part.
TEST_F(InterfaceBar, AClickElsewhereInTheBarReplacesThePick) {
    std::vector<ChipSignal*> group = CreateGroup(*inputsBar, 2, 2);
    ChipSignal* single = CreateGroup(*inputsBar, 1, -2).front();

    user.Click(InBar(*inputsBar, Y(group[0])));
    user.Click(InBar(*inputsBar, Y(single)));
    EXPECT_THAT(inputsBar->selectedSignals, ElementsAre(single));

    user.Click(InBar(*inputsBar, 0));  // an empty part: a new signal, picked
    ASSERT_EQ(inputsBar->signals.size(), 4u);
    EXPECT_THAT(inputsBar->selectedSignals, ElementsAre(inputsBar->signals.back()));
}

TEST_F(InterfaceBar, ANewPickSoonAfterTheEditingEndedIsKept) {
    ChipSignal* a = CreateGroup(*inputsBar, 1, 2).front();
    ChipSignal* b = CreateGroup(*inputsBar, 1, -2).front();
    user.Click(InBar(*inputsBar, Y(a)));
    // Return starts the delayed end of the pick of a. That pending end must not clear the pick of
    // b made before it runs out.
    user.PressKey(Key::Return);
    user.Click(InBar(*inputsBar, Y(b)));  // within the tenth of a second
    user.Wait(0.2f);
    EXPECT_THAT(inputsBar->selectedSignals, ElementsAre(b));
    EXPECT_TRUE(inputsBar->propertiesUI->Visible());
}

TEST_F(InterfaceBar, AnotherHandlerTakesTheFocusOnlyOutsideTheBarAndNotDuringADrag) {
    ChipSignal* s = CreateGroup(*inputsBar, 1, 0).front();
    user.Press(InBar(*inputsBar, 0));  // the other handler asks in the same frame and is refused
    EXPECT_FALSE(other->HasFocus());
    // Makes the other handler ask for the focus all the time, so the drag alone keeps it from
    // being handed over although the pointer is outside the bar.
    other->requestsEveryFrame = true;
    user.MoveHeld({0, 0});  // dragging, the pointer has left the bar
    EXPECT_TRUE(inputsBar->HasFocus());
    EXPECT_FALSE(other->HasFocus());
    other->requestsEveryFrame = false;
    user.Release();

    user.Click({0, 0});
    EXPECT_TRUE(other->HasFocus());
    EXPECT_FALSE(inputsBar->HasFocus());
    EXPECT_THAT(inputsBar->selectedSignals, ElementsAre(s));  // ends a moment later
    user.Wait(0.12f);
    EXPECT_TRUE(inputsBar->selectedSignals.empty());

    user.MoveTo(InBar(*inputsBar, 2));  // coming back into the bar takes the focus back
    user.Frame();
    EXPECT_TRUE(inputsBar->HasFocus());
    // The other handler got the focus once and lost it once, when the pointer came back into the
    // bar.
    EXPECT_EQ(other->focusLost, 1);
}

TEST_F(InterfaceBar, AReleaseOverThePanelEndsTheDrag) {
    CreateGroup(*inputsBar, 1, 0);
    user.Press(InBar(*inputsBar, 0));
    // ScreenRect is in screen coordinates, so the pointer is moved through the platform and not
    // through user, which takes positions in the workspace.
    const Vec2 overPanel = inputsBar->nameField->ScreenRect().Center();
    platform.MovePointer(overPanel);
    user.Frame();
    platform.Release();
    user.Frame();
    user.Frame();
    EXPECT_FALSE(inputsBar->isDragging);
    // The focus isn't given away during a drag, so the other handler getting it here confirms that
    // the drag is really over.
    user.Click({0, 0});
    EXPECT_TRUE(other->HasFocus());
}

// Loading only moves the signal under the holder and lists it. The height is kept, no group is
// made and no change is reported, unlike a signal placed by a click.
TEST_F(InterfaceBar, LoadSignalTakesTheSignalAsItIs) {
    Node* copy = Instantiate(inputTemplate->node(), nullptr, {-6, 1.234f, -0.1f}, 0);
    auto* s = copy->GetComponent<ChipSignal>();
    int changes = 0;
    inputsBar->onChipsAddedOrDeleted.Add([&] { ++changes; });
    inputsBar->LoadSignal(s);
    EXPECT_THAT(inputsBar->signals, ElementsAre(s));
    EXPECT_EQ(s->node().Parent(), signalHolder);
    EXPECT_NEAR(Y(s), 1.234f, kEps);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(inputsBar->groupsByID.empty());
}

TEST_F(InterfaceBar, SignalsCreatedForAReopenedChipJoinTheBarOnRefresh) {
    std::vector<std::string> lines;
    auto sub = Log::onMessage().Add([&](LogLevel, const std::string& line) { lines.push_back(line); });
    int changes = 0;
    outputsBar->onChipsAddedOrDeleted.Add([&] { ++changes; });
    // The arguments are y, then x. The x is logged but doesn't decide the place: both signals end
    // up at the output bar's 6, although the first was given -6.
    outputsBar->CreateReopenedSignal(2.5f, -6);
    outputsBar->CreateReopenedSignal(9, 6);  // beyond the bar: not clamped
    Log::onMessage().Remove(sub);

    EXPECT_TRUE(outputsBar->signals.empty());
    ASSERT_EQ(outputsBar->createdPins.size(), 2u);
    // The change is reported when each signal is created, although the bar's own list stays empty
    // until the refresh.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(lines[0], "X -6");
    EXPECT_EQ(lines[1], "Y 2.5");

    // Copied first, since the refresh empties createdPins.
    std::vector<ChipSignal*> created = outputsBar->createdPins;
    outputsBar->RefreshCreatedHandles();
    EXPECT_EQ(outputsBar->signals, created);
    EXPECT_TRUE(outputsBar->createdPins.empty());
    ExpectHeights(Heights(created), {2.5f, 9});
    for (ChipSignal* s : created) {
        EXPECT_EQ(s->node().Parent(), signalHolder);
        EXPECT_NEAR(s->node().Position().x, 6, kEps);
        EXPECT_EQ(s->side, ChipSignal::Side::Right);
        EXPECT_EQ(s->groupID, -1);
    }
    EXPECT_TRUE(outputsBar->groupsByID.empty());
}

}  // namespace
}  // namespace chipsmith

namespace chipsmith {
namespace {

// The bars come with the chip editor, which is made by copying a template.
TEST_F(InterfaceBar, ACopiedBarTemplateIsACompleteBarOfItsOwn) {
    Node* library = engine().scene.CreateRoot("Bar Library");
    // Under an inactive root the template's components don't wake, so it stays a pure pattern for
    // copying.
    library->SetActive(false);
    InterfaceEditorTemplates::BarSetup setup{ChipInterfaceEditor::EditorType::Left, "Input Bar", {-kBarX, 0, 0},
                                             {0.5f, 8}, container, signalHolder, inputTemplate};
    ChipInterfaceEditor* tmpl = InterfaceEditorTemplates::BuildBar(*library, setup);

    Node* copyNode = Instantiate(tmpl->node(), inputsBar->node().Parent());
    auto* copy = copyNode->GetComponent<ChipInterfaceEditor>();
    ASSERT_NE(copy, tmpl);
    // References to nodes inside the template must point to their counterparts in the copy, while
    // those to objects outside it, such as inputTemplate, stay shared.
    EXPECT_NE(copy->nameField, tmpl->nameField);
    EXPECT_TRUE(copy->nameField->node().IsChildOf(copyNode));
    EXPECT_TRUE(copy->inputBounds && &copy->inputBounds->node() == copyNode);
    EXPECT_EQ(copy->signalTemplate, inputTemplate);
    for (ChipSignal* p : copy->previewSignals) EXPECT_EQ(p->node().Parent(), copyNode);
    for (ChipSignal* p : tmpl->previewSignals) EXPECT_EQ(p, nullptr);  // the template never ran

    // The copy replaces the input bar in the workspace.
    inputsBar->node().SetActive(false);
    *handlers = {copy, outputsBar, other};
    copy->InitAllHandlers(handlers);
    copy->edits = edits.get();
    // The driver keeps an order of its own, which has to name the copy as well or it would go on
    // running the old bar.
    engine().scene.Find("Chip Editor")->GetComponent<HandlerDriver>()->order = {copy, outputsBar, other};
    CreateGroup(*copy, 2, 0);
    EXPECT_EQ(copy->signals.size(), 2u);
    EXPECT_TRUE(tmpl->signals.empty());
    // The group was reported to the display on the copied node, so the link between bar and
    // display was also carried over to the copy.
    EXPECT_EQ(copyNode->GetComponent<DecimalDisplay>()->displayGroups.size(), 1u);
}

}  // namespace
}  // namespace chipsmith
