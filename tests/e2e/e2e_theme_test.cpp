#include <QCoreApplication>
#include <QSettings>
#include <QTest>

#include "WorkspaceWindow.h"
#include "support/WorkbenchIn.h"

// Qt's keyword macro would rewrite the bars' lists of signals; nothing below uses the keyword.
#undef signals

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Palette.h"
#include "editor/controls/ChromeTemplates.h"
#include "editor/controls/ThemeColor.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Controls.h"

namespace chipsmith::e2e {
namespace {

// Keyboard zoom and the theme colour in the real window, with settings of the test's own that are
// cleared first and kept across a restart of the app.
class ThemeInTheWindow : public WorkspaceWindow {
protected:
    void SetUp() override {
        previousName_ = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("Chipsmith E2E Theme"));
        QSettings().clear();
        WorkspaceWindow::SetUp();
    }
    void TearDown() override {
        WorkspaceWindow::TearDown();
        QSettings().clear();
        QCoreApplication::setApplicationName(previousName_);
    }

    Scene& scene() { return platform->engine.scene; }
    ThemeColor& theme() { return *scene().FindObjectOfType<ThemeColor>(); }
    Button& ButtonAt(const char* path) { return *scene().Find(path)->GetComponent<Button>(); }

    // Control held while `key` goes down and up.
    void ControlChord(Qt::Key key) {
        QTest::keyPress(&window(), Qt::Key_Control);
        ASSERT_TRUE(WaitFrames(2));
        QTest::keyPress(&window(), key, Qt::ControlModifier);
        ASSERT_TRUE(WaitFrames(2));
        QTest::keyRelease(&window(), key, Qt::ControlModifier);
        QTest::keyRelease(&window(), Qt::Key_Control);
        ASSERT_TRUE(WaitFrames(2));
    }

    // Drags a slider's handle from its left end by `fraction` of the slider's width.
    // Grabs the slider's handle where it stands and drags it to `fraction` of the track.
    void DragSlider(const Slider& slider, float fraction) {
        const Rect r = slider.ScreenRect();
        const auto along = [&](float f) { return r.x + 6 + f * (r.width - 12); };
        const QPoint from = InWindow({along(slider.NormalizedValue()), r.Center().y});
        const QPoint to = InWindow({along(fraction), r.Center().y});
        QTest::mouseMove(&window(), from);
        QTest::mousePress(&window(), Qt::LeftButton, {}, from);
        ASSERT_TRUE(WaitFrames(2));
        for (int step = 1; step <= 4; ++step) {
            QTest::mouseMove(&window(), from + (to - from) * step / 4);
            ASSERT_TRUE(WaitFrames(1));
        }
        QTest::mouseRelease(&window(), Qt::LeftButton, {}, to);
        ASSERT_TRUE(WaitFrames(3));
    }

    // Pixels of the colour `c` from the middle of a signal's disc to its right edge (its left
    // half lies under the bar's handle).
    int DiscRadius(const QImage& shot, const ChipSignal& signal, const Color& c) {
        const Vec2 centre = platform->engine.graphics.MainCamera()->WorldToScreenPoint(signal.node().Position());
        int radius = 0;
        for (int x = static_cast<int>(centre.x); x < shot.width(); ++x, ++radius)
            if (!Near(shot.pixel(x, static_cast<int>(centre.y)), ToQColor8(c), 12)) break;
        return radius;
    }

