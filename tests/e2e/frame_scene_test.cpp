/*
 * Opens the frame scene at each of two window sizes and samples single pixels of a screenshot
 * where the camera says chosen world points lie. Points on the bars must have the frame's colour,
 * points beside them the background's, and the side bars must leave equal margins. The samples
 * mean something only once the canvas has painted, so the test waits for that first.
 */
#include <QTest>

#include "AppFixture.h"
#include "app/scenes/FrameScene.h"
#include "platform/graphics/Camera.h"

namespace chipsmith::e2e {
namespace {

struct WindowSize {
    int width, height;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WindowSize.
void PrintTo(const WindowSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class FrameSceneTest : public AppFixture, public ::testing::WithParamInterface<WindowSize> {};

// The frame lies on the background, centred, wholly in view: a wide and a narrow window.
TEST_P(FrameSceneTest, ScreenshotShowsTheEditAreaFrameOnTheBackground) {
    const WindowSize size = GetParam();
    Open(FrameScene::Build, size.width, size.height);
    const Camera* camera = platform->engine.graphics.MainCamera();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform->canvas().PaintCount() > 0; }, 5000));
    ASSERT_TRUE(WaitFrames(3));
    const QImage shot = Screenshot();
    // Camera points are used directly as pixel indices below, which holds only if the shot has
    // exactly the window's size.
    ASSERT_EQ(shot.width(), size.width);
    ASSERT_EQ(shot.height(), size.height);

    // Half extents: the frame is centred on the world's origin, so its bars lie at plus and minus
    // these values.
    const float w = FrameScene::kEditAreaWidth / 2, h = FrameScene::kEditAreaHeight / 2;
    struct Probe {
        const char* what;
        Vec3 world;
        bool onFrame;
    };
    const Probe probes[] = {
        {"left bar", {-w, 0, 0}, true},          {"right bar", {w, 0, 0}, true},
        {"top bar", {0, h, 0}, true},            {"bottom bar", {0, -h, 0}, true},
        {"top-left corner", {-w, h, 0}, true},   {"bottom-right corner", {w, -h, 0}, true},
        {"inside the area", {0, 0, 0}, false},   {"just inside the left bar", {-w + 0.3f, 0, 0}, false},
        {"outside the right bar", {w + 0.5f, 1, 0}, false},
    };
    const QColor frame = ToQColor8(FrameScene::kFrame), background = ToQColor8(FrameScene::kBackground);
    for (const Probe& p : probes) {
        const Vec2 at = camera->WorldToScreenPoint(p.world);
        // Checked before the pixel is read, since QImage::pixel needs coordinates inside the
        // image.
        ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x < size.width && at.y < size.height) << p.what << " is out of view";
        const QRgb pixel = shot.pixel(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_TRUE(Near(pixel, p.onFrame ? frame : background))
            << p.what << " at " << at.x << "," << at.y << " is " << qPrintable(QColor(pixel).name());
    }
    EXPECT_TRUE(Near(shot.pixel(2, 2), background));
    EXPECT_TRUE(Near(shot.pixel(size.width - 3, size.height - 3), background));

    // Centred: the two side bars lie as far from the canvas's edges.
    const float left = camera->WorldToScreenPoint({-w, 0, 0}).x;
    const float right = camera->WorldToScreenPoint({w, 0, 0}).x;
    // With a width of 1280, a left bar at 100 needs the right one at 1180, give or take a pixel.
    EXPECT_NEAR(left, size.width - right, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameSceneTest, ::testing::Values(WindowSize{1280, 720}, WindowSize{600, 800}),
                         [](const auto& info) {
                             // Gives names such as 1280x720; GoogleTest accepts only letters,
                             // digits and underscores here.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace chipsmith::e2e
