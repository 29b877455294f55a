/*
 * Checks the geometry and appearance of wires, from the pure curve function up to wires living in
 * a running workspace. The first tests feed anchor lists to Wire::GenerateDrawPoints and inspect
 * the points it returns. The rest build two NOT chips, begin or connect wires between their pins,
 * change keys, pins or positions, run a frame and then read the anchors, draw points, collider,
 * material and line. The frame between change and check matters, because colour, width and
 * following of moved pins are applied there. Copying the whole workspace is covered too, since a
 * copied wire has to refer to the copied pins.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editor/tools/MathUtility.h"
#include "interaction_workspace.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/physics/Collider2D.h"

namespace chipsmith::testing {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

std::vector<Vec2> Rounded(const std::vector<Vec2>& anchors, float curveSize = 0.5f, int resolution = 10) {
    std::vector<Vec2> out;
    Wire::GenerateDrawPoints(anchors, curveSize, resolution, out);
    return out;
}

TEST(WireRounding, AWireWithoutBendsIsOneStraightSegment) {
    // With no bend there is nothing to round, so even a curve size of 10, twice the segment's
    // length of 5, must leave just the two end points.
    for (float curve : {0.0f, 0.5f, 10.0f}) {
        auto points = Rounded({{0, 0}, {3, 4}}, curve);
        ASSERT_EQ(points.size(), 2u);
        ExpectNear(points[0], {0, 0});
        ExpectNear(points[1], {3, 4});
    }
}

TEST(WireRounding, ABendIsAQuadraticArcFromCurveSizeBeforeToCurveSizeAfter) {
    // The bend at (4, 0) has 4 units on both sides, so the full curve size of 0.5 fits: the arc
    // runs from (3.5, 0) to (4, 0.5). The straight parts add no points of their own beyond the
    // path's two ends, which is why the arc's ends are the second and the second-last point.
    auto points = Rounded({{0, 0}, {4, 0}, {4, 4}});
    ASSERT_GE(points.size(), 4u);
    ExpectNear(points.front(), {0, 0});
    ExpectNear(points[1], {3.5f, 0});  // the arc starts curveSize before the bend
    ExpectNear(points[points.size() - 2], {4, 0.5f});
    ExpectNear(points.back(), {4, 4});
    // The arc's middle (t = 1/2 of a Bezier with control point (4, 0)).
    Vec2 mid{0.25f * 3.5f + 0.5f * 4 + 0.25f * 4, 0.25f * 0 + 0.5f * 0 + 0.25f * 0.5f};
    // The sampled points need not hit t = 1/2 exactly, so the nearest one is sought. The distances
    // are squared: 0.01 means within 0.1 of the middle at (3.875, 0.125).
    float best = 1e9f;
    for (Vec2 p : points) best = std::min(best, (p - mid).SqrMagnitude());
    EXPECT_LT(best, 0.01f);
}

TEST(WireRounding, ShortSegmentsRoundFromMiddleToMiddle) {
    // Half of a 0.6 segment is 0.3, less than the curve size of 0.5, so the arc is cut back to the
    // segment middles. Without that limit, the arcs of two neighbouring bends could overlap on the
    // segment they share.
    auto points = Rounded({{0, 0}, {0.6f, 0}, {0.6f, 0.6f}});
    ExpectNear(points[1], {0.3f, 0});
    ExpectNear(points[points.size() - 2], {0.6f, 0.3f});
}

TEST(WireRounding, ADoubledAnchorGivesASharpCorner) {
    // The two equal anchors enclose a segment of length zero, which leaves no room for an arc on
    // that side of either bend. The path therefore runs along y = 0 to (2, 0) and then along x =
    // 2.
    auto points = Rounded({{0, 0}, {2, 0}, {2, 0}, {2, 2}});
    float nearest = 1e9f;
    for (Vec2 p : points) nearest = std::min(nearest, (p - Vec2{2, 0}).SqrMagnitude());
    EXPECT_LT(nearest, 0.001f);  // within the point spacing of the corner
    // Nothing of the path cuts the corner.
    for (Vec2 p : points) EXPECT_TRUE(std::abs(p.y) < 1e-5f || std::abs(p.x - 2) < 1e-5f) << p.x << "," << p.y;
}

TEST(WireRounding, PointsCloserThanTheSpacingAreDropped) {
    auto points = Rounded({{0, 0}, {0.05f, 0}, {0.05f, 0.05f}}, 0.5f, 50);
    // The arc would start at (0.025, 0), a squared distance of 0.000625 from the first point and
    // so below the spacing limit of 0.001. The loop stops before the last pair: the end point has
    // to be kept however close it lies, or the line would stop short of its pin.
    for (size_t i = 1; i + 1 < points.size(); ++i) EXPECT_GT((points[i] - points[i - 1]).SqrMagnitude(), 0.001f);
    ExpectNear(points.back(), {0.05f, 0.05f});
}

// Supplies a NOT chip on the left, another on the right and two ways to make a wire. GoogleTest
// builds a new fixture for each test, so wires and moved chips don't carry over.
class WireTest : public WorkspaceTest {
protected:
    // Leaves the wire in the state it has while the user is still drawing it: one end on the pin,
    // the other loose, and not yet listed in ws.wires.
    Wire* Begin(Pin* pin) {
        Wire* wire = Instantiate(*ws.wireTemplate, ws.wireHolder);
        wire->node().SetActive(true);
        wire->ConnectToFirstPin(pin);
        return wire;
    }
    // A connected wire between two chips made in code, as loading makes one.
    Wire* Connect(Pin* out, Pin* in, std::vector<Vec2> bends = {}) {
        // Place settles the wire's own geometry and ends, MakeConnection links the two pins, and
        // LoadWire enters the wire in the interaction handler's list. MakeConnection is given the
        // output pin first, even where a wire was drawn the other way round.
        Wire* wire = Begin(out);
        for (Vec2 b : bends) wire->AddAnchorPoint(b);
        wire->Place(in);
        Pin::MakeConnection(out, in);
        ws.wires->LoadWire(wire);
        return wire;
    }
    Chip* a = ws.PutNot({-4, 0});
    Chip* b = ws.PutNot({4, 2});
};

TEST_F(WireTest, BeginningAtAPinGivesTwoAnchorsOnThePin) {
    Wire* wire = Begin(a->outputPins[0]);
    // The first anchor stays on the pin and the second is the loose end that later follows the
    // pointer; both start at the same spot. The colour below is read before a frame has run, as
    // the next frame replaces it.
    ASSERT_EQ(wire->anchorPoints.size(), 2u);
    ExpectNear(wire->anchorPoints[0], ws.Out(a, 0));
    ExpectNear(wire->anchorPoints[1], ws.Out(a, 0));
    EXPECT_EQ(wire->mat->color, wire->editCol);
    EXPECT_FALSE(wire->wireConnected);
}

// previous is the last fixed anchor, from which the lock measures; pointer is where the loose end
// is asked to go.
struct AxisLockCase {
    Vec2 previous, pointer, expected;
};

class WireAxisLock : public WireTest, public ::testing::WithParamInterface<AxisLockCase> {};

TEST_P(WireAxisLock, LeftShiftSnapsTheLooseEndToTheNearerAxis) {
    const auto& c = GetParam();
    Wire* wire = Begin(a->outputPins[0]);
    // The last anchor is the loose end and the one before it is the reference for the lock. From
    // (0, 0) to (3, 1) the sideways distance of 3 beats 1, so y is held and the end lands on (3,
    // 0). From (1, 1) to (3, 3) both distances are 2, and x is held instead, giving (1, 3).
    wire->SetAnchorPoints({ws.Out(a, 0), c.previous, c.previous});
    platform.KeyDown(Key::LeftShift);
    // The frame makes the key change visible to the wire's input check; the same is done after the
    // release, when the loose end must follow the pointer exactly again.
    user.Frame();
    wire->UpdateWireEndPoint(c.pointer);
    ExpectNear(wire->anchorPoints.back(), c.expected);
    platform.KeyUp(Key::LeftShift);
    user.Frame();
    wire->UpdateWireEndPoint(c.pointer);
    ExpectNear(wire->anchorPoints.back(), c.pointer);
}

INSTANTIATE_TEST_SUITE_P(Cases, WireAxisLock,
                         ::testing::Values(AxisLockCase{{0, 0}, {3, 1}, {3, 0}},     // mostly sideways: horizontal
                                           AxisLockCase{{0, 0}, {1, -3}, {0, -3}},   // mostly up or down: vertical
                                           AxisLockCase{{1, 1}, {3, 3}, {1, 3}}));  // a tie: vertical

TEST_F(WireTest, AddingAnAnchorFixesABendAndStartsANewLooseEnd) {
    Wire* wire = Begin(a->outputPins[0]);
    // The loose end goes to (0, 0) first to show that this position is not kept: AddAnchorPoint
    // overwrites it with (0, 1) and appends a second (0, 1) as the new loose end, so two anchors
    // become three.
    wire->UpdateWireEndPoint({0, 0});
    wire->AddAnchorPoint({0, 1});
    ASSERT_EQ(wire->anchorPoints.size(), 3u);
    ExpectNear(wire->anchorPoints[1], {0, 1});
    ExpectNear(wire->anchorPoints[2], {0, 1});
}

TEST_F(WireTest, PlacingEndsOnThePinAndShapesTheColliderAlongTheCurve) {
    Wire* wire = Begin(a->outputPins[0]);
    wire->AddAnchorPoint({0, 0});
    wire->Place(b->inputPins[0]);
    EXPECT_TRUE(wire->wireConnected);
    ExpectNear(wire->anchorPoints.back(), ws.In(b, 0));
    // The collider takes the rounded draw points, not the anchors, so that clicks hit the line
    // where it is seen.
    EXPECT_EQ(wire->wireCollider->Points(), wire->drawPoints);
    EXPECT_FLOAT_EQ(wire->wireCollider->EdgeRadius(), 0.1f);
    EXPECT_EQ(wire->ChipOutputPin(), a->outputPins[0]);
    EXPECT_EQ(wire->ChipInputPin(), b->inputPins[0]);
}

TEST_F(WireTest, AWireBegunAtAnInputPinNamesTheOtherEndItsOutput) {
    // The drawing direction is reversed here: startPin is an input pin, so the output has to be
    // found by pin type and not by which end came first.
    Wire* wire = Begin(b->inputPins[0]);
    wire->Place(a->outputPins[0]);
    EXPECT_EQ(wire->ChipOutputPin(), a->outputPins[0]);
    EXPECT_EQ(wire->ChipInputPin(), b->inputPins[0]);
}

TEST_F(WireTest, ABranchOfASingleSegmentCopiesTheFirstAnchorThenTheNearestPointThenThePress) {
    Wire* parent = Connect(a->outputPins[0], b->inputPins[0]);
    Wire* branch = Instantiate(*ws.wireTemplate, ws.wireHolder);
    const Vec2 press{0, 5};
    // The press at (0, 5) lies off the parent, so the branch gets the parent's first anchor, the
    // closest point on its single segment and the press itself as loose end.
    branch->ConnectToFirstPinViaWire(a->outputPins[0], *parent, press);
    ASSERT_EQ(branch->anchorPoints.size(), 3u);
    ExpectNear(branch->anchorPoints[0], parent->anchorPoints[0]);
    ExpectNear(branch->anchorPoints[1],
               MathUtility::ClosestPointOnLineSegment(parent->anchorPoints[0], parent->anchorPoints[1], press));
    ExpectNear(branch->anchorPoints[2], press);
    EXPECT_EQ(branch->startPin, a->outputPins[0]);
}

TEST_F(WireTest, ABranchFollowsTheParentPathToTheNearestSegment) {
    Wire* parent = Connect(a->outputPins[0], b->inputPins[0], {{0, 0}, {0, 2}});
    Wire* branch = Instantiate(*ws.wireTemplate, ws.wireHolder);
    // The parent's anchors are the output pin, (0, 0), (0, 2) and the input pin. The press is 0.5
    // from (0, 1) on the middle segment, so the branch copies the anchors up to (0, 0), adds (0,
    // 1) and ends at the press.
    branch->ConnectToFirstPinViaWire(a->outputPins[0], *parent, {0.5f, 1});  // nearest: the segment (0,0)-(0,2)
    ASSERT_EQ(branch->anchorPoints.size(), 4u);
    ExpectNear(branch->anchorPoints[1], {0, 0});
    ExpectNear(branch->anchorPoints[2], {0, 1});
    ExpectNear(branch->anchorPoints[3], {0.5f, 1});
}

TEST_F(WireTest, ABranchOfAWireBegunAtItsInputStillStartsAtTheOutputPin) {
    // This parent stores its anchors from input to output: b's pin, (0, 2), a's pin. A branch must
    // walk them backwards; in stored order it would start at b's pin and hold four anchors instead
    // of three.
    Wire* parent = Begin(b->inputPins[0]);
    parent->AddAnchorPoint({0, 2});
    parent->Place(a->outputPins[0]);
    Pin::MakeConnection(a->outputPins[0], b->inputPins[0]);
    ws.wires->LoadWire(parent);
    Wire* branch = Instantiate(*ws.wireTemplate, ws.wireHolder);
    branch->ConnectToFirstPinViaWire(a->outputPins[0], *parent, {-1, -1});  // nearest: the segment at a
    ASSERT_EQ(branch->anchorPoints.size(), 3u);
    ExpectNear(branch->anchorPoints[0], ws.Out(a, 0));
    ExpectNear(branch->anchorPoints[2], {-1, -1});
}

TEST_F(WireTest, LeftAltDoublesTheBranchPointForASharpCorner) {
    Wire* parent = Connect(a->outputPins[0], b->inputPins[0]);
    platform.KeyDown(Key::LeftAlt);
    user.Frame();
    Wire* branch = Instantiate(*ws.wireTemplate, ws.wireHolder);
    branch->ConnectToFirstPinViaWire(a->outputPins[0], *parent, {0, 5});
    ASSERT_EQ(branch->anchorPoints.size(), 4u);
    // Compared exactly, not within a tolerance: the two anchors have to be the same point for the
    // segment between them to have no length and the corner to stay sharp.
    EXPECT_EQ(branch->anchorPoints[1], branch->anchorPoints[2]);
}

TEST_F(WireTest, DraggingBothChipsMovesTheBendsDraggingOneStretchesTheEndSegment) {
    Wire* wire = Connect(a->outputPins[0], b->inputPins[0], {{0, 0}, {0, 2}});
    user.Frame();

    // One end moves, so the bends stay where the user put them and the last segment alone
    // stretches to the new pin position.
    b->node().SetPosition({5, 3, 0});
    user.Frame();
    ExpectNear(wire->anchorPoints[1], {0, 0});
    ExpectNear(wire->anchorPoints[2], {0, 2});
    ExpectNear(wire->anchorPoints.back(), ws.In(b, 0));

    // Both chips move by (1, -1) before the next frame, so the wire sees the same offset at both
    // ends and shifts its bends by it: (0, 0) becomes (1, -1) and (0, 2) becomes (1, 1). A frame
    // between the two moves would look like two separate drags and leave the bends behind.
    for (Chip* c : {a, b}) c->node().SetPosition(c->node().Position() + Vec3{1, -1, 0});
    user.Frame();
    ExpectNear(wire->anchorPoints.front(), ws.Out(a, 0));
    ExpectNear(wire->anchorPoints[1], {1, -1});
    ExpectNear(wire->anchorPoints[2], {1, 1});
    ExpectNear(wire->anchorPoints.back(), ws.In(b, 0));
    EXPECT_EQ(wire->wireCollider->Points(), wire->drawPoints);
}

TEST_F(WireTest, AWireWhosePinsDidNotMoveRecomputesNothing) {
    Wire* wire = Connect(a->outputPins[0], b->inputPins[0], {{0, 0}});
    user.Frame();
    // A marker that any recomputation of the curve would wipe out.
    wire->drawPoints.push_back({99, 99});
    user.Frames(3);
    EXPECT_EQ(wire->drawPoints.back(), (Vec2{99, 99}));
    // Moving the output pin's chip proves the opposite case: the curve is rebuilt and the marker
    // disappears.
    a->node().SetPosition({-4, 0.5f, 0});
    user.Frame();
    EXPECT_NE(wire->drawPoints.back(), (Vec2{99, 99}));
}

// The expected colour is a pointer to a Palette member because the cases are built outside the
// fixture, where no workspace palette is at hand; the test applies it to ws.palette. State 2 is
// there to show that it is drawn like 1.
struct ColourCase {
    int state;
    Color Palette::*expected;
};

class WireColour : public WireTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(WireColour, AConnectedWireShowsTheStateOfItsOutputPin) {
    Wire* wire = Connect(a->outputPins[0], b->inputPins[0]);
    a->outputPins[0]->currentState = GetParam().state;
    user.Frame();
    EXPECT_EQ(wire->mat->color, (*ws.palette).*GetParam().expected);
    EXPECT_EQ(wire->lineRenderer->sharedMaterial(), wire->mat);
}

INSTANTIATE_TEST_SUITE_P(States, WireColour,
                         ::testing::Values(ColourCase{-1, &Palette::highZCol}, ColourCase{0, &Palette::offCol},
                                           ColourCase{1, &Palette::onCol}, ColourCase{2, &Palette::onCol}));

TEST_F(WireTest, AnUnconnectedWireIsOpaqueBlackAndKeepsItsDepth) {
    Wire* wire = Begin(a->outputPins[0]);
    user.Frame();
    // The edit colour set when the wire was begun lasts until the first frame, which paints a wire
    // without a connection black.
    EXPECT_EQ(wire->mat->color, Color::Black());
    EXPECT_FLOAT_EQ(wire->node().LocalPosition().z, 0);
}

TEST_F(WireTest, AConnectedWireLiesBehindTheChipsAndWidensWhenHighlighted) {
    Wire* wire = Connect(a->outputPins[0], b->inputPins[0]);
    wire->SetDepth(3);
    user.Frame();
    EXPECT_NEAR(wire->node().LocalPosition().z, 5.03f, 1e-5f);
    EXPECT_FLOAT_EQ(wire->lineRenderer->startWidth(), 0.1f);
    // Highlighting changes the width from 0.1 to 0.12 at both ends, so the line keeps an even
    // thickness.
    wire->SetSelectionState(true);
    user.Frame();
    EXPECT_FLOAT_EQ(wire->lineRenderer->startWidth(), 0.12f);
    EXPECT_FLOAT_EQ(wire->lineRenderer->endWidth(), 0.12f);
}

TEST_F(WireTest, EachWireHasAMaterialOfItsOwn) {
    Wire* one = Connect(a->outputPins[0], b->inputPins[0]);
    Chip* c = ws.PutNot({4, -2});
    Wire* two = Connect(a->outputPins[0], c->inputPins[0]);
    // Colour is written into the wire's material, so two wires sharing one would both show the
    // state of whichever was updated last. Sharing the template's material would spread the colour
    // to later copies as well.
    EXPECT_NE(one->mat, two->mat);
    EXPECT_NE(one->mat.get(), ws.wireTemplate->simpleMat.get());
}

TEST_F(WireTest, TheLineIsDrawnAtTheWiresDrawPoints) {
    Wire* wire = Connect(a->outputPins[0], b->inputPins[0], {{0, 0}});
    user.Frame();
    const DrawList& list = engine().drawList();
    const DrawItem* line = nullptr;
    // Keeps the last line item in the list, so the check relies on no other line being drawn after
    // this wire.
    for (const DrawItem& item : list.items)
        if (item.kind == DrawItem::Kind::Line) line = &item;
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(static_cast<size_t>(line->pointCount), wire->drawPoints.size());
    // Lines share one point array in the draw list; firstPoint is the offset at which this line's
    // points begin.
    for (int k = 0; k < line->pointCount; ++k)
        ExpectNear(list.points[static_cast<size_t>(line->firstPoint + k)], wire->drawPoints[static_cast<size_t>(k)]);
}

TEST_F(WireTest, ACopyOfAWorkspaceNamesTheCopiedPins) {
    Connect(a->outputPins[0], b->inputPins[0]);
    // Copying the root has to redirect references that point inside the copied tree: the wire's
    // pins, the handler's wire list and its lookup from input pin to wire. The chips are found in
    // tree order, so index 0 is the copy of a and index 1 the copy of b.
    Node* copy = Instantiate(*ws.root, nullptr);
    auto* copiedWire = copy->GetComponentInChildren<Wire>();
    auto copiedChips = copy->GetComponentsInChildren<Chip>();
    ASSERT_NE(copiedWire, nullptr);
    ASSERT_EQ(copiedChips.size(), 2u);
    EXPECT_EQ(copiedWire->startPin.get(), copiedChips[0]->outputPins[0]);
    EXPECT_EQ(copiedWire->endPin.get(), copiedChips[1]->inputPins[0]);
    EXPECT_NE(copiedWire->mat, ws.wires->allWires[0]->mat);
    auto* copiedHandler = copy->GetComponentInChildren<PinAndWireInteraction>();
    ASSERT_EQ(copiedHandler->allWires.size(), 1u);
    EXPECT_EQ(copiedHandler->allWires[0], copiedWire);
    EXPECT_EQ(copiedHandler->GetWire(copiedChips[1]->inputPins[0]), copiedWire);
}


// A wire is visited only when its pins tell it: it must still show every change after it settled,
// and a copy must follow the copied pins, not the original's.
TEST_F(WireTest, ASettledWireShowsEachChangeOfItsPinsAndACopyFollowsItsOwnPins) {
    Wire* wire = Connect(a->outputPins[0], b->inputPins[0]);
    user.Frames(3);
    Pin* out = a->outputPins[0];
    // Neighbouring states differ, so every pass is a real change. The list ends on 1 to leave the
    // original showing the on colour, which the copy's state of 0 is later told apart from.
    for (int state : {1, 0, -1, 1}) {
        out->currentState = state;
        user.Frame();
        EXPECT_EQ(wire->mat->color, state == -1 ? ws.palette->highZCol : state == 0 ? ws.palette->offCol : ws.palette->onCol)
            << "state " << state;
    }
    wire->selected = true;
    user.Frame();
    EXPECT_FLOAT_EQ(wire->lineRenderer->startWidth(), 0.12f) << "highlighted by the field alone";

    Node* copy = Instantiate(*ws.root, nullptr);
    user.Frame();
    auto* copiedWire = copy->GetComponentInChildren<Wire>();
    auto copiedChips = copy->GetComponentsInChildren<Chip>();
    ASSERT_NE(copiedWire, nullptr);
    // State and position change on the copied chip alone. If the copied wire still listened to the
    // original's pin, it would stay in the on colour and its first anchor would miss the pin that
    // moved up by 2.
    copiedChips[0]->outputPins[0]->currentState = 0;
    copiedChips[0]->node().SetPosition(copiedChips[0]->node().Position() + Vec3{0, 2, 0});
    user.Frame();
    EXPECT_EQ(copiedWire->mat->color, ws.palette->offCol);
    EXPECT_EQ(wire->mat->color, ws.palette->onCol);
    ExpectNear(copiedWire->anchorPoints.front(), copiedChips[0]->outputPins[0]->node().Position().XY());
    ExpectNear(wire->anchorPoints.front(), ws.Out(a, 0));
}
}  // namespace
}  // namespace chipsmith::testing
