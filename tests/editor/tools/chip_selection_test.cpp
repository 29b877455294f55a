/*
 * Checks how pointer input selects and drags chips, and how the selection is drawn. Three AND
 * chips stand in a row at x = 0, 3 and 6, each slightly nearer the viewer than the last. Presses,
 * boxes and drags change the selection and the interaction state, while frames and the selection
 * box are read back from the draw list of the latest frame. A test that checks drawing after a
 * change therefore runs a frame first, and focus requests from another handler show when a gesture
 * may be interrupted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "interaction_workspace.h"

namespace chipsmith::testing {
namespace {

using State = ChipInteraction::State;

class ChipSelection : public WorkspaceTest {
protected:
    ChipInteraction& chips() { return *ws.chips; }
    std::vector<Chip*>& selection() { return ws.chips->selectedChips; }
    // The selection frames (and box) drawn in the last frame.
    std::vector<DrawItem> SelectionDraws() {
        // Frames and box share one mesh, so tests tell them apart by count, colour and position.
        std::vector<DrawItem> out;
        for (const DrawItem& item : engine().drawList().items)
            if (item.mesh == chips().selectionMesh) out.push_back(item);
        return out;
    }
    void SelectByBox(Vec2 from, Vec2 to) { user.Drag(from, to, 2); }

    // These initialisers run in declaration order once the base fixture exists, so the chips enter
    // the workspace as a, b, c; selections made by a box are expected in that order.
    Chip* a = ws.PutAnd({0, 0}, -0.2f);
    Chip* b = ws.PutAnd({3, 0}, -0.4f);
    Chip* c = ws.PutAnd({6, 0}, -0.6f);
};

TEST_F(ChipSelection, ClickingAChipSelectsItAloneAndClickingAnotherReplacesIt) {
    user.Click({0, 0});
    EXPECT_EQ(selection(), std::vector<Chip*>{a});
    // Off centre but still on the chip, whose half height is 0.45.
    user.Click({3, 0.3f});
    EXPECT_EQ(selection(), std::vector<Chip*>{b});
    EXPECT_EQ(chips().currentState, State::None);
}

TEST_F(ChipSelection, APressOnEmptyWorkspaceEmptiesTheSelectionAtOnce) {
    user.Click({0, 0});
    user.Press({0, 3});
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(chips().currentState, State::SelectingChips);
    user.Release();
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(chips().currentState, State::None);
}

struct BoxCase {
    const char* what;
    Vec2 from, to;
    std::vector<int> selected;  // indices into {a, b, c}
};

class SelectionBox : public ChipSelection, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(SelectionBox, SelectsEveryChipItOverlaps) {
    const BoxCase& box = GetParam();
    SelectByBox(box.from, box.to);
    // The expected order is that of the chips, whichever way the box is dragged.
    std::vector<Chip*> all{a, b, c}, expected;
    for (int i : box.selected) expected.push_back(all[static_cast<size_t>(i)]);
    EXPECT_EQ(selection(), expected) << box.what;
}

// An AND is 1 wide and 0.9 high, so a's upper left corner is at (-0.5, 0.45). A box ending at
// (-0.49, 0.44) overlaps it by 0.01 each way, and one ending at (-0.53, 0.48) stops 0.03 short.
// The leftward box covers x from -0.3 to 4: it cuts a, holds b and misses c, which begins at 5.5.
INSTANTIATE_TEST_SUITE_P(Boxes, SelectionBox,
                         ::testing::Values(BoxCase{"a corner of a", {-2, 2}, {-0.49f, 0.44f}, {0}},
                                           BoxCase{"just short of a's corner", {-2, 2}, {-0.53f, 0.48f}, {}},
                                           BoxCase{"across two, dragged leftwards", {4, -1}, {-0.3f, 1}, {0, 1}},
                                           BoxCase{"all three", {-1, -1}, {7, 1}, {0, 1, 2}}));

TEST_F(ChipSelection, TheBoxIsDrawnWhileHeldAndNotAfterwards) {
    user.Press({-2, 2});
    user.MoveHeld({-1, 1});
    auto draws = SelectionDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].color, chips().selectionBoxCol);
    // The box runs from x = -2 to -1, so its centre is at -1.5 and its width is 1.
    EXPECT_FLOAT_EQ(draws[0].matrix.tx, -1.5f);
    EXPECT_FLOAT_EQ(draws[0].z, -0.5f);
    EXPECT_NEAR(draws[0].matrix.Scale2D().x, 1, 1e-5f);
    user.Release();
    user.Frame();
    EXPECT_TRUE(SelectionDraws().empty());
}

TEST_F(ChipSelection, DraggingMovesTheSelectionExactlyAndRestoresItsDepths) {
    SelectByBox({-1, -1}, {4, 1});
    user.Press({0, 0});
    user.MoveHeld({1.25f, -0.5f}, 3);
    // A held chip is lifted by 50 on top of its own depth, which keeps the order among the dragged
    // chips. The release must give back the exact former depths.
    EXPECT_NEAR(a->node().Position().z, -50.2f, 1e-4f);
    EXPECT_NEAR(b->node().Position().z, -50.4f, 1e-4f);
    user.Release();
    EXPECT_NEAR(a->node().Position().x, 1.25f, 1e-4f);
    EXPECT_NEAR(a->node().Position().y, -0.5f, 1e-4f);
    EXPECT_NEAR(b->node().Position().x, 4.25f, 1e-4f);
    EXPECT_FLOAT_EQ(a->node().Position().z, -0.2f);
    EXPECT_FLOAT_EQ(b->node().Position().z, -0.4f);
    EXPECT_EQ(selection(), (std::vector<Chip*>{a, b}));
    EXPECT_EQ(chips().currentState, State::None);
}

TEST_F(ChipSelection, ADragOutOfTheAreaShowsInvalidWhileHeldAndGoesBackOnRelease) {
    SelectByBox({2, -1}, {7, 1});  // b and c
    user.Press({3, 0});
    for (int step = 1; step <= 3; ++step) {
        // The pointer has moved 1.5, 2 and 2.5 from its press, which puts c at 7.5, 8 and 8.5 with
        // the area ending at 8. One chip outside is enough to mark the whole selection invalid.
        user.MoveHeld({4.0f + 0.5f * static_cast<float>(step), 0});  // c's frame lies beyond the right edge
        auto draws = SelectionDraws();
        ASSERT_EQ(draws.size(), 2u);
        for (const DrawItem& d : draws) EXPECT_EQ(d.color, chips().invalidPlacementCol) << "step " << step;
    }
    user.Release();
    // Both chips return, b included, although b itself never left the area.
    EXPECT_EQ(b->node().Position(), (Vec3{3, 0, -0.4f}));
    EXPECT_EQ(c->node().Position(), (Vec3{6, 0, -0.6f}));
    user.Frame();
    for (const DrawItem& d : SelectionDraws()) EXPECT_EQ(d.color, chips().selectionBoxCol);
}

TEST_F(ChipSelection, AChipExactlyAtTheAreasEdgePasses) {
    // Half the width of the placement box: the chip's width of 1, three quarters of the 0.1
    // padding, and one pin radius. A box ending exactly at 8 passes, and 0.001 further fails.
    const float halfWidth = (1 + 0.75f * 0.1f + Pin::radius) / 2;
    a->node().SetPosition({8 - halfWidth, 0, 0});
    selection() = {a};
    EXPECT_TRUE(chips().SelectedChipsWithinPlacementArea());
    a->node().SetPosition({8 - halfWidth + 0.001f, 0, 0});
    EXPECT_FALSE(chips().SelectedChipsWithinPlacementArea());
    selection().clear();
    // An empty selection has no chip that could be outside, so it passes.
    EXPECT_TRUE(chips().SelectedChipsWithinPlacementArea());
}

TEST_F(ChipSelection, PressingOneChipOfASelectionWithoutMovingPicksItAlone) {
    SelectByBox({-1, -1}, {7, 1});
    ASSERT_EQ(selection().size(), 3u);
    // The press alone cannot narrow the selection, since a drag from here moves the whole group;
    // without movement the click leaves only the pressed chip.
    user.Click({3, 0});
    EXPECT_EQ(selection(), std::vector<Chip*>{b});
    user.Click({3, 0});
    EXPECT_EQ(selection(), std::vector<Chip*>{b});
}

TEST_F(ChipSelection, APressOverTheInterfaceNeverChangesTheSelection) {
    user.Click({0, 0});
    // Makes every pointer position count as over the interface, so neither a click on a chip nor
    // one on empty workspace may reach the selection.
    engine().ui.pointerOverOverride = [](Vec2) { return true; };
    user.Click({3, 0});
    user.Click({0, 3});
    EXPECT_EQ(selection(), std::vector<Chip*>{a});
    EXPECT_EQ(chips().currentState, State::None);
}

TEST_F(ChipSelection, ABarTakingFocusEndsAnOpenBoxWithoutSelecting) {
    user.Press({-1, -1});
    user.MoveHeld({1, 1});
    ws.inputBar->RequestFocus();  // as the bar does when the pointer enters its input area
    EXPECT_TRUE(ws.inputBar->HasFocus());
    EXPECT_EQ(chips().currentState, State::None);
    // The box would now cover all three chips if it were still open, so an empty selection shows
    // that losing focus really ended it.
    user.MoveHeld({7, 1});
    user.Release();
    EXPECT_TRUE(selection().empty());
}

TEST_F(ChipSelection, DraggingRefusesFocusToOtherHandlers) {
    user.Press({0, 0});
    user.MoveHeld({1, 0});
    ws.inputBar->RequestFocus();
    // Unlike an open box, a drag holds on to focus, so the chips cannot be left lifted halfway.
    EXPECT_FALSE(ws.inputBar->HasFocus());
    EXPECT_EQ(chips().currentState, State::MovingOldChips);
    user.Release();
}

TEST_F(ChipSelection, ARotatedChipIsTestedUnrotatedButFramedRotated) {
    // Unrotated the frame is 1.1825 wide and 1 high: at x = 7.45 it crosses the right edge, though
    // the chip turned a quarter would not.
    user.Click({0, 0});
    user.PressKey(Key::Q);
    a->node().SetPosition({7.45f, 0, 0});
    user.Frame();
    EXPECT_FALSE(chips().SelectedChipsWithinPlacementArea());
    auto draws = SelectionDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NEAR(draws[0].matrix.RotationDegrees(), 90, 1e-3f);
    // The frame is drawn 0.5 nearer the viewer than its chip, here at depth 0.
    EXPECT_NEAR(draws[0].z, -0.5f, 1e-5f);
    EXPECT_EQ(draws[0].color, chips().invalidPlacementCol);
}

TEST_F(ChipSelection, TheFrameIsThePlacementBoxWithTheZoomsPadding) {
    user.Click({3, 0});
    chips().selectionBoundsBorderPadding = 0.4f;
    user.Frame();
    auto draws = SelectionDraws();
    ASSERT_EQ(draws.size(), 1u);
    Vec2 scale = draws[0].matrix.Scale2D();
    // Only three quarters of the padding goes into the width, beside the pin radius, while the
    // height takes all of it: 0.9 + 0.4 = 1.3.
    EXPECT_NEAR(scale.x, 1 + 0.75f * 0.4f + Pin::radius, 1e-5f);
    EXPECT_NEAR(scale.y, 0.9f + 0.4f, 1e-5f);
    EXPECT_NEAR(draws[0].matrix.tx, 3, 1e-5f);
    EXPECT_NEAR(draws[0].z, -0.9f, 1e-5f);
}

// Each placement brings chips 0.2 nearer the viewer; a workspace of hundreds of chips goes past
// the depth the pointer's ray starts from, and its newest chips must still be pickable.
TEST_F(ChipSelection, ChipsNearerThanTheRaysOriginStayPickable) {
    Chip* deep = ws.PutNot({0, 3}, -250);
    user.Click({0, 3});
    EXPECT_EQ(selection(), std::vector<Chip*>{deep});
    user.Drag({0, 3}, {1, 3});
    EXPECT_NEAR(deep->node().Position().x, 1, 1e-4f);
    EXPECT_FLOAT_EQ(deep->node().Position().z, -250);
}

TEST_F(ChipSelection, OverlappingChipsPickTheOneNearestTheViewer) {
    Chip* top = ws.PutAnd({0.2f, 0}, -5);
    // The point lies on both a, at depth -0.2, and the new chip, at -5; the smaller depth wins.
    user.Click({0.1f, 0});
    EXPECT_EQ(selection(), std::vector<Chip*>{top});
}

}  // namespace
}  // namespace chipsmith::testing
