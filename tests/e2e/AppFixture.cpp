/*
 * Runs a scene in the real Qt back-end for end-to-end tests. SetUp creates the platform, Open
 * registers and loads a scene, and ShowWindow waits until the window is exposed, active and
 * drawing. Clicks and screenshots rely on that order, and frames advance only while WaitFrames
 * processes events.
 */
#include "AppFixture.h"
#include "editor/SceneIndex.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <cstdlib>

namespace chipsmith::e2e {

void AppFixture::SetUp() { platform = std::make_unique<QtPlatform>(); }

void AppFixture::TearDown() {
    // The picture has to be taken before the reset below destroys the window.
    if (HasFailure() && platform && platform->window().isVisible()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised tests have slashes in their names, which would be read as folders:
        // "Sizes/Layout" and "Fits/0" give "Sizes_Layout.Fits_0.png".
        const QString name = QStringLiteral("%1.%2.png").arg(info->test_suite_name(), info->name()).replace('/', '_');
        const QString path = QDir::current().absoluteFilePath(name);
        if (Screenshot().save(path)) std::fprintf(stderr, "Screenshot of the failure: %s\n", qPrintable(path));
    }
    platform.reset();
}

void AppFixture::Open(std::function<void(Scene&)> build, int width, int height) {
    Scene& scene = platform->engine.scene;
    scene.Register(kWorkspaceSceneIndex, std::move(build));
    scene.LoadSceneNow(kWorkspaceSceneIndex);
    ShowWindow(width, height);
}

void AppFixture::ShowWindow(int width, int height) {
    platform->Show(width, height);
    // A failed ASSERT returns from this function only, so the calling test goes on unless it
    // checks for fatal failures.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&platform->window()));
    // Keyboard focus needs the active window (no window workbench runs under Xvfb to give it).
    platform->window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&platform->window()));
    ASSERT_TRUE(WaitFrames(5));
}

bool AppFixture::WaitFrames(long count) {
    // Counted from the current frame: at frame 40, a count of 5 waits for frame 45, or returns
    // false after 5000 ms.
    const long target = platform->engine.clock.frameCount + count;
    return QTest::qWaitFor([&] { return platform->engine.clock.frameCount >= target; }, 5000);
}

QImage AppFixture::Screenshot() {
    Canvas& canvas = platform->canvas();
    if (QScreen* screen = platform->window().screen()) {
        const QPoint origin = canvas.mapTo(&platform->window(), QPoint(0, 0));
        QImage shot = screen->grabWindow(platform->window().winId(), origin.x(), origin.y(), canvas.width(), canvas.height())
                          .toImage();
        if (!shot.isNull()) return shot.convertToFormat(QImage::Format_RGB32);
    }
    // Reached without a screen or when its grab is null; the canvas then renders itself into the
    // image.
    return canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QPoint AppFixture::InWindow(Vec2 p) {
    return platform->canvas().mapTo(&platform->window(), QPoint(static_cast<int>(p.x), static_cast<int>(p.y)));
}

void AppFixture::ClickInWindow(QPoint at) {
    QTest::mouseMove(&window(), at);
    ASSERT_TRUE(WaitFrames(2));
    QTest::mousePress(&window(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(WaitFrames(2));
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(WaitFrames(2));
}

bool Near(QRgb pixel, QColor expected, int tolerance) {
    // Each channel is judged alone and alpha is ignored: with tolerance 3, an expected 100 accepts
    // 97 to 103.
    return std::abs(qRed(pixel) - expected.red()) <= tolerance && std::abs(qGreen(pixel) - expected.green()) <= tolerance &&
           std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

QColor ToQColor8(const Color& c) { return QColor::fromRgbF(c.r, c.g, c.b); }

}  // namespace chipsmith::e2e
