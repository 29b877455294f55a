/*
 * Checks how the main menu sizes the window and switches full screen, and how names are trimmed.
 * Each window test acts on the menu and then reads the mode and size back from the headless
 * screen. The full-screen toggle works in both directions: a user's change switches the window,
 * while a change of the window made elsewhere only updates the toggle, on the next frame.
 */
#include <gtest/gtest.h>

#include "editor/menus/MainMenu.h"
#include "persistence/NameRule.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/Controls.h"

namespace chipsmith {
namespace {

// The height is width * 9 / 16, and an exact half goes to the even neighbour: 1000 gives 562.5 and
// so 562, while 24 gives 13.5 and so 14. Plain rounding up at halves would give 563 for the first.
// Values that are not halves go to the nearest number, as 1001 does with 563.0625.
TEST(MainMenuWindow, SixteenByNineHeightsRoundHalvesToEven) {
    struct Case { int width, height; };
    const Case cases[] = {
        {1366, 768}, {1000, 562}, {1280, 720}, {1920, 1080}, {1001, 563},
        {8, 4},      // 4.5 -> 4
        {24, 14},    // 13.5 -> 14
        {1, 1},      // 0.5625 -> 1
    };
    HeadlessPlatform platform;
    MainMenu* menu = platform.engine.scene.CreateRoot("Menu")->AddComponent<MainMenu>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(MainMenu::Height16x9(c.width), c.height);
        menu->SetResolution16x9(c.width);
        EXPECT_EQ(platform.screen.Width(), c.width);
        EXPECT_EQ(platform.screen.Height(), c.height);
    }
}

TEST(MainMenuWindow, AWindowSizeKeepsTheFullScreenMode) {
    HeadlessPlatform platform;
    MainMenu* menu = platform.engine.scene.CreateRoot("Menu")->AddComponent<MainMenu>();
    platform.screen.SetFullScreen(true);
    // Only the size is passed, so the menu has to carry over the mode the screen is in, first full
    // screen and then windowed.
    menu->SetResolution16x9(1280);
    EXPECT_EQ(platform.screen.Mode(), FullScreenMode::FullScreenWindow);
    platform.screen.SetFullScreen(false);
    menu->SetResolution16x9(1600);
    EXPECT_EQ(platform.screen.Mode(), FullScreenMode::Windowed);
}

TEST(MainMenuWindow, FullScreenUsesTheLargestResolutionAndWindowedThreeQuartersOfIt) {
    struct Case { Resolution largest; Resolution window; };
    // The window is three quarters of the largest 16:9 area that fits, counted in steps of 16 by
    // 9. For 2560x1600 the width allows 160 steps and the height 177, so 160 count; 120 of them
    // make 1920x1080.
    const Case cases[] = {
        {{1920, 1080}, {1440, 810}},
        {{2560, 1600}, {1920, 1080}},
        {{1280, 1024}, {960, 540}},  // the width limits: 80 sixteenths, 60 of them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest.width);
        HeadlessPlatform platform;
        platform.screen.SetResolutions({{800, 600}, c.largest});
        MainMenu* menu = platform.engine.scene.CreateRoot("Menu")->AddComponent<MainMenu>();
        menu->SetFullScreen(true);
        EXPECT_EQ(platform.screen.Mode(), FullScreenMode::FullScreenWindow);
        EXPECT_EQ((Resolution{platform.screen.Width(), platform.screen.Height()}), c.largest);
        menu->SetFullScreen(false);
        EXPECT_EQ(platform.screen.Mode(), FullScreenMode::Windowed);
        EXPECT_EQ((Resolution{platform.screen.Width(), platform.screen.Height()}), c.window);
    }
}

TEST(MainMenuWindow, TheToggleFollowsFullScreenChangesMadeElsewhereWithoutSwitchingAgain) {
    HeadlessPlatform platform;
    Node* root = platform.engine.scene.CreateRoot("Menu");
    root->SetActive(false);
    auto* menu = root->AddComponent<MainMenu>();
    // The toggle is attached while the node sleeps, so the menu finds it when it wakes.
    menu->fullscreenToggle = root->AddChild("Toggle")->AddComponent<Toggle>();
    root->SetActive(true);
    int changes = 0;
    menu->fullscreenToggle->onValueChanged.Add([&](bool) { ++changes; });

    // Changes the screen behind the menu's back; the menu notices during the next frame. If it
    // then raised the toggle's change event, its own handler would switch to the largest
    // resolution and the width would no longer be 1000.
    platform.screen.SetResolution(1000, 500, FullScreenMode::FullScreenWindow);
    platform.Frame();
    EXPECT_TRUE(menu->fullscreenToggle->isOn());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(platform.screen.Width(), 1000) << "following the window must not switch it";

    // The user's own change of the toggle switches the window.
    menu->fullscreenToggle->SetIsOn(false);
    EXPECT_FALSE(platform.screen.FullScreen());
}

TEST(MainMenuWindow, NoResolutionsLeavesTheWindowAsItIs) {
    HeadlessPlatform platform;
    platform.screen.SetResolutions({});
    MainMenu* menu = platform.engine.scene.CreateRoot("Menu")->AddComponent<MainMenu>();
    // With an empty list there is no largest resolution to use, so the request is dropped
    // entirely: neither the mode nor the width changes.
    menu->SetFullScreen(true);
    EXPECT_FALSE(platform.screen.FullScreen());
    EXPECT_EQ(platform.screen.Width(), 1600);
}

// White space here includes tabs and line breaks. The space between a and b stays, and a text of
// nothing but white space becomes empty.
TEST(MainMenuNames, TrimmedRemovesOnlySurroundingWhiteSpace) {
    EXPECT_EQ(NameRule::Trimmed("  a b \t\n"), "a b");
    EXPECT_EQ(NameRule::Trimmed(" \t "), "");
    EXPECT_EQ(NameRule::Trimmed("x"), "x");
}

}  // namespace
}  // namespace chipsmith
