/*
 * Presses the zoom keys through a simulated user and checks everything that one zoom step moves:
 * the scale held by Zoom, the nodes tagged "Zoom", the selection padding of the chip handler and
 * the group spacing of both bars. These values move together, so the tests also check that they
 * come back together and stop together at the limits. Other key combinations, held keys and scenes
 * without handler or bars are covered as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "interaction/ChipInteraction.h"
#include "interface_editor/ChipInterfaceEditor.h"
#include "support/UserFixture.h"
#include "ui/ChromeTemplates.h"
#include "ui/Zoom.h"

namespace chipsmith {
namespace {

// A workspace reduced to what the zoom touches: the chip handler under the node tagged
// "Interaction", two bars, and two nodes tagged "Zoom".
class ZoomTest : public UserFixture {
protected:
    void SetUp() override {
        Scene& scene = engine().scene;
        Node* interaction = scene.CreateRoot("Interaction");
        interaction->tag = "Interaction";
        chipInteraction = interaction->AddChild("Chip Interaction")->AddComponent<ChipInteraction>();
        inputBar = scene.CreateRoot("Input Bar")->AddComponent<ChipInterfaceEditor>();
        outputBar = scene.CreateRoot("Output Bar")->AddComponent<ChipInterfaceEditor>();
        for (const char* name : {"Signal A", "Signal B"}) {
            Node* n = scene.CreateRoot(name);
            n->tag = "Zoom";
            zoomed.push_back(n);
        }
        zoom = scene.CreateRoot("Zoom")->AddComponent<Zoom>();
        zoom->scaleChange = ChromeTemplates::kZoomStep;
        zoom->min = ChromeTemplates::kZoomMin;
        zoom->max = ChromeTemplates::kZoomMax;
        // One frame is run here so that Zoom has already set the padding when a test begins; the
        // first test reads 0.25 without a frame of its own.
        user.Frame();
    }

    // One call is one press and so one zoom step. The tests read the result straight after it,
    // without running a frame themselves.
    void ZoomIn() { user.Chord(Key::LeftControl, Key::Equals); }
    void ZoomOut() { user.Chord(Key::LeftControl, Key::Minus); }

    ChipInteraction* chipInteraction = nullptr;
    ChipInterfaceEditor* inputBar = nullptr;
    ChipInterfaceEditor* outputBar = nullptr;
    std::vector<Node*> zoomed;
    Zoom* zoom = nullptr;
};

TEST_F(ZoomTest, StartsAtScaleOneAndSetsThePaddingEveryFrame) {
    EXPECT_EQ(zoom->scale, Vec3(1, 1, 1));
    EXPECT_FLOAT_EQ(chipInteraction->selectionBoundsBorderPadding, 0.25f);
    // Zoom writes the padding in each frame, even with no key pressed, so a value set from
    // elsewhere lasts only until the next frame.
    chipInteraction->selectionBoundsBorderPadding = 3;
    user.Frame();
    EXPECT_FLOAT_EQ(chipInteraction->selectionBoundsBorderPadding, 0.25f);
}

TEST_F(ZoomTest, OneStepInScalesTaggedNodesAndMovesPaddingAndSpacing) {
    // One step adds 0.25 to x and y but leaves z at 1. The padding grows by 0.1, from 0.25 to
    // 0.35, and the spacing by 0.04, from 1 to 1.04.
    ZoomIn();
    EXPECT_EQ(zoom->scale, Vec3(1.25f, 1.25f, 1));
    for (Node* n : zoomed) EXPECT_EQ(n->LocalScale(), Vec3(1.25f, 1.25f, 1)) << n->name;
    EXPECT_FLOAT_EQ(chipInteraction->selectionBoundsBorderPadding, 0.35f);
    EXPECT_FLOAT_EQ(inputBar->groupSpacing, 1.04f);
    EXPECT_FLOAT_EQ(outputBar->groupSpacing, 1.04f);
}

TEST_F(ZoomTest, InThenOutRestoresEverything) {
    ZoomIn();
    ZoomOut();
    EXPECT_EQ(zoom->scale, Vec3(1, 1, 1));
    for (Node* n : zoomed) EXPECT_EQ(n->LocalScale(), Vec3(1, 1, 1));
    // Adding and then taking off 0.1 or 0.04 in floats need not give back the exact start, hence
    // the tolerance. Steps of 0.25 are exact in binary, so the scale needs none.
    EXPECT_NEAR(chipInteraction->selectionBoundsBorderPadding, 0.25f, 1e-6f);
    EXPECT_NEAR(inputBar->groupSpacing, 1.0f, 1e-6f);
    EXPECT_NEAR(outputBar->groupSpacing, 1.0f, 1e-6f);
}

TEST_F(ZoomTest, StopsAtTheLimits) {
    // Ten presses are more than the way to the maximum needs, so the later ones must be refused.
    for (int i = 0; i < 10; ++i) ZoomIn();
    EXPECT_EQ(zoom->scale.x, ChromeTemplates::kZoomMax);
    const float paddingAtMax = zoom->interactionNum;
    const float spacingAtMax = inputBar->groupSpacing;
    // A press at the limit must leave padding and spacing alone too. If they moved on while the
    // scale stood still, zooming back would no longer restore them.
    ZoomIn();
    EXPECT_EQ(zoom->interactionNum, paddingAtMax);
    EXPECT_EQ(inputBar->groupSpacing, spacingAtMax);

    for (int i = 0; i < 20; ++i) ZoomOut();
    EXPECT_EQ(zoom->scale.x, ChromeTemplates::kZoomMin);
    EXPECT_EQ(zoomed[0]->LocalScale().x, ChromeTemplates::kZoomMin);
    const float paddingAtMin = zoom->interactionNum;
    ZoomOut();
    EXPECT_EQ(zoom->interactionNum, paddingAtMin);
    // Four steps up from 1 to 2, six down to 0.5.
    EXPECT_NEAR(paddingAtMax, 0.25f + 4 * 0.1f, 1e-5f);
    // Four steps up and six down leave the zoom two steps below its start: 0.25 - 0.2 = 0.05.
    EXPECT_NEAR(paddingAtMin, 0.25f - 2 * 0.1f, 1e-5f);
}

// A key press that must not zoom; the text in what is printed when the check fails.
struct KeyCase {
    const char* what;
    Key modifier;  // Key::None: the key alone
    Key key;
};

// ZoomTest's SetUp runs for each case, so every one starts at scale 1.
class ZoomKeysTest : public ZoomTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ZoomKeysTest, OnlyLeftControlCounts) {
    const KeyCase& c = GetParam();
    if (c.modifier == Key::None)
        user.PressKey(c.key);
    else
        user.Chord(c.modifier, c.key);
    EXPECT_EQ(zoom->scale, Vec3(1, 1, 1)) << c.what;
    EXPECT_FLOAT_EQ(inputBar->groupSpacing, 1) << c.what;
}

// The cases stay close to the valid chords: the modifier is missing, is the other Control key or
// is Shift, or the plus comes from the keypad.
INSTANTIATE_TEST_SUITE_P(Keys, ZoomKeysTest,
                         ::testing::Values(KeyCase{"= alone", Key::None, Key::Equals},
                                           KeyCase{"- alone", Key::None, Key::Minus},
                                           KeyCase{"Right Control =", Key::RightControl, Key::Equals},
                                           KeyCase{"Right Control -", Key::RightControl, Key::Minus},
                                           KeyCase{"Left Control + keypad plus", Key::LeftControl, Key::KeypadPlus},
                                           KeyCase{"Left Shift =", Key::LeftShift, Key::Equals}));

TEST_F(ZoomTest, HoldingTheKeysZoomsOncePerPress) {
    user.HoldKey(Key::LeftControl);
    user.HoldKey(Key::Equals);
    // Both keys stay down for five frames, yet one step is taken. A step in each frame would have
    // run into the maximum of 2.
    user.Frames(5);
    EXPECT_EQ(zoom->scale.x, 1.25f);
}

TEST_F(ZoomTest, NodesTaggedLaterAreZoomedToo) {
    ZoomIn();
    Node* late = engine().scene.CreateRoot("Late signal");
    late->tag = "Zoom";
    // No key is pressed here: the late node gets the whole current scale in the next frame, not
    // just the next step.
    user.Frame();
    EXPECT_EQ(late->LocalScale(), Vec3(1.25f, 1.25f, 1));
}

TEST(ZoomAlone, RunsWithoutChipHandlerOrBars) {
    HeadlessPlatform platform;
    Node* tagged = platform.engine.scene.CreateRoot("Tagged");
    tagged->tag = "Zoom";
    Zoom* zoom = platform.engine.scene.CreateRoot("Zoom")->AddComponent<Zoom>();
    // One step of 0.5 leads from 1 to 1.5, which stays below the maximum of 2.
    zoom->scaleChange = {0.5f, 0.5f, 0};
    zoom->max = 2;
    platform.Frame();
    // Control goes down a frame earlier, so it is already held when the second key is pressed.
    platform.KeyDown(Key::LeftControl);
    platform.Frame();
    platform.KeyDown(Key::Equals);
    platform.Frame();
    EXPECT_EQ(tagged->LocalScale(), Vec3(1.5f, 1.5f, 1));
}

}  // namespace
}  // namespace chipsmith
