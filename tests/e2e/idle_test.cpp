#include <QTest>

#include "AppFixture.h"
#include "app/scenes/FrameScene.h"
#include "platform/graphics/Camera.h"

namespace chipsmith::e2e {
namespace {

class IdleTest : public AppFixture {};

// Frames keep running, but a picture that did not change is not painted again; a change is.
TEST_F(IdleTest, AnUnchangedPictureIsNotRepainted) {
    Open(FrameScene::Build);
    ASSERT_TRUE(WaitFrames(3));
    const long before = platform->RepaintRequests();
    ASSERT_TRUE(WaitFrames(20));
    EXPECT_EQ(platform->RepaintRequests(), before);

    platform->engine.graphics.MainCamera()->backgroundColor = {0.5f, 0.2f, 0.2f, 1};
    ASSERT_TRUE(WaitFrames(2));
    EXPECT_EQ(platform->RepaintRequests(), before + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Near(Screenshot().pixel(2, 2), QColor(128, 51, 51), 2); }, 2000));
}

// The frame loop is paced to the display, not run flat out.
TEST_F(IdleTest, FramesArePacedToTheDisplay) {
    Open(FrameScene::Build);
    const long start = platform->engine.clock.frameCount;
    QTest::qWait(500);
    const double rate = static_cast<double>(platform->engine.clock.frameCount - start) / 0.5;
    const double expected = 1 / platform->pacer().Period();
    // A loaded machine may drop frames, but a paced loop never runs faster than the display.
    EXPECT_LT(rate, expected * 1.1);
    EXPECT_GT(rate, 0);
}

}  // namespace
}  // namespace chipsmith::e2e
