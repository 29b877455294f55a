/*
 * Checks what each physics query counts as a hit and which collider it prefers. Point, ray and
 * circle queries return the collider with the smallest z, a box query returns all that it touches,
 * and each of them filters by the layer of the node. Expected results are worked out by hand from
 * small shapes, mostly kept in tables with points just inside and just outside an edge. Where a
 * row changes a node's transform, it gets a scene of its own so that earlier shapes cannot
 * interfere.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics_test_scene.h"
#include "platform/graphics/Camera.h"

namespace chipsmith {
namespace {

class PhysicsQueries : public ::testing::Test, public PhysicsScene {};

TEST_F(PhysicsQueries, RayFindsTheSmallestDepthFirstWhateverTheOrderOfCreation) {
    // The same kind of stack is built in different orders of creation, so the result cannot depend
    // on which box came first. In the last row two boxes tie at 5, but the third one at -1 lies in
    // front of both.
    const float depthOrders[][3] = {{-3, 0, 2}, {2, 0, -3}, {0, -3, 2}, {5, 5, -1}};
    for (const auto& depths : depthOrders) {
        PhysicsScene scene;
        Collider2D* nearest = nullptr;
        float nearestZ = std::numeric_limits<float>::infinity();
        for (float z : depths) {
            Collider2D* c = scene.Box({0, 0, z}, {2, 2});
            if (z < nearestZ) {
                nearest = c;
                nearestZ = z;
            }
        }
        EXPECT_EQ(scene.physics.Raycast({0.5f, 0.5f}, LayerMask::All()), nearest) << "nearest z " << nearestZ;
        EXPECT_EQ(scene.physics.OverlapPoint({0.5f, 0.5f}, LayerMask::All()), nearest);
        EXPECT_EQ(scene.physics.OverlapCircle({0.5f, 0.5f}, 0.1f, LayerMask::All()), nearest);
    }
}

// A ray starts at z = -100 unless told otherwise and runs towards larger z. The box at -150 is
// behind the start, while the one at exactly -100 still counts.
TEST_F(PhysicsQueries, RaySkipsCollidersBeforeItsStartAndListsTheRestNearestFirst) {
    Collider2D* beforeStart = Box({0, 0, -150});
    Collider2D* far = Box({0, 0, 4});
    Collider2D* near = Box({0, 0, -2});
    Collider2D* atStart = Box({0, 0, -100});

    EXPECT_EQ(physics.Raycast({0, 0}, LayerMask::All()), atStart);
    EXPECT_EQ(physics.RaycastAll({0, 0}, LayerMask::All()), (std::vector<Collider2D*>{atStart, near, far}));
    // Starting at -1 leaves out the boxes at -100 and -2, so the one at 4 is the first to be met.
    EXPECT_EQ(physics.Raycast({0, 0}, LayerMask::All(), -1), far);
    // The point query has no start: everything under the point counts.
    EXPECT_EQ(physics.OverlapPoint({0, 0}, LayerMask::All()), beforeStart);
}

TEST_F(PhysicsQueries, EqualDepthsGoToTheColliderThatEnteredTheIndexFirst) {
    Collider2D* first = Box({0, 0, 1});
    // Covers x from -0.3 to 0.7, so the point at 0.1 lies in both boxes.
    Box({0.2f, 0, 1});
    EXPECT_EQ(physics.Raycast({0.1f, 0}, LayerMask::All()), first);
}

struct BoxQueryCase {
    const char* what;
    Vec2 center, size;
    bool hits;
};

// Against a unit box at the origin: [-0.5, 0.5] on both axes.
const BoxQueryCase kBoxQueries[] = {
    {"inside", {0, 0}, {0.2f, 0.2f}, true},
    {"encloses", {0, 0}, {10, 10}, true},
    {"overlaps an edge", {0.9f, 0}, {1, 0.2f}, true},
    {"touches an edge", {1, 0}, {1, 1}, true},
    {"touches a corner only", {1, 1}, {1, 1}, true},
    {"touches a corner, negative size", {-1, -1}, {-1, -1}, true},
    {"just past the corner", {1.01f, 1}, {1, 1}, false},
    {"far", {5, 5}, {1, 1}, false},
    {"zero size on the edge", {0.5f, 0.2f}, {0, 0}, true},
};

// Touching counts as overlap: a query of size 1 around (1, 1) begins at 0.5, exactly on the box's
// corner, while one around x = 1.01 begins at 0.51 and misses. A negative size covers the same
// area as a positive one, so (-1, -1) with size (-1, -1) ends at -0.5.
TEST_F(PhysicsQueries, BoxQueryCountsAnyOverlapDownToATouchingCorner) {
    Collider2D* box = Box({0, 0, 0});
    for (const auto& q : kBoxQueries) {
        auto hits = physics.OverlapBox(q.center, q.size, LayerMask::All());
        EXPECT_EQ(hits.size(), q.hits ? 1u : 0u) << q.what;
        // Keeps a failed count from turning into a read of an empty list.
        if (q.hits && !hits.empty()) {
            EXPECT_EQ(hits[0], box) << q.what;
        }
    }
}

TEST_F(PhysicsQueries, BoxQueryReachesTheCornerOfARotatedBox) {
    // A diamond with its right corner at (1, 0).
    Box({0, 0, 0}, {std::sqrt(2.0f), std::sqrt(2.0f)})->node().SetLocalRotation(45);
    // The left edge of the query is at 1.49 - 0.5 = 0.99, just short of the diamond's corner at 1.
    // In the next check it is at 1.02 and misses.
    EXPECT_EQ(physics.OverlapBox({1.49f, 0}, {1, 1}, LayerMask::All()).size(), 1u);
    EXPECT_EQ(physics.OverlapBox({1.52f, 0}, {1, 1}, LayerMask::All()).size(), 0u);
    // Inside the diamond's bounds but beside its slanted edge.
    EXPECT_EQ(physics.OverlapBox({0.8f, 0.8f}, {0.2f, 0.2f}, LayerMask::All()).size(), 0u);
}

// A mask has one bit for each layer from 0 to 31. The depths rise with the layers, so among the
// boxes that a mask admits the one on the lowest layer is expected.
TEST_F(PhysicsQueries, LayerMasksSelectByTheNodesLayer) {
    Collider2D* onZero = Box({0, 0, 1}, {1, 1}, nullptr, 0);
    Collider2D* onThree = Box({0, 0, 2}, {1, 1}, nullptr, 3);
    Collider2D* onThirtyOne = Box({0, 0, 3}, {1, 1}, nullptr, 31);
    struct Row {
        LayerMask mask;
        Collider2D* expected;
    } rows[] = {
        {LayerMask::All(), onZero},
        {LayerMask::Of(3), onThree},
        {LayerMask{(1u << 3) | (1u << 31)}, onThree},
        {LayerMask::Of(31), onThirtyOne},
        {LayerMask::Of(5), nullptr},
        {LayerMask{0}, nullptr},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(physics.Raycast({0, 0}, r.mask), r.expected) << r.mask.bits;
        EXPECT_EQ(physics.OverlapCircle({0, 0}, 1, r.mask), r.expected) << r.mask.bits;
        // A box query lists by entry into the index, not by depth. The first hit is the nearest
        // one here because the boxes were created in order of depth.
        auto inBox = physics.OverlapBox({0, 0}, {1, 1}, r.mask);
        EXPECT_EQ(inBox.empty() ? nullptr : inBox[0], r.expected) << r.mask.bits;
    }
    // A node's layer is read at query time.
    onThree->node().layer = 5;
    EXPECT_EQ(physics.Raycast({0, 0}, LayerMask::Of(5)), onThree);
}

struct TransformedBoxCase {
    const char* what;
    float rotation;
    Vec3 scale;
    Vec2 offset;
    Vec2 point;
    bool inside;
};

// A box of size (2, 1) on a node at (10, 0).
const TransformedBoxCase kTransformedBoxes[] = {
    {"plain, inside", 0, {1, 1, 1}, {}, {10.9f, 0.4f}, true},
    {"plain, on the corner", 0, {1, 1, 1}, {}, {11, 0.5f}, true},
    {"plain, beyond the top", 0, {1, 1, 1}, {}, {10, 0.51f}, false},
    {"quarter turn: tall now", 90, {1, 1, 1}, {}, {10, 0.9f}, true},
    {"quarter turn: no longer wide", 90, {1, 1, 1}, {}, {10.9f, 0}, false},
    {"45 degrees, along the long diagonal", 45, {1, 1, 1}, {}, {10.7f, 0.7f}, true},
    {"45 degrees, a corner of the unrotated box", 45, {1, 1, 1}, {}, {10.95f, -0.45f}, false},
    {"scaled up", 0, {2, 3, 1}, {}, {11.9f, 1.4f}, true},
    {"scaled up, beyond", 0, {2, 3, 1}, {}, {12.1f, 0}, false},
    {"scaled down", 0, {0.5f, 0.5f, 1}, {}, {10.6f, 0}, false},
    {"offset in local units follows the scale", 0, {2, 2, 1}, {1, 0}, {13.9f, 0}, true},
    {"offset rotated", 90, {1, 1, 1}, {1, 0}, {10, 1.9f}, true},
    {"mirrored: the offset flips", 0, {-1, 1, 1}, {1, 0}, {8.5f, 0}, true},
    {"mirrored: the old side is empty", 0, {-1, 1, 1}, {1, 0}, {11.5f, 0}, false},
};

// The offset goes through the node's transform along with the box. With scale 2 an offset of 1
// moves the centre to x = 12 and the box spans 10 to 14; turned by 90 degrees it moves the centre
// to (10, 1); mirrored it moves it to x = 9, so the box spans 8 to 10.
TEST_F(PhysicsQueries, RotatedAndScaledBoxesAreOrientedRectangles) {
    for (const auto& c : kTransformedBoxes) {
        PhysicsScene scene;
        BoxCollider2D* box = scene.Box({10, 0, 0}, {2, 1});
        box->SetOffset(c.offset);
        box->node().SetLocalTransform({10, 0, 0}, c.rotation, c.scale);
        EXPECT_EQ(scene.physics.Raycast(c.point, LayerMask::All()) == box, c.inside) << c.what;
        // A box query of size zero acts as a point, so it has to agree with the ray on every row.
        EXPECT_EQ(scene.physics.OverlapBox(c.point, {0, 0}, LayerMask::All()).size() == 1, c.inside) << c.what;
    }
}

// The order of the transforms matters: the child turns first and the parent stretches the result.
// Stretching the box along its own long side instead would leave it 0.5 wide and 4 tall, and the
// first point at x = 0.45 would miss.
TEST_F(PhysicsQueries, ParentScaleAndChildRotationCombine) {
    Node* parent = NewNode({0, 0, 0});
    parent->SetLocalScale({2, 1, 1});
    BoxCollider2D* box = Box({0, 0, 0}, {2, 0.5f}, parent);
    box->node().SetLocalRotation(90);
    // Turned upright in the parent (0.5 wide, 2 tall), then stretched along x: 1 wide, 2 tall.
    EXPECT_EQ(physics.Raycast({0.45f, 0.95f}, LayerMask::All()), box);
    EXPECT_EQ(physics.Raycast({0.55f, 0}, LayerMask::All()), nullptr);
    EXPECT_EQ(physics.Raycast({0, 1.05f}, LayerMask::All()), nullptr);
}

// The distance is measured to the nearest point of the box. From (1.5, 1.5) that is the corner
// (0.5, 0.5), about 1.414 away, so a radius of 1.2 falls short. The factor of 1.001 keeps the
// touching case clear of rounding.
TEST_F(PhysicsQueries, CircleReachesABoxWithinItsRadius) {
    Collider2D* box = Box({0, 0, 0});
    struct Row {
        Vec2 center;
        float radius;
        bool hits;
    } rows[] = {
        {{1.5f, 0}, 1, true},                          // touches the right edge
        {{1.5f, 0}, 0.99f, false},
        {{1.5f, 1.5f}, std::sqrt(2.0f) * 1.001f, true},  // reaches the corner
        {{1.5f, 1.5f}, 1.2f, false},                   // the circle's bounding square reaches the box
        {{0, 0}, 0, true},                             // a point inside
    };
    for (const auto& r : rows)
        EXPECT_EQ(physics.OverlapCircle(r.center, r.radius, LayerMask::All()) == box, r.hits)
            << r.center.x << "," << r.center.y << " r " << r.radius;
}

struct EdgeCase {
    const char* what;
    Vec3 scale;
    Vec2 point;
    bool inside;
};

// A wire from (-1, 0) to (1, 0) with edge radius 0.1, on a node at the origin.
const EdgeCase kEdgePoints[] = {
    {"on the line", {1, 1, 1}, {0.3f, 0}, true},
    {"at the radius", {1, 1, 1}, {0, 0.1f}, true},
    {"beyond the radius", {1, 1, 1}, {0, 0.11f}, false},
    {"round end cap", {1, 1, 1}, {1.07f, 0.07f}, true},
    {"outside the end cap", {1, 1, 1}, {1.08f, 0.08f}, false},
    {"x scale widens the radius", {2, 1, 1}, {1.9f, 0.19f}, true},
    {"and lengthens the line", {2, 1, 1}, {2.15f, 0}, true},
    {"y scale does not widen it", {1, 3, 1}, {0, 0.15f}, false},
    {"a mirrored x scale counts by magnitude", {-2, 1, 1}, {0, 0.19f}, true},
};

TEST_F(PhysicsQueries, EdgeRadiusFollowsTheNodesXScale) {
    for (const auto& c : kEdgePoints) {
        PhysicsScene scene;
        EdgeCollider2D* edge = scene.Edge({{-1, 0}, {1, 0}}, 0.1f);
        edge->node().SetLocalScale(c.scale);
        EXPECT_EQ(scene.physics.Raycast(c.point, LayerMask::All()) == edge, c.inside) << c.what;
    }
}

TEST_F(PhysicsQueries, EdgeCircleAndBoxQueriesMeasureToTheSegments) {
    // An L-shaped wire: its bounds cover the empty corner near (1, 1).
    EdgeCollider2D* edge = Edge({{0, 0}, {2, 0}, {2, 2}}, 0.05f);
    // The point (1, 1) is 1 away from both legs, less the wire's radius of 0.05. A circle
    // therefore needs a radius of 0.95 to reach the wire.
    EXPECT_EQ(physics.OverlapCircle({1, 1}, 0.9f, LayerMask::All()), nullptr);
    EXPECT_EQ(physics.OverlapCircle({1, 1}, 0.96f, LayerMask::All()), edge);
    EXPECT_TRUE(physics.OverlapBox({1, 1}, {1, 1}, LayerMask::All()).empty());
    // This box spans 0.05 to 1.95 on both axes and so comes within the wire's radius of both legs,
    // unlike the smaller one before it, which stays 0.5 away.
    EXPECT_EQ(physics.OverlapBox({1, 1}, {1.9f, 1.9f}, LayerMask::All()).size(), 1u);
    // A box crossing the wire with all its corners clear of it.
    EXPECT_EQ(physics.OverlapBox({1, 0}, {0.2f, 1}, LayerMask::All()).size(), 1u);
    // A box whose corner comes within the radius of the bend's outside.
    EXPECT_EQ(physics.OverlapBox({2.53f, -0.53f}, {1, 1}, LayerMask::All()).size(), 1u);
    // Inside the wire's bounds, but the corner stays beyond the radius.
    EXPECT_TRUE(physics.OverlapBox({2.545f, -0.545f}, {1, 1}, LayerMask::All()).empty());
}

// The queries between the changes matter: each makes sure that the former shape has been indexed
// before the next setter replaces it.
TEST_F(PhysicsQueries, ShapeChangesReachTheIndex) {
    BoxCollider2D* box = Box({0, 0, 0});
    EXPECT_EQ(physics.Raycast({3, 0}, LayerMask::All()), nullptr);
    box->SetSize({7, 1});
    EXPECT_EQ(physics.Raycast({3, 0}, LayerMask::All()), box);
    // The box now spans x from -6.5 to 0.5, so the point it covered a moment ago is free again.
    box->SetOffset({-3, 0});
    EXPECT_EQ(physics.Raycast({3, 0}, LayerMask::All()), nullptr);

    EdgeCollider2D* edge = Edge({{0, 10}, {1, 10}}, 0);
    edge->SetPoints({{10, 10}, {11, 10}});
    EXPECT_EQ(physics.Raycast({0.5f, 10}, LayerMask::All()), nullptr);
    EXPECT_EQ(physics.Raycast({10.5f, 10}, LayerMask::All()), edge);
    // The wire at y = 10 now reaches up to 11, which takes in the point at 10.9.
    edge->SetEdgeRadius(1);
    EXPECT_EQ(physics.Raycast({10.5f, 10.9f}, LayerMask::All()), edge);
    // A negative radius is refused and the old one kept.
    edge->SetEdgeRadius(-1);
    EXPECT_FLOAT_EQ(edge->EdgeRadius(), 1);
}

// A box without height is still hit along its line, and a wire of a single point acts as a disc:
// (5.3, 5.3) is about 0.42 from its centre, within the radius of 0.5.
TEST_F(PhysicsQueries, DegenerateShapesHitOnlyWhereTheyAre) {
    Collider2D* flat = Box({0, 0, 0}, {2, 0});
    Collider2D* dot = Edge({{5, 5}}, 0.5f);
    // Without points there is nothing to hit, whatever the radius; neither the ray nor the box
    // query around (9, 9) may find it.
    Edge({}, 1, {9, 9});
    EXPECT_EQ(physics.Raycast({0.9f, 0}, LayerMask::All()), flat);
    EXPECT_EQ(physics.Raycast({0, 0.01f}, LayerMask::All()), nullptr);
    EXPECT_EQ(physics.Raycast({5.3f, 5.3f}, LayerMask::All()), dot);
    EXPECT_EQ(physics.Raycast({9, 9}, LayerMask::All()), nullptr);
    EXPECT_TRUE(physics.OverlapBox({9, 9}, {4, 4}, LayerMask::All()).empty());
}

// Queries with enormous or infinite extents must still return, and with the right colliders,
// rather than walk over every grid position in their range.
TEST_F(PhysicsQueries, QueriesOfHugeOrInvalidExtentAreSafe) {
    Box({0, 0, 0});
    Box({1e6f, -1e6f, 0});
    constexpr float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(physics.OverlapBox({0, 0}, {1e30f, 1e30f}, LayerMask::All()).size(), 2u);
    EXPECT_EQ(physics.OverlapBox({0, 0}, {inf, inf}, LayerMask::All()).size(), 2u);
    // Both boxes have the same depth and lie within the circle, so the check asks only that one is
    // found.
    EXPECT_EQ(physics.OverlapCircle({0, 0}, 1e30f, LayerMask::All()) != nullptr, true);
    EXPECT_EQ(physics.Raycast({1e30f, 1e30f}, LayerMask::All()), nullptr);
    // A coordinate that is not a number compares false with everything and so lies inside no
    // shape.
    EXPECT_EQ(physics.Raycast({std::nanf(""), 0}, LayerMask::All()), nullptr);
}

// Unlike the plain ray, a query from the screen has no starting depth: it finds the box at z =
// -200, behind the camera at -10, and prefers it to the one at 50.
TEST_F(PhysicsQueries, TouchRayHitsTheNearestColliderUnderTheTouchAtAnyDepth) {
    Node* eye = NewNode({4, 2, -10});
    auto* camera = eye->AddComponent<Camera>();
    Collider2D* far = Box({4, 2, 50}, {1, 1});
    Collider2D* near = Box({4, 2, -200}, {1, 1});  // nearer than the camera and the z = -100 start
    const Vec2 centre = camera->WorldToScreenPoint({4, 2, 0});
    EXPECT_EQ(physics.RaycastFromScreen(*camera, centre, LayerMask::All()), near);
    near->node().SetActive(false);
    EXPECT_EQ(physics.RaycastFromScreen(*camera, centre, LayerMask::All()), far);
    // Two units to the right of the boxes, which end at x = 4.5.
    const Vec2 beside = camera->WorldToScreenPoint({6, 2, 0});
    EXPECT_EQ(physics.RaycastFromScreen(*camera, beside, LayerMask::All()), nullptr);
}

}  // namespace
}  // namespace chipsmith
