/*
 * Drives the create menu through simulated clicks, typing and slider moves, or by direct calls,
 * and checks the name, colours and button state that result in the menu and the editor. Two colour
 * tests first set their own palette or threshold, so their numbers do not depend on the defaults.
 */
#include <gtest/gtest.h>

#include "platform/ui/Controls.h"
#include "support/WorkspaceFixture.h"
#include "ui/CreateMenu.h"
#include "workspace/ChipEditor.h"

namespace chipsmith {
namespace {

using CreateMenuTest = WorkspaceFixture;

TEST_F(CreateMenuTest, DoneIsUsableOnlyForANameThatIsNotReserved) {
    ClickUI(*createMenu().menuOpenButton);
    Button& done = *createMenu().doneButton;
    EXPECT_FALSE(done.interactable);
    // Each step types on top of what the last one left, so the order matters: three backspaces
    // clear the three spaces, a 2 makes the reserved name free, and AND with two trailing spaces
    // is refused again.
    const struct { const char* typed; const char* shown; bool valid; } steps[] = {
        {"   ", "   ", false}, {"\b\b\band", "AND", false}, {"2", "AND2", true}, {"\b  ", "AND  ", false},
    };
    for (auto step : steps) {
        for (const char* c = step.typed; *c; ++c) {
            if (*c == '\b') {
                platform.KeyDown(Key::Backspace);
                user.Frame();
                platform.KeyUp(Key::Backspace);
            } else {
                user.Type(std::string(1, *c));
            }
        }
        user.Frame();
        EXPECT_EQ(createMenu().chipNameField->text(), step.shown);
        EXPECT_EQ(done.interactable, step.valid) << step.shown;
    }
    // The editor holds the name without the trailing spaces that the field still shows.
    EXPECT_EQ(editor().chipName, "AND");
}

TEST_F(CreateMenuTest, EveryBuiltinNameAndEveryUnsafeFileNameIsRefused) {
    for (const char* name : {"", "AND", "NOT", "CLOCK", "SCREEN", "7SEG DISP", "SYMB", "RAND", "KEY", "BUS", "TRISTATE",
                             "HIGH", "LOW", "SIGNAL IN", "SIGNAL OUT", "A/B", "A\\B", ".", ".."})
        EXPECT_FALSE(createMenu().IsValidChipName(name)) << name;
    for (const char* name : {"NAND", "AND2", "LATCH", "7SEG"}) EXPECT_TRUE(createMenu().IsValidChipName(name)) << name;
}

TEST_F(CreateMenuTest, SuggestedColoursComeInTurnFromARandomStart) {
    CreateMenu& menu = createMenu();
    menu.suggestedColours = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // From index 1 of 3, the four openings give entries 1, 2, 0 and 1, so the index wraps after
    // the last colour.
    menu.suggestedColourIndex = 1;
    std::vector<Color> seen;
    for (int i = 0; i < 4; ++i) {
        ClickUI(*menu.menuOpenButton);
        seen.push_back(editor().chipColour);
        ClickUI(*menu.cancelButton);
    }
    EXPECT_EQ(seen, (std::vector<Color>{{0, 1, 0, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}}));
}

TEST_F(CreateMenuTest, TheNameIsBlackOnlyAboveTheLuminanceThreshold) {
    CreateMenu& menu = createMenu();
    menu.textColThreshold = 0.5f;
    // Green weighs 0.715, so 0.5 / 0.715 (about 0.699) lands on the threshold and stays white,
    // while 0.001 more gives about 0.5007 and turns black.
    const float justAbove = 0.5f / 0.715f + 0.001f;
    menu.UpdateColour({0, 0.5f / 0.715f, 0, 1});
    EXPECT_EQ(editor().chipNameColour, Color::White());
    menu.UpdateColour({0, justAbove, 0, 1});
    EXPECT_EQ(editor().chipNameColour, Color::Black());
    EXPECT_EQ(menu.chipNameField->textColor, Color::Black());
    EXPECT_EQ(menu.chipNameField->backgroundColor, (Color{0, justAbove, 0, 1}));
}

TEST_F(CreateMenuTest, MovingASliderRecoloursTheChipAtOnce) {
    ClickUI(*createMenu().menuOpenButton);
    // A value of 0 is black at any hue and saturation, so the suggested colour the menu opened
    // with does not matter.
    createMenu().valueSlider->SetValue(0);
    EXPECT_EQ(editor().chipColour, (Color{0, 0, 0, 1}));
    EXPECT_EQ(editor().chipNameColour, Color::White());
}

}  // namespace
}  // namespace chipsmith
