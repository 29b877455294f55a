/*
 * Drives the help overlay in the workspace scene with simulated keys and presses and asks it
 * whether it is shown. F1 or the "?" button opens it; F1, Escape, its close button or a press
 * outside the panel closes it. The closing cases come from a table, so another way to close needs
 * a value in Closer, a branch in the switch and a row.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/controls/HelpOverlay.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Controls.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {
namespace {

// The help overlay of the workspace scene, as a user opens and closes it.
class HelpOverlayTest : public WorkspaceFixture {
protected:
    HelpOverlay& overlay() { return *engine().scene.FindObjectOfType<HelpOverlay>(); }
    UIElement& Control(const std::string& path) {
        Node* node = engine().scene.Find(path, true);
        EXPECT_NE(node, nullptr) << path;
        return *node->GetComponent<UIElement>();
    }
    void Open(bool byKey) {
        if (byKey)
            user.PressKey(Key::F1);
        else
            ClickUI(Control("/UI Manager/?"));
    }
};

enum class Closer { F1, Escape, CloseButton, PressOutside };

struct CloseCase {
    // Also becomes the test's name, which is why it has underscores instead of spaces.
    const char* how;
    bool openByKey;  // else by the "?" button
    Closer closer;
};

// Adds the parameter to the existing fixture, so the plain and the table-driven cases share Open
// and Control.
class HelpOverlayCloses : public HelpOverlayTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_F(HelpOverlayTest, OpensOverTheWorkspaceWithEveryGestureListed) {
    EXPECT_FALSE(overlay().Shown());
    Open(true);
    ASSERT_TRUE(overlay().Shown());
    UIElement* panel = overlay().panel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->Visible());
    std::string shown;
    // Joins the texts of all labels, so a gesture is found whichever label lists it and the layout
    // can change freely.
    for (Label* label : panel->node().GetComponentsInChildren<Label>()) shown += label->text + "\n";
    for (const char* words : {"Plus / Minus", "1 to 8", "Alt", "most significant bit", "Double tap", "E / Q",
                              "Ctrl+C / Ctrl+V", "Delete", "Escape or right click", "F12", "F1"})
        EXPECT_NE(shown.find(words), std::string::npos) << words;
    // It lies over the panels and the error notice, so nothing covers it.
    EXPECT_GT(panel->sortingOrder, Control("/UI Manager/Error Notice/Message").sortingOrder);
}

TEST_F(HelpOverlayTest, StaysOpenForPressesOnItAndOnItsButton) {
    Open(false);
    ASSERT_TRUE(overlay().Shown());
    // Its title, inside the panel.
    UIElement& panel = *overlay().panel.get();
    // ScreenRect is in screen coordinates and Click takes world ones, hence the conversion.
    user.Click(user.ToWorld({panel.ScreenRect().Center().x, panel.ScreenRect().y + 20}));
    EXPECT_TRUE(overlay().Shown());
    // The button is not a toggle: F1 closes an open overlay, but a second press here must leave it
    // shown.
    ClickUI(Control("/UI Manager/?"));
    EXPECT_TRUE(overlay().Shown());
}

TEST_P(HelpOverlayCloses, AndOpensAgainAfterwards) {
    const CloseCase& c = GetParam();
    Open(c.openByKey);
    ASSERT_TRUE(overlay().Shown());
    switch (c.closer) {
        case Closer::F1: user.PressKey(Key::F1); break;
        case Closer::Escape: user.PressKey(Key::Escape); break;
        case Closer::CloseButton: ClickUI(Control("/UI Manager/Help/Close")); break;
        case Closer::PressOutside: {
            // Just below the panel, on the empty work area.
            const Rect r = overlay().panel->ScreenRect();
            // Screen y grows downwards, so r.y + r.height is the bottom edge and 20 more lies
            // outside the panel.
            user.Click(user.ToWorld({r.Center().x, r.y + r.height + 20}));
            break;
        }
    }
    EXPECT_FALSE(overlay().Shown()) << c.how;
    // Opens by the other way than at first, so each row uses both: the F1_again case opens by key
    // and then by button. It also shows that closing left nothing behind that blocks a new
    // opening.
    Open(!c.openByKey);
    EXPECT_TRUE(overlay().Shown()) << c.how;
}

INSTANTIATE_TEST_SUITE_P(Ways, HelpOverlayCloses,
                         ::testing::Values(CloseCase{"F1_again", true, Closer::F1},
                                           CloseCase{"Escape", false, Closer::Escape},
                                           CloseCase{"its_close_button", true, Closer::CloseButton},
                                           CloseCase{"a_press_outside_it", false, Closer::PressOutside}),
                         [](const auto& info) { return std::string(info.param.how); });

}  // namespace
}  // namespace chipsmith
