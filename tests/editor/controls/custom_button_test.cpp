/*
 * Follows a press and a release on a node that has both a Button and a CustomButton: the custom
 * one raises its event on the press, the plain one its click on the release. A frame runs after
 * each so that the input is handled.
 */
#include <gtest/gtest.h>

#include "editor/controls/CustomButton.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/Controls.h"

namespace chipsmith {
namespace {

TEST(CustomButton, RaisesOnPointerDownAtThePressAndTheClickStillFollowsOnRelease) {
    HeadlessPlatform platform;
    Node* node = platform.engine.scene.CreateRoot("Button");
    auto* button = node->AddComponent<Button>();
    auto* custom = node->AddComponent<CustomButton>();
    int downs = 0, clicks = 0;
    custom->onPointerDown.Add([&] { ++downs; });
    button->onClick.Add([&] { ++clicks; });

    platform.MovePointer(button->ScreenRect().Center());
    platform.Press();
    platform.Frame();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 0);
    platform.Release();
    platform.Frame();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);

    // A copy relays its own button, not the template's.
    Node* copy = Instantiate(*node, nullptr);
    auto* copied = copy->GetComponent<CustomButton>();
    EXPECT_EQ(copied->button, copy->GetComponent<Button>());
    int copyDowns = 0;
    copied->onPointerDown.Add([&] { ++copyDowns; });
    // Hides the template so that the press, still at the same spot, goes to the copy; downs must
    // then stay at 1.
    node->SetActive(false);
    platform.Press();
    platform.Frame();
    platform.Release();
    platform.Frame();
    EXPECT_EQ(copyDowns, 1);
    EXPECT_EQ(downs, 1);
}

}  // namespace
}  // namespace chipsmith
