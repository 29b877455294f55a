/*
 * Opens the help overlay by F1 and by the question mark button, closes it with Escape, and reads
 * tooltips from the Qt widgets that mirror the controls. Shown() gives the overlay's own state and
 * PanelShown() the widget's, so the tests check both to catch the two drifting apart.
 */
#include <QTest>
#include <QWidget>

#include "WorkspaceWindow.h"

#include "editor/controls/HelpOverlay.h"
#include "platform/ui/Controls.h"

namespace chipsmith::e2e {
namespace {

// The help overlay and the tooltips in the real window.
class HelpInTheWindow : public WorkspaceWindow {
protected:
    HelpOverlay& overlay() { return *platform->engine.scene.FindObjectOfType<HelpOverlay>(); }
    // The overlay's panel as the window shows it.
    bool PanelShown() {
        // The frames let the widget catch up with the control. A panel that has no widget yet
        // counts as not shown.
        if (!WaitFrames(3)) return false;
        QWidget* widget = platform->mirror().WidgetOf(*overlay().panel.get());
        return widget && widget->isVisible();
    }
};

TEST_F(HelpInTheWindow, F1OpensTheHelpOverTheWorkspaceAndEscapeClosesIt) {
    OpenWorkspace();
    ASSERT_FALSE(PanelShown());
    // Between the panel's last line and its close button, in the middle.
    const Rect panel = overlay().panel->ScreenRect();
    // A panel with y 100 and height 500 is probed at y 530.
    const QPoint probe = InWindow({panel.Center().x, panel.y + panel.height - 70});
    const QColor before = Screenshot().pixelColor(probe);
    PressKey(Qt::Key_F1);
    ASSERT_TRUE(overlay().Shown());
    EXPECT_TRUE(PanelShown());
    // The panel's dark grey covers the workspace there.
    const QColor shown = Screenshot().pixelColor(probe);
    EXPECT_NE(shown, before);
    // Red may lie from 25 to 37 and blue from 32 to 44, which leaves room for small rendering
    // differences.
    EXPECT_NEAR(shown.red(), 31, 6) << shown.name().toStdString();
    EXPECT_NEAR(shown.blue(), 38, 6) << shown.name().toStdString();
    SaveShot("help-shown");
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(overlay().Shown());
    EXPECT_FALSE(PanelShown());
}

TEST_F(HelpInTheWindow, TheQuestionMarkButtonOpensTheHelpAndEscapeClosesIt) {
    OpenWorkspace();
    UIElement* button = Control("/UI Manager/?");
    ASSERT_NE(button, nullptr);
    QWidget* widget = platform->mirror().WidgetOf(*button);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->toolTip().toStdString(), "Keys and gestures (F1)");
    ClickUI(*button);
    ASSERT_TRUE(overlay().Shown());
    EXPECT_TRUE(PanelShown());
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(overlay().Shown());
    EXPECT_FALSE(PanelShown());
}

TEST_F(HelpInTheWindow, AChipBarButtonsTooltipNamesItsPins) {
    OpenWorkspace();
    Button* button = ChipButton("AND");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(WaitFrames(2));
    QWidget* widget = platform->mirror().WidgetOf(*button);
    ASSERT_NE(widget, nullptr);
    // The whole text is compared, so the order of the pins and the line break count too.
    EXPECT_EQ(widget->toolTip().toStdString(), "Inputs: A, B\nOutputs: OUT");
}

}  // namespace
}  // namespace chipsmith::e2e
