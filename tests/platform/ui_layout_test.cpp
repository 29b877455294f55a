/*
 * Checks where UI elements land on the screen and which of them the UI system lists. An element's
 * rectangle comes from its anchor, pivot, position and size inside a parent rectangle: that of the
 * nearest ancestor element, or the screen for a top element. World-space elements start from their
 * node's projected position instead. The later tests follow elements through hiding, destruction
 * and copying, where Elements() and ElementAt() must agree with the scene.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Camera.h"
#include "ui_test_support.h"

namespace chipsmith::testing {
namespace {

// Compares field by field, so a failure shows which edge or size is off, and tolerates float
// rounding.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

struct AnchorCase {
    const char* name;
    // The anchor is a fraction of the parent rectangle, the pivot a fraction of the element, and
    // the position an offset in pixels with y growing downwards. The left edge is parent.x +
    // anchor.x * parent.width + position.x - pivot.x * width. For TopRightWithOffset that is 0 +
    // 1600 - 10 - 100 = 1490.
    Vec2 anchor, pivot, position;
    Rect expected;  // on the 1600 x 900 screen, for a 100 x 40 element
};

class UiLayoutTest : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(UiLayoutTest, TopElementIsPlacedOnTheScreen) {
    const AnchorCase& c = GetParam();
    // A root node has no parent element, so the screen serves as the parent rectangle.
    auto* e = platform.engine.scene.CreateRoot("E")->AddComponent<Panel>();
    e->anchor = c.anchor;
    e->pivot = c.pivot;
    e->position = c.position;
    e->size = {100, 40};
    ExpectRect(e->ScreenRect(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, UiLayoutTest,
    ::testing::Values(AnchorCase{"Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {750, 430, 100, 40}},
                      AnchorCase{"TopLeft", {0, 0}, {0, 0}, {0, 0}, {0, 0, 100, 40}},
                      AnchorCase{"BottomRight", {1, 1}, {1, 1}, {0, 0}, {1500, 860, 100, 40}},
                      AnchorCase{"TopRightWithOffset", {1, 0}, {1, 0}, {-10, 20}, {1490, 20, 100, 40}},
                      AnchorCase{"BottomCentrePivotTop", {0.5f, 1}, {0.5f, 0}, {0, -50}, {750, 850, 100, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, NestedElementIsPlacedInItsParentsRect) {
    auto* outer = Place<Panel>({100, 200, 400, 300});
    // An intermediate node without an element does not count as a parent rect.
    Node* plain = outer->node().AddChild("Plain");
    auto* inner = plain->AddChild("Inner")->AddComponent<Panel>();
    // The outer rectangle ends at (500, 500). The offset moves that corner to (495, 495), and with
    // the pivot at the bottom right the 50 x 20 element starts at (445, 475).
    inner->anchor = {1, 1};
    inner->pivot = {1, 1};
    inner->position = {-5, -5};
    inner->size = {50, 20};
    ExpectRect(inner->ScreenRect(), {445, 475, 50, 20});

    // Anchor and pivot keep their defaults, which centre the element: the middle of `inner` is
    // (470, 485), less half of 10 each way.
    auto* innermost = inner->node().AddChild("Innermost")->AddComponent<Panel>();
    innermost->size = {10, 10};  // centred in `inner`
    ExpectRect(innermost->ScreenRect(), {465, 480, 10, 10});
}

TEST_F(UiTest, TopElementFollowsTheScreenSize) {
    auto* e = platform.engine.scene.CreateRoot("E")->AddComponent<Panel>();
    e->anchor = e->pivot = {1, 1};
    e->size = {100, 40};
    // The size changes after the element was set up, so the rectangle must be worked out from the
    // current screen: 800 - 100 = 700 and 600 - 40 = 560.
    platform.screen.SetSize(800, 600);
    ExpectRect(e->ScreenRect(), {700, 560, 100, 40});
}

TEST_F(UiTest, WorldSpaceElementAnchorsAtItsNodeSeenThroughTheMainCamera) {
    Node* camNode = platform.engine.scene.CreateRoot("Main Camera");
    // The tag is what makes this the main camera, through which world-space elements are
    // projected.
    camNode->tag = "MainCamera";
    camNode->AddComponent<Camera>()->orthographicSize = 5;  // 90 pixels per unit on 900 rows

    Node* n = platform.engine.scene.CreateRoot("Panel");
    n->SetPosition({2, 1, 0});
    auto* e = n->AddComponent<Panel>();
    e->worldSpace = true;
    e->size = {100, 40};
    // The position is added in pixels after the projection and is not scaled by the camera. World
    // y grows upwards and screen y downwards, which is why the 90 pixels are subtracted below.
    e->position = {10, 0};
    // (2, 1) is 180 px right of and 90 px above the centre (800, 450).
    ExpectRect(e->ScreenRect(), {800 + 180 + 10 - 50, 450 - 90 - 20, 100, 40});

    // A plain child is laid out in the world-space parent's rect.
    auto* child = n->AddChild("Child")->AddComponent<Panel>();
    // With the top-left corner as both anchor and pivot, the child starts exactly at its parent's
    // corner, (940, 340).
    child->anchor = child->pivot = {0, 0};
    child->size = {10, 10};
    ExpectRect(child->ScreenRect(), {940, 340, 10, 10});
}

TEST_F(UiTest, ElementIsVisibleOnlyWhileItsNodeIsActive) {
    auto* parent = Place<Panel>({0, 0, 100, 100});
    auto* child = Place<Button>({10, 10, 20, 20}, &parent->node());
    EXPECT_TRUE(child->Visible());
    EXPECT_EQ(platform.engine.ui.Elements().size(), 2u);

    // Only the parent is switched off. The child's own state is untouched, yet it stops being
    // visible and leaves Elements(), and it returns when the parent does.
    parent->node().SetActive(false);
    EXPECT_FALSE(child->Visible());
    EXPECT_TRUE(platform.engine.ui.Elements().empty());

    parent->node().SetActive(true);
    EXPECT_TRUE(child->Visible());
    EXPECT_EQ(platform.engine.ui.Elements().size(), 2u);
}

TEST_F(UiTest, DestroyedElementLeavesTheSystem) {
    auto* a = Place<Button>({0, 0, 100, 100});
    auto* b = Place<Button>({0, 0, 100, 100});
    Destroy(&a->node());
    // Destruction takes effect by the end of this frame, so the list is checked after it. From
    // here on `a` must not be used.
    platform.Frame();
    ASSERT_EQ(platform.engine.ui.Elements().size(), 1u);
    EXPECT_EQ(platform.engine.ui.Elements()[0], b);
    EXPECT_EQ(platform.engine.ui.ElementAt({50, 50}), b);
}

TEST_F(UiTest, CopiedElementRegistersAsANewElement) {
    auto* original = Place<Button>({0, 0, 100, 100});
    // The copy has to register itself with the UI system like a newly added button; otherwise it
    // would exist in the scene but never receive the pointer.
    Node* copy = Instantiate(original->node());
    auto* button = copy->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(platform.engine.ui.Elements().size(), 2u);
    EXPECT_EQ(platform.engine.ui.ElementAt({50, 50}), button);  // registered later: on top
    Destroy(copy);
    platform.Frame();
    EXPECT_EQ(platform.engine.ui.ElementAt({50, 50}), original);
}

}  // namespace
}  // namespace chipsmith::testing
