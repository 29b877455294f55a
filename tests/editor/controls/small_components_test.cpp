/*
 * Runs two small editor components on a headless platform: one fits a text field's font size to
 * its text, the other hides a menu. The tests build nodes under scene roots, change text or press
 * keys, and step frames, because the font size and the Escape key are handled while a frame runs.
 * The menu's Close call works without a frame. The rounding rule is also checked on bare numbers,
 * with no scene at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/controls/TextResizing.h"
#include "editor/menus/MenuCloser.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Controls.h"
#include "support/LogCapture.h"

namespace chipsmith {
namespace {

class SmallComponentsTest : public ::testing::Test {
protected:
    Node* Root(const std::string& name) { return platform.engine.scene.CreateRoot(name); }
    HeadlessPlatform platform;
};

// Text field font sizing.

struct ResizeCase {
    const char* text;
    float width;
    float fontSize;
};

class TextResizingTest : public SmallComponentsTest, public ::testing::WithParamInterface<ResizeCase> {};

// The size is the field's width divided by its number of characters, rounded, then capped at
// maxSize. A width of 500 for one character would give 500 and is cut to 30.
TEST_P(TextResizingTest, WidthPerCharacterRoundedHalfToEven) {
    Node* n = Root("Name field");
    TextField* field = n->AddComponent<TextField>();
    field->size = {GetParam().width, 30};
    TextResizing* resizing = n->AddComponent<TextResizing>();
    resizing->maxSize = 30;
    // This frame runs with the field still empty, so the text set below reaches a component that
    // is already running.
    platform.Frame();
    field->SetText(GetParam().text);
    platform.Frame();
    EXPECT_EQ(field->fontSize, GetParam().fontSize) << GetParam().text << " in " << GetParam().width;
}

// In the last row both accented letters take two bytes in UTF-8. Three characters give 39 / 3 =
// 13, while counting the five bytes would give 7.8 and so 8.
INSTANTIATE_TEST_SUITE_P(Sizes, TextResizingTest,
                         ::testing::Values(ResizeCase{"", 100, 30},          // no characters: full size
                                           ResizeCase{"ab", 25, 12},         // 12.5 -> 12
                                           ResizeCase{"ab", 27, 14},         // 13.5 -> 14
                                           ResizeCase{"abcd", 50, 12},       // 12.5 -> 12
                                           ResizeCase{"abc", 40, 13},        // 13.33 -> 13
                                           ResizeCase{"abc", 41, 14},        // 13.67 -> 14
                                           ResizeCase{"ab", 58, 29},         // below the maximum
                                           ResizeCase{"ab", 60, 30},         // at the maximum: 30
                                           ResizeCase{"a", 500, 30},         // far above: 30
                                           ResizeCase{"\xC3\xA9t\xC3\xA9", 39, 13}));  // characters, not bytes

// Halves such as 12.5 are exact in binary, so these are true ties. Rounding halves away from zero
// would turn 0.5 into 1 and 2.5 into 3; the values just beside 12.5 show that the even rule
// touches nothing but the tie.
TEST(TextResizingRounding, HalvesGoToTheEvenNeighbour) {
    const std::pair<float, float> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {12.5f, 12}, {13.5f, 14},
                                             {12.49f, 12}, {12.51f, 13}, {7, 7}};
    for (auto [in, out] : cases) EXPECT_EQ(TextResizing::RoundHalfToEven(in), out) << in;
}

TEST_F(SmallComponentsTest, TextResizingUsesTheHorizontalScale) {
    Node* n = Root("Name field");
    n->SetLocalScale({2, 1, 1});
    TextField* field = n->AddComponent<TextField>();
    field->size = {25, 30};
    TextResizing* resizing = n->AddComponent<TextResizing>();
    platform.Frame();
    // The width is 25 times the x scale of 2. With four characters 50 / 4 = 12.5 gives 12; without
    // the scale 6.25 would give 6.
    EXPECT_FLOAT_EQ(resizing->width, 50);
    field->SetText("abcd");
    platform.Frame();
    EXPECT_EQ(field->fontSize, 12);
    EXPECT_EQ(resizing->length, 4);
}

// Menu hiding.

TEST_F(SmallComponentsTest, HideDeactivatesTheMenuNode) {
    Node* menu = Root("Menu");
    Button* close = menu->AddChild("Close")->AddComponent<Button>();
    MenuCloser* methods = menu->AddComponent<MenuCloser>();
    close->onClick.Add([methods] { methods->Close(); });
    close->Click();
    EXPECT_FALSE(menu->ActiveSelf());
    // The button is a child of the menu, so it disappears with its parent although nothing
    // deactivated it directly.
    EXPECT_FALSE(close->Visible());
}

// Escape closes a shown menu; a hidden one ignores it and stays hidden until shown again.
TEST_F(SmallComponentsTest, EscapeClosesAShownMenu) {
    Node* menu = Root("Menu");
    menu->AddComponent<MenuCloser>();
    platform.Frame();
    platform.KeyDown(Key::Return);
    platform.Frame();
    platform.KeyUp(Key::Return);
    EXPECT_TRUE(menu->ActiveSelf()) << "other keys leave it";
    platform.KeyDown(Key::Escape);
    platform.Frame();
    platform.KeyUp(Key::Escape);
    EXPECT_FALSE(menu->ActiveSelf());
    // A frame passes while the menu is hidden and Escape is up again, so showing the menu
    // afterwards must not act on the old press.
    platform.Frame();
    menu->SetActive(true);
    platform.Frame();
    EXPECT_TRUE(menu->ActiveSelf()) << "an Escape of an earlier frame does not close it again";
}

}  // namespace
}  // namespace chipsmith
