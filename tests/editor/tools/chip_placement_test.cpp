/*
 * Follows chips through spawning, placing, cancelling, copying, pasting, rotating and deleting,
 * driven by simulated pointer and key input. Spawned chips form the selection and wait in
 * PlacingNewChips, following the pointer; only a click within the area puts them into allChips and
 * returns the state to None. The z coordinate is the stacking depth, with smaller values nearer
 * the viewer, and chips being placed or dragged are lifted far forward until they are set down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "interaction_workspace.h"

namespace chipsmith::testing {
namespace {

using State = ChipInteraction::State;

// Compares depth as well as place, with a tolerance because positions come from float sums.
void ExpectAt(const Chip* chip, Vec3 expected) {
    const Vec3 p = chip->node().Position();
    EXPECT_NEAR(p.x, expected.x, 1e-4f);
    EXPECT_NEAR(p.y, expected.y, 1e-4f);
    EXPECT_NEAR(p.z, expected.z, 1e-4f);
}

class ChipPlacement : public WorkspaceTest {
protected:
    ChipInteraction& chips() { return *ws.chips; }
    // A reference to the live selection: read it again after each input, and copy it if the
    // earlier state matters.
    std::vector<Chip*>& selection() { return ws.chips->selectedChips; }
    // Without a template this spawns an AND. The result is null when the interaction refuses to
    // spawn.
    Chip* Spawn(const Chip* chipTemplate = nullptr) {
        return chips().SpawnChip(chipTemplate ? *chipTemplate : *ws.andTemplate);
    }

    // Three NOTs wired a -> b -> c, with a and b picked by a selection box.
    struct Chain {
        Chip* a = nullptr;
        Chip* b = nullptr;
        Chip* c = nullptr;
    };
    // The assertion inside only returns from this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well. The box spans x from -3 to 3, which takes in a and
    // b but not c at 6.
    void ChainWithFirstTwoSelected(Chain& chain) {
        chain = {ws.PutNot({-2, 0}), ws.PutNot({2, 0}), ws.PutNot({6, 0})};
        user.Drag(ws.Out(chain.a, 0), ws.In(chain.b, 0));
        user.Drag(ws.Out(chain.b, 0), ws.In(chain.c, 0));
        user.Drag({-3, -1}, {3, 1}, 2);
        ASSERT_EQ(selection(), (std::vector<Chip*>{chain.a, chain.b}));
    }
};

TEST_F(ChipPlacement, ASpawnedChipFollowsThePointerAndIsPlacedByAClick) {
    Chip* chip = Spawn();
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chips().currentState, State::PlacingNewChips);
    user.MoveTo({1, 2});
    user.Frame();
    ExpectAt(chip, {1, 2, ChipInteraction::dragDepth});
    // A waiting chip is not yet part of the workspace's chips; that happens on the click.
    EXPECT_TRUE(chips().allChips.empty());
    user.Click({2, 1});
    // The first chip placed in an empty workspace leaves the drag depth and settles at -0.2.
    ExpectAt(chip, {2, 1, -0.2f});
    EXPECT_EQ(chips().allChips, std::vector<Chip*>{chip});
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(chips().currentState, State::None);
}

TEST_F(ChipPlacement, ChipsSpawnedTogetherStackUnderThePointerAndArePlacedTogether) {
    Chip* earlier = ws.PutNot({-5, 3}, -1);
    Chip* one = Spawn();
    Chip* two = Spawn(ws.notTemplate);
    Chip* three = Spawn();
    EXPECT_EQ(selection(), (std::vector<Chip*>{one, two, three}));
    user.MoveTo({0, 2});
    user.Frame();
    ExpectAt(one, {0, 2, -50});
    // Each chip hangs below the previous one by that one's height plus 0.15. The AND above gives
    // 0.9 + 0.15 and the NOT gives 0.6 + 0.15, so the heights are 2, 0.95 and 0.2.
    ExpectAt(two, {0, 2 - (0.9f + 0.15f), -50});
    ExpectAt(three, {0, 2 - (0.9f + 0.15f) - (0.6f + 0.15f), -50});
    user.Click({0, 2});
    // Depths continue from the earlier chip at -1 in steps of 0.2, handed out from the last
    // spawned to the first: three gets -1.2, two -1.4 and one -1.6. The order in allChips is still
    // the order of spawning.
    EXPECT_NEAR(one->node().Position().z, -1.6f, 1e-5f);
    EXPECT_NEAR(two->node().Position().z, -1.4f, 1e-5f);
    EXPECT_NEAR(three->node().Position().z, -1.2f, 1e-5f);
    EXPECT_EQ(chips().allChips, (std::vector<Chip*>{earlier, one, two, three}));
}

TEST_F(ChipPlacement, APressWithAWaitingChipOutsideTheAreaIsIgnored) {
    Chip* chip = Spawn();
    // The area ends at x = 8 and the chip reaches more than 0.2 to each side of its centre, so it
    // would stick out. The click leaves it waiting, and the next one can still place it.
    user.Click({7.8f, 0});
    EXPECT_EQ(chips().currentState, State::PlacingNewChips);
    EXPECT_TRUE(chips().allChips.empty());
    user.Click({6, 0});
    EXPECT_EQ(chips().allChips, std::vector<Chip*>{chip});
}

enum class Cancel { Escape, Backspace, Delete, RightPress };

class CancelPlacement : public ChipPlacement, public ::testing::WithParamInterface<Cancel> {};

TEST_P(CancelPlacement, RemovesTheWaitingChipsAndNothingElse) {
    Chip* earlier = ws.PutNot({-5, 3});
    // A Ref turns false once its chip is gone, which a raw pointer could not show.
    Ref<Chip> one = Spawn();
    Ref<Chip> two = Spawn();
    user.MoveTo({0, 0});
    user.Frame();
    switch (GetParam()) {
        case Cancel::Escape: user.PressKey(Key::Escape); break;
        case Cancel::Backspace: user.PressKey(Key::Backspace); break;
        case Cancel::Delete: user.PressKey(Key::Delete); break;
        case Cancel::RightPress: user.Click({0, 0}, MouseButton::Right); break;
    }
    EXPECT_FALSE(one);
    EXPECT_FALSE(two);
    EXPECT_EQ(chips().allChips, std::vector<Chip*>{earlier});
    EXPECT_TRUE(chips().newChipsToPlace.empty());
    EXPECT_EQ(chips().currentState, State::None);
    // Chips that were never placed are not reported as deleted.
    EXPECT_TRUE(ws.deleted.empty());
}

INSTANTIATE_TEST_SUITE_P(Inputs, CancelPlacement,
                         ::testing::Values(Cancel::Escape, Cancel::Backspace, Cancel::Delete, Cancel::RightPress));

TEST_F(ChipPlacement, PlacingRefusesFocusSoNoWireCanStart) {
    Chip* other = ws.PutNot({-5, 0});
    Spawn();
    user.MoveTo({0, 0});
    user.Frame();
    user.Press(ws.Out(other, 0));  // places the chip there; no wire begins
    EXPECT_EQ(ws.wires->currentState, PinAndWireInteraction::State::None);
    user.Release();
}

TEST_F(ChipPlacement, SpawningWhileAWireIsDrawnMakesNoChip) {
    Chip* other = ws.PutNot({-5, 0});
    // A click on an output pin, press and release, leaves a wire following the pointer, so the
    // wire interaction is busy when the spawn is tried.
    user.Click(ws.Out(other, 0));
    ASSERT_EQ(ws.wires->currentState, PinAndWireInteraction::State::PlacingWire);
    EXPECT_EQ(Spawn(), nullptr);
    // The one child is the NOT placed above, so the refused spawn left no stray node behind.
    EXPECT_EQ(ws.chipHolder->ChildCount(), 1u);
    EXPECT_EQ(chips().currentState, State::None);
}

TEST_F(ChipPlacement, DeletingWhilePlacingLeavesNothingWaitingUntilTheNextPress) {
    Ref<Chip> waiting = Spawn();
    // Removes the waiting chip but not the placing state; the next press then finds nothing to
    // place and ends it.
    chips().DeleteSelectedChips();
    user.Frame();
    EXPECT_FALSE(waiting);
    EXPECT_EQ(chips().currentState, State::PlacingNewChips);
    user.Click({0, 0});
    EXPECT_EQ(chips().currentState, State::None);
    EXPECT_TRUE(chips().allChips.empty());
}

TEST_F(ChipPlacement, CopyAndPastePutTheChipsMeanAtThePointer) {
    Chip* a = ws.PutAnd({0, 0});
    Chip* b = ws.PutAnd({2, 2}, -0.4f);
    user.Drag({-1, -1}, {3, 3}, 2);
    ASSERT_EQ(selection(), (std::vector<Chip*>{a, b}));
    user.Chord(Key::LeftControl, Key::C);
    // The mean of (0, 0) and (2, 2). Each pasted chip keeps its offset from this point, so a paste
    // at (10, 10) lands on (9, 9) and (11, 11), with the depths unchanged.
    EXPECT_EQ(chips().copyPosition, (Vec2{1, 1}));
    ASSERT_EQ(chips().copiedChips.size(), 2u);
    // The clipboard holds real chips, kept inactive so that they take no part in the workspace.
    for (Chip* copy : chips().copiedChips) EXPECT_FALSE(copy->node().ActiveInHierarchy());

    user.MoveTo({10, 10});
    user.Chord(Key::RightControl, Key::V);
    ASSERT_EQ(selection().size(), 2u);
    ExpectAt(selection()[0], {9, 9, 0});
    ExpectAt(selection()[1], {11, 11, -0.4f});
    // Pasted chips join the workspace at once, without the placing click that spawned chips need.
    EXPECT_EQ(chips().allChips.size(), 4u);
    EXPECT_EQ(chips().currentState, State::None);

    user.MoveTo({0, 0});
    user.Chord(Key::LeftControl, Key::V);  // again, from the same clipboard
    EXPECT_EQ(chips().allChips.size(), 6u);
    ExpectAt(selection()[0], {-1, -1, 0});

    user.Click({2, 2});
    user.Drag({2, 2}, {4, 4});
    user.Chord(Key::LeftControl, Key::C);
    // A new copy replaces the clipboard and takes the chip's present place: the two earlier copies
    // are gone, and the mean of one chip is its own position.
    EXPECT_EQ(chips().copyPosition, (Vec2{4, 4}));
    EXPECT_EQ(chips().copiedChips.size(), 1u);
}

TEST_F(ChipPlacement, PastedChipsStartUnconnectedAndTheOriginalsKeepTheirWires) {
    Chain chain;
    ASSERT_NO_FATAL_FAILURE(ChainWithFirstTwoSelected(chain));
    auto [a, b, c] = chain;
    user.Chord(Key::LeftControl, Key::C);
    user.MoveTo({0, -3});
    user.Chord(Key::LeftControl, Key::V);
    ASSERT_EQ(selection().size(), 2u);
    for (Chip* pasted : selection()) {
        // Even the wire from a to b, with both ends among the copied chips, is not reproduced.
        EXPECT_EQ(pasted->inputPins[0]->parentPin, nullptr);
        EXPECT_TRUE(pasted->outputPins[0]->childPins.empty());
    }
    EXPECT_EQ(b->inputPins[0]->parentPin, a->outputPins[0]);
    // Comparing the whole list also shows that no pin of a copy was added to the original's
    // connections.
    EXPECT_EQ(a->outputPins[0]->childPins, std::vector<Pin*>{b->inputPins[0]});
    EXPECT_EQ(c->inputPins[0]->parentPin, b->outputPins[0]);
    EXPECT_EQ(b->outputPins[0]->childPins, std::vector<Pin*>{c->inputPins[0]});
    EXPECT_EQ(ws.wires->allWires.size(), 2u);
}

TEST_F(ChipPlacement, CopyingWhileDraggingKeepsTheLiftedDepth) {
    Chip* a = ws.PutAnd({0, 0}, -0.2f);
    user.Press({0, 0});
    user.MoveHeld({1, 0});
    platform.KeyDown(Key::LeftControl);
    user.PressKey(Key::C);
    platform.KeyUp(Key::LeftControl);
    user.Release();
    ExpectAt(a, {1, 0, -0.2f});
    user.MoveTo({-3, 0});
    user.Chord(Key::LeftControl, Key::V);
    ASSERT_EQ(selection().size(), 1u);
    // The copy was taken while the chip was lifted by 50, from -0.2 to -50.2, and the clipboard
    // keeps that depth. The original itself is back at -0.2 after the release.
    ExpectAt(selection()[0], {-3, 0, -50.2f});
}

TEST_F(ChipPlacement, PastingAnEmptyClipboardOnlyEmptiesTheSelection) {
    ws.PutAnd({0, 0});
    user.Click({0, 0});
    user.Chord(Key::LeftControl, Key::V);
    // The chip selected by the click is deselected although there is nothing to put in its place.
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(chips().allChips.size(), 1u);
}

struct RotationCase {
    std::vector<std::vector<Key>> frames;  // keys going down together, one entry per frame
    float expected;
};

class Rotation : public ChipPlacement, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(Rotation, TurnsEachSelectedChipAboutItsOwnCentre) {
    Chip* a = ws.PutAnd({0, 0});
    Chip* b = ws.PutAnd({3, 0});
    user.Drag({-1, -1}, {4, 1}, 2);
    ASSERT_EQ(selection().size(), 2u);
    // Keys are released for a frame between entries, so that each entry counts as a new press.
    // Four presses of E make a full turn and read as 0.
    for (const auto& keys : GetParam().frames) {
        for (Key k : keys) platform.KeyDown(k);
        user.Frame();
        for (Key k : keys) platform.KeyUp(k);
        user.Frame();
    }
    for (Chip* chip : {a, b}) EXPECT_NEAR(chip->node().Rotation(), GetParam().expected, 1e-4f);
    // Turning the pair about its common centre at (1.5, 0) would have moved b.
    ExpectAt(b, {3, 0, 0});
}

// Angles are read back from 0 up to 360, so a turn of -90 is expected as 270. E and Q in the same
// frame cancel out.
INSTANTIATE_TEST_SUITE_P(Keys, Rotation,
                         ::testing::Values(RotationCase{{{Key::E}}, 270},  // clockwise: -90
                                           RotationCase{{{Key::Q}}, 90},
                                           RotationCase{{{Key::E}, {Key::E}, {Key::E}, {Key::E}}, 0},
                                           RotationCase{{{Key::E, Key::Q}}, 0}));

TEST_F(ChipPlacement, RotatingWhilePlacingTurnsTheWaitingChips) {
    Chip* chip = Spawn();
    user.MoveTo({0, 0});
    user.PressKey(Key::Q);
    EXPECT_NEAR(chip->node().Rotation(), 90, 1e-4f);
}

TEST_F(ChipPlacement, BackspaceDeletesTheSelectionLastFirstWithItsWires) {
    Chain chain;
    ASSERT_NO_FATAL_FAILURE(ChainWithFirstTwoSelected(chain));
    auto [a, b, c] = chain;
    Ref<Chip> refA = a, refB = b;
    user.PressKey(Key::Backspace);
    // The selection is a, b, so deletion reports b before a.
    EXPECT_EQ(ws.deleted, (std::vector<Chip*>{b, a}));
    EXPECT_EQ(chips().allChips, std::vector<Chip*>{c});
    // Out of the workspace at once; freed once no undo can bring them back.
    EXPECT_FALSE(refA->node().ActiveInHierarchy());
    EXPECT_FALSE(refB->node().ActiveInHierarchy());
    EXPECT_TRUE(ws.wires->allWires.empty());
    // The wire from b to c goes too, although c survives, and c's input must not keep pointing at
    // a pin of the deleted chip.
    EXPECT_EQ(c->inputPins[0]->parentPin, nullptr);
    // Dropping the edit history removes the last reason to keep the deleted chips; the following
    // frame frees them.
    ws.edits->Reset();
    user.Frame();
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refB);
}

// The second tap also presses on the chip it deletes, in the same frame: the chip must be out of
// reach at once, not only when it is freed at the end of the frame.
TEST_F(ChipPlacement, ADoubleTapDeletesTheSelection) {
    Chip* a = ws.PutNot({-2, 0});
    user.Tap({-2, 0});
    ASSERT_EQ(selection(), std::vector<Chip*>{a});
    user.Tap({-2, 0}, 2);
    EXPECT_TRUE(chips().allChips.empty());
    EXPECT_EQ(ws.deleted, std::vector<Chip*>{a});
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(chips().currentState, State::None);
    user.Frames(2);
}

}  // namespace
}  // namespace chipsmith::testing
