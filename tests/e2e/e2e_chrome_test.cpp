#include <QTest>

#include "WorkspaceWindow.h"

// Qt's keyword macro would rewrite the bars' lists of signals; nothing below uses the keyword.
#undef signals

#include "editor/bars/ChipEditorOptions.h"
#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/bars/PinNameDisplay.h"
#include "editor/bars/PinNameDisplayManager.h"
#include "editor/chips/Chip.h"
#include "editor/controls/DebugConsole.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "platform/graphics/Camera.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"

namespace chipsmith::e2e {
namespace {

// The on-screen log and the pin names in the real window.
class ChromeInTheWindow : public WorkspaceWindow {
protected:
    Scene& scene() { return platform->engine.scene; }
};

TEST_F(ChromeInTheWindow, F12ShowsTheLogOverTheWorkspaceAndHidesItAgain) {
    OpenWorkspace();
    auto* console = scene().FindObjectOfType<DebugConsole>(true);
    ASSERT_NE(console, nullptr);
    auto* label = console->node().GetComponent<Label>();
    PressKey(Qt::Key_F12);
    ASSERT_TRUE(console->node().ActiveSelf());
    Log::Info("Shown by the on-screen log");
    ASSERT_TRUE(WaitFrames(3));
    QWidget* widget = platform->mirror().WidgetOf(*label);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->isVisible());
    // Clicks go through it to the workspace.
    EXPECT_TRUE(widget->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The newest line at the top, inset by 10 pixels.
    const QImage shot = Screenshot();
    int firstTextRow = -1;
    for (int y = 0; y < shot.height() && firstTextRow < 0; ++y)
        for (int x = 10; x < 300; ++x)
            if (const QRgb p = shot.pixel(x, y);  // the log's pale green, unlike any control here
                qGreen(p) > 150 && qGreen(p) - qRed(p) > 25 && qGreen(p) - qBlue(p) > 25) {
                firstTextRow = y;
                break;
            }
    EXPECT_GE(firstTextRow, 10);
    EXPECT_LT(firstTextRow, 40);
    SaveShot("log-shown");
    PressKey(Qt::Key_F12);
    EXPECT_FALSE(console->node().ActiveSelf());
    EXPECT_FALSE(widget->isVisible());
}

TEST_F(ChromeInTheWindow, AllPinNamesShowBesideTheirPins) {
    OpenWorkspace();
    Chip* chip = PlaceChip("AND", {0, 0});
    ASSERT_NE(chip, nullptr);
    auto* options = scene().FindObjectOfType<ChipEditorOptions>();
    ASSERT_NE(options, nullptr);
    ClickUI(*options->pinDisplayToggles[3]);
    EXPECT_EQ(options->activePinNameDisplayMode, ChipEditorOptions::PinNameDisplayMode::AlwaysAll);
    MoveTo(kEmptyPoint);
    auto* names = scene().FindObjectOfType<PinNameDisplayManager>();
    ASSERT_NE(names, nullptr);
    int shown = 0;
    for (PinNameDisplay* d : names->pinNameDisplays) {
        if (!d->node().ActiveSelf()) continue;
        ++shown;
        // The plate lies in view and, being darker than the theme's black, shows as a plate.
        const Vec2 at = platform->engine.graphics.MainCamera()->WorldToScreenPoint(d->node().Position());
        EXPECT_TRUE(at.x > 0 && at.y > 0 && at.x < 1280 && at.y < 720);
    }
    EXPECT_EQ(shown, 3);
    SaveShot("all-pin-names");
}

}  // namespace
}  // namespace chipsmith::e2e
