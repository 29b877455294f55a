/*
 * Checks that the spatial index behind the physics queries keeps up with the scene. Nodes are
 * moved, switched off, copied, resized or destroyed, and a query afterwards must see the result
 * without any explicit refresh by the test. Moves may pile up before the next query, including
 * moves of an ancestor or of a node that is about to go away. The last test compares the index
 * with a plain scan over every collider through many random changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "physics_test_scene.h"

namespace chipsmith {
namespace {

// The scene base supplies the physics world and the node and collider helpers. Tests that loop
// over a table build a separate PhysicsScene for each row, so that no collider carries over.
class PhysicsIndex : public ::testing::Test, public PhysicsScene {};

struct ParentMove {
    const char* what;
    Vec3 position;
    float rotation;
    Vec3 scale;
    Vec2 childNowAt;  // where the child's unit box, at local (1, 0), is centred afterwards
};

// The centres follow from applying the move to (1, 0): adding the position, turning it to (0, 1),
// or scaling it by 6 to (6, 0).
const ParentMove kParentMoves[] = {
    {"far along x, across many cells", {50, 0, 0}, 0, {1, 1, 1}, {51, 0}},
    {"into negative cells", {-41, -7, 0}, 0, {1, 1, 1}, {-40, -7}},
    {"a quarter turn", {0, 0, 0}, 90, {1, 1, 1}, {0, 1}},
    {"scaled", {0, 0, 0}, 0, {6, 6, 1}, {6, 0}},
};

TEST_F(PhysicsIndex, MovingAnAncestorMovesTheChildsCollider) {
    for (const auto& m : kParentMoves) {
        PhysicsScene scene;
        Node* grandparent = scene.NewNode({0, 0, 0});
        Node* parent = scene.NewNode({0, 0, 0}, grandparent);
        Collider2D* box = scene.Box({1, 0, 0}, {1, 1}, parent);
        // A query before the move makes sure the box has been indexed at its old place, so that
        // the move has something to correct.
        ASSERT_EQ(scene.physics.Raycast({1, 0}, LayerMask::All()), box) << m.what;

        // The move is made two levels above the collider, so the change must travel down through a
        // node that was not itself touched.
        grandparent->SetLocalTransform(m.position, m.rotation, m.scale);
        EXPECT_EQ(scene.physics.Raycast(m.childNowAt, LayerMask::All()), box) << m.what;
        EXPECT_EQ(scene.physics.OverlapBox(m.childNowAt, {0.1f, 0.1f}, LayerMask::All()).size(), 1u) << m.what;
        // Skips the quarter turn, whose new centre is only about 1.41 from the old one. In the
        // other rows the box has clearly left (1, 0); even the sixfold one starts at x = 3.
        if (Vec2::Distance(m.childNowAt, {1, 0}) > 2) {
            EXPECT_EQ(scene.physics.Raycast({1, 0}, LayerMask::All()), nullptr) << m.what;
        }

        // And back again, with a query in between each move.
        grandparent->SetLocalTransform({}, 0, {1, 1, 1});
        EXPECT_EQ(scene.physics.Raycast({1, 0}, LayerMask::All()), box) << m.what;
    }
}

// The parent's final x of 20 and the child's y of 10 combine to (20, 10). The point (10, 10) is
// where the box would be if the parent's first move had been the one to count.
TEST_F(PhysicsIndex, SeveralMovesBetweenQueriesLandWhereTheLastOnePut) {
    Node* parent = NewNode({0, 0, 0});
    Collider2D* box = Box({0, 0, 0}, {1, 1}, parent);
    ASSERT_EQ(physics.Raycast({0, 0}, LayerMask::All()), box);
    parent->SetLocalPosition({10, 0, 0});
    box->node().SetLocalPosition({0, 10, 0});
    parent->SetLocalPosition({20, 0, 0});
    EXPECT_EQ(physics.Raycast({20, 10}, LayerMask::All()), box);
    EXPECT_EQ(physics.Raycast({10, 10}, LayerMask::All()), nullptr);
    EXPECT_EQ(box->Bounds().Center(), (Vec2{20, 10}));
}

// Only z changes here, so the box keeps its place in the plane and just its depth has to be
// brought up to date. At 0 it passes in front of the box at 1.
TEST_F(PhysicsIndex, MovingDepthChangesWhichColliderIsNearest) {
    Collider2D* a = Box({0, 0, 1});
    Collider2D* b = Box({0, 0, 2});
    ASSERT_EQ(physics.Raycast({0, 0}, LayerMask::All()), a);
    b->node().SetLocalPosition({0, 0, 0});
    EXPECT_EQ(physics.Raycast({0, 0}, LayerMask::All()), b);
}

TEST_F(PhysicsIndex, DeactivatingANodeTakesItsCollidersOutOfQueries) {
    Node* chip = NewNode({0, 0, 0});
    Collider2D* body = Box({0, 0, 1}, {2, 2}, chip);
    Collider2D* pin = Box({1, 0, 0}, {0.2f, 0.2f}, chip);
    ASSERT_EQ(physics.ColliderCount(), 2u);

    chip->SetActive(false);
    // Switching off the parent node removes both colliders from the count, although the child
    // nodes themselves were not touched.
    EXPECT_EQ(physics.ColliderCount(), 0u);
    EXPECT_EQ(physics.Raycast({0, 0}, LayerMask::All()), nullptr);
    EXPECT_TRUE(physics.OverlapBox({0, 0}, {4, 4}, LayerMask::All()).empty());
    EXPECT_EQ(physics.OverlapCircle({0, 0}, 3, LayerMask::All()), nullptr);

    // Moved while inactive: found at the new place once active again.
    chip->SetLocalPosition({30, 0, 0});
    chip->SetActive(true);
    EXPECT_EQ(physics.ColliderCount(), 2u);
    // The pin, at depth 0, lies in front of the body, at depth 1. Around (31, 0) the two meet, as
    // the body's right edge is at 30 + 1; at (30, 0) there is only the body.
    EXPECT_EQ(physics.Raycast({31, 0}, LayerMask::All()), pin);
    EXPECT_EQ(physics.Raycast({30, 0}, LayerMask::All()), body);
    EXPECT_EQ(physics.Raycast({0, 0}, LayerMask::All()), nullptr);

    pin->node().SetActive(false);
    EXPECT_EQ(physics.Raycast({31, 0}, LayerMask::All()), body);
}

TEST_F(PhysicsIndex, DestroyedCollidersLeaveTheIndexEvenWhileAMoveIsPending) {
    // Lies deepest of the three, so a leftover of either of the others would be listed ahead of
    // it.
    Collider2D* kept = Box({0, 0, 1}, {2, 2});
    BoxCollider2D* removed = Box({0, 0, 0});
    Node* destroyed = &Box({0, 0, -1})->node();
    removed->node().SetLocalPosition({0.1f, 0, 0});  // queued, not yet refreshed
    // Covers both ways out of the index: removing the component from a node that lives on, and
    // destroying the whole node. Each follows a move that no query has processed yet.
    removed->node().RemoveComponent(removed);
    destroyed->SetLocalPosition({0.2f, 0, 0});
    Destroy(destroyed);
    platform.Frame();
    EXPECT_EQ(physics.ColliderCount(), 1u);
    EXPECT_EQ(physics.RaycastAll({0, 0}, LayerMask::All()), std::vector<Collider2D*>{kept});
}

TEST_F(PhysicsIndex, BoxQueryListsInTheOrderOfEntryIntoTheIndex) {
    // Placed so that the grid cells would list them in the opposite order.
    Collider2D* a = Box({9, 0, 0});
    Collider2D* b = Box({5, 0, 0});
    Collider2D* c = Box({1, 0, 0});
    // The query spans x from 0 to 10 and so takes in all three boxes, also after the last one
    // moves to x = 3.
    EXPECT_EQ(physics.OverlapBox({5, 0}, {10, 2}, LayerMask::All()), (std::vector<Collider2D*>{a, b, c}));
    // Leaving and re-entering the index puts a collider last; moving does not.
    a->node().SetActive(false);
    a->node().SetActive(true);
    c->node().SetLocalPosition({3, 0, 0});
    EXPECT_EQ(physics.OverlapBox({5, 0}, {10, 2}, LayerMask::All()), (std::vector<Collider2D*>{b, c, a}));
}

// The floor reaches 500 in each direction and lies at depth 5, behind the small box at 0.
TEST_F(PhysicsIndex, CollidersCoveringVeryManyCellsAreFoundEverywhere) {
    BoxCollider2D* floor = Box({0, 0, 5}, {1000, 1000});
    Collider2D* small = Box({300, 300, 0});
    EXPECT_EQ(physics.Raycast({-450, 420}, LayerMask::All()), floor);
    EXPECT_EQ(physics.Raycast({300, 300}, LayerMask::All()), small);
    EXPECT_EQ(physics.OverlapBox({0, 0}, {1, 1}, LayerMask::All()), std::vector<Collider2D*>{floor});
    EXPECT_EQ(physics.RaycastAll({300, 300}, LayerMask::All()), (std::vector<Collider2D*>{small, floor}));

    // Shrinking must clear the floor from its former extent, and growing it again must make it
    // reachable as far out as x = -1000.
    floor->SetSize({1, 1});
    EXPECT_EQ(physics.Raycast({-450, 420}, LayerMask::All()), nullptr);
    EXPECT_EQ(physics.Raycast({0, 0}, LayerMask::All()), floor);
    floor->SetSize({2000, 10});
    EXPECT_EQ(physics.Raycast({-950, 0}, LayerMask::All()), floor);
}

TEST_F(PhysicsIndex, CopiesEnterTheIndexOnTheirOwn) {
    Node* original = NewNode({0, 0, 0});
    original->AddComponent<BoxCollider2D>();
    Node* copy = Instantiate(*original);
    ASSERT_EQ(physics.ColliderCount(), 2u);
    // Moving the copy must leave the original's entry alone; until now both stood on the same
    // spot.
    copy->SetLocalPosition({10, 0, 0});
    EXPECT_EQ(physics.Raycast({0, 0}, LayerMask::All()), original->GetComponent<BoxCollider2D>());
    EXPECT_EQ(physics.Raycast({10, 0}, LayerMask::All()), copy->GetComponent<BoxCollider2D>());

    // A copy of an inactive template waits outside the index until it is switched on.
    original->SetActive(false);
    Node* fromTemplate = Instantiate(*original);
    // The one collider left is the first copy's. The original has just been switched off, and the
    // new copy took over its inactive state.
    EXPECT_EQ(physics.ColliderCount(), 1u);
    fromTemplate->SetLocalPosition({-10, 0, 0});
    fromTemplate->SetActive(true);
    EXPECT_EQ(physics.Raycast({-10, 0}, LayerMask::All()), fromTemplate->GetComponent<BoxCollider2D>());
}

// The index must answer exactly as a scan over every collider would, through moves,
// activation changes, shape changes and colliders too large for the grid.
TEST_F(PhysicsIndex, AnswersAsAFullScanWouldThroughRandomChanges) {
    // A fixed seed makes a failure repeatable. The generator's sequence is set by the C++
    // standard, but that of the distribution is not, so another standard library may produce other
    // scenes.
    std::mt19937 rng(1234);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto chance = [&](float p) { return uniform(0, 1) < p; };

    std::vector<Node*> groups;
    for (int i = 0; i < 8; ++i) groups.push_back(NewNode({uniform(-20, 20), uniform(-20, 20), 0}));
    std::vector<Collider2D*> all;
    std::vector<BoxCollider2D*> boxes;
    // Gives every collider a depth of its own, from 0 to 399. Ties would go to the one that
    // entered the index first, an order that the toggling below changes and the scan does not
    // follow. The later moves therefore keep z, and the groups stay at z 0 with a z scale of 1.
    int depth = 0;
    for (int i = 0; i < 400; ++i) {
        Node* parent = chance(0.5f) ? groups[rng() % groups.size()] : nullptr;
        Vec3 at{uniform(-30, 30), uniform(-30, 30), static_cast<float>(depth++)};
        if (i % 2 == 0) {
            // About one box in twenty is 40 to 80 wide and high, so that very large colliders take
            // part from the start.
            Vec2 size = chance(0.05f) ? Vec2{uniform(40, 80), uniform(40, 80)} : Vec2{uniform(0.1f, 4), uniform(0.1f, 4)};
            BoxCollider2D* b = Box(at, size, parent, static_cast<int>(rng() % 3));
            b->node().SetLocalRotation(uniform(0, 360));
            boxes.push_back(b);
            all.push_back(b);
        } else {
            std::vector<Vec2> points;
            // A wire gets two to four points.
            for (int k = 0, n = 2 + static_cast<int>(rng() % 3); k < n; ++k) points.push_back({uniform(-6, 6), uniform(-6, 6)});
            EdgeCollider2D* e = Edge(points, uniform(0, 0.3f), at, parent);
            e->node().layer = static_cast<int>(rng() % 3);
            all.push_back(e);
        }
    }

    // The scan has to leave out the same colliders as a query does: those with an inactive node
    // anywhere above them and those on a layer outside the mask.
    auto usable = [&](Collider2D* c, LayerMask mask) { return c->node().ActiveInHierarchy() && mask.Contains(c->node().layer); };
    for (int round = 0; round < 40; ++round) {
        for (int k = 0; k < 15; ++k) {
            Node& n = all[rng() % all.size()]->node();
            n.SetLocalPosition({uniform(-30, 30), uniform(-30, 30), n.LocalPosition().z});
        }
        groups[rng() % groups.size()]->SetLocalTransform({uniform(-20, 20), uniform(-20, 20), 0}, uniform(0, 360),
                                                          {uniform(0.5f, 2), uniform(0.5f, 2), 1});
        // Toggles either a whole group, which takes its children along, or a single collider's
        // node. A node may therefore be active itself while its group is not.
        Node& toggled = chance(0.5f) ? *groups[rng() % groups.size()] : all[rng() % all.size()]->node();
        toggled.SetActive(!toggled.ActiveSelf());
        // A width of up to 70 lets a box change between small and very large from one round to the
        // next.
        boxes[rng() % boxes.size()]->SetSize({uniform(0.1f, 70), uniform(0.1f, 5)});

        for (int q = 0; q < 25; ++q) {
            LayerMask mask = chance(0.3f) ? LayerMask::Of(static_cast<int>(rng() % 3)) : LayerMask::All();
            Vec2 p{uniform(-45, 45), uniform(-45, 45)};

            // The reference answer: the usable collider with the smallest depth under the point.
            // All depths are at least 0, so the start of the ray at z = -100 shuts none of them
            // out.
            Collider2D* nearest = nullptr;
            for (Collider2D* c : all)
                if (usable(c, mask) && c->ContainsPoint(p) && (!nearest || c->Depth() < nearest->Depth())) nearest = c;
            ASSERT_EQ(physics.Raycast(p, mask), nearest) << "round " << round;

            float r = uniform(0, 3);
            Collider2D* inCircle = nullptr;
            for (Collider2D* c : all)
                if (usable(c, mask) && c->OverlapsCircle(p, r) && (!inCircle || c->Depth() < inCircle->Depth())) inCircle = c;
            ASSERT_EQ(physics.OverlapCircle(p, r, mask), inCircle) << "round " << round;

            Vec2 size{uniform(0, 20), uniform(0, 20)};
            Aabb area{p - size * 0.5f, p + size * 0.5f};
            std::vector<Collider2D*> expected;
            for (Collider2D* c : all)
                if (usable(c, mask) && c->OverlapsBox(area)) expected.push_back(c);
            auto found = physics.OverlapBox(p, size, mask);
            // Both lists are sorted by address, as only their contents are compared here. The
            // order of a box query has its own test above.
            std::sort(expected.begin(), expected.end());
            std::sort(found.begin(), found.end());
            ASSERT_EQ(found, expected) << "round " << round;
        }
    }
}

}  // namespace
}  // namespace chipsmith