    // A point of the window that shows only the camera's background.
    QRgb Background(const QImage& shot) { return shot.pixel(4, shot.height() / 2); }

private:
    QString previousName_;
};

TEST_F(ThemeInTheWindow, ZoomStepsAndATheColourKeptAcrossARestart) {
    OpenWorkspace();
    // No stored colour: a first start shows the starting grey.
    ASSERT_TRUE(WaitFrames(3));
    EXPECT_TRUE(Near(Background(Screenshot()), ToQColor8(ChromeTemplates::kStartingThemeColor)));

    // An input switched on, so its disc shows in the signal's colour.
    ChipSignal* input = AddSignal(*WorkbenchIn(platform->engine.scene)->activeChipEditor->inputsEditor, 0.0f);
    ASSERT_NE(input, nullptr);
    const Vec2 at = input->node().Position().XY();
    Click({at.x + 0.12f, at.y});
    ASSERT_EQ(input->currentState, 1);
    MoveTo(kEmptyPoint);
    const Color on = Palette().onCol;
    const int before = DiscRadius(Screenshot(), *input, on);
    EXPECT_GT(before, 10);

    // Control with = or - zooms the whole view, about the pointer: the disc grows with it.
    const Camera* camera = platform->engine.graphics.MainCamera();
    ASSERT_NE(camera, nullptr);
    const float startSize = camera->orthographicSize;
    MoveTo(at);  // the disc stays where it is, clear of the controls at the window's edge
    ControlChord(Qt::Key_Equal);
    ControlChord(Qt::Key_Equal);
    EXPECT_FLOAT_EQ(camera->orthographicSize, startSize / 1.25f / 1.25f);
    MoveTo({at.x + 1.5f, at.y});
    const int zoomedIn = DiscRadius(Screenshot(), *input, on);
    SaveShot("1-zoomed-in-twice");
    MoveTo(at);
    ControlChord(Qt::Key_Minus);
    EXPECT_FLOAT_EQ(camera->orthographicSize, startSize / 1.25f);
    MoveTo({at.x + 1.5f, at.y});
    const int zoomedOut = DiscRadius(Screenshot(), *input, on);
    SaveShot("2-zoomed-out-once");
    // The disc is drawn larger in step with the view (within a pixel or two of its edge).
    EXPECT_NEAR(zoomedIn, before * 1.5625, 2);
    EXPECT_NEAR(zoomedOut, before * 1.25, 2);

    // A colour from the sliders, saved.
    ClickUI(ButtonAt("/UI Manager/Theme"));
    Node* panel = scene().Find("/UI Manager/Theme Panel");
    ASSERT_TRUE(panel && panel->ActiveSelf());
    ThemeColor& t = theme();
    DragSlider(*t.rSlider, 0.35f);
    DragSlider(*t.gSlider, 0.2f);
    DragSlider(*t.bSlider, 0.5f);
    const Color chosen{t.rSlider->value(), t.gSlider->value(), t.bSlider->value(), 1};
    EXPECT_GT(chosen.r, 0.2f);
    EXPECT_GT(chosen.b, chosen.g);
    ASSERT_TRUE(WaitFrames(3));
    EXPECT_TRUE(Near(Background(Screenshot()), ToQColor8(chosen)));
    SaveShot("3-colour-chosen");
    ClickUI(ButtonAt("/UI Manager/Theme Panel/Save"));
    ClickUI(ButtonAt("/UI Manager/Theme"));
    EXPECT_FALSE(panel->ActiveSelf());

    // Quit and start again: the colour is back, the zoom is not.
    CloseApp();
    OpenWorkspace();
    ASSERT_TRUE(WaitFrames(5));
    ThemeColor& again = theme();
    EXPECT_FLOAT_EQ(again.rSlider->value(), chosen.r);
    EXPECT_FLOAT_EQ(again.gSlider->value(), chosen.g);
    EXPECT_FLOAT_EQ(again.bSlider->value(), chosen.b);
    EXPECT_FLOAT_EQ(platform->engine.graphics.MainCamera()->orthographicSize, startSize);
    const QImage restarted = Screenshot();
    SaveShot("4-after-restart");
    EXPECT_TRUE(Near(Background(restarted), ToQColor8(chosen)));
    // The work area, drawn opaque, in the theme's shade for it.
    const Vec2 middle = platform->engine.graphics.MainCamera()->WorldToScreenPoint({0, 1.5f, 0});
    const Color area{chosen.r - 0.009434f, chosen.g - 0.009434f, chosen.b - 0.009434f, 1};
    EXPECT_TRUE(Near(restarted.pixel(static_cast<int>(middle.x), static_cast<int>(middle.y)), ToQColor8(area), 2));
}

}  // namespace
}  // namespace chipsmith::e2e
