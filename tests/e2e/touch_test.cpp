/*
 * Checks how touches on a simulated touch screen are counted as taps, and when a second tap raises
 * the count to 2. Each case taps twice with its own offset and pause, while a probe in the scene
 * records what the frames' input showed. The same touches must also arrive as pointer positions
 * and left presses.
 */
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

#include "AppFixture.h"
#include "InputProbe.h"
#include "app/scenes/FrameScene.h"

namespace chipsmith::e2e {
namespace {

QPointingDevice* TouchScreen() {
    static QPointingDevice* device = QTest::createTouchDevice();  // registered with Qt for the process
    return device;
}

struct SecondTap {
    const char* what;
    QPoint offset;
    int delayMs;  // between the two taps; -1: longer than the double-click interval
    int expectedTapCount;
};
void PrintTo(const SecondTap& t, std::ostream* os) { *os << t.what; }

class TouchTest : public AppFixture, public ::testing::WithParamInterface<SecondTap> {
protected:
    void Tap(QPoint at) {
        QTest::touchEvent(&window(), TouchScreen()).press(0, at);
        // Without frames between press and release, both could fall into one frame's input and the
        // press would not be seen on its own.
        ASSERT_TRUE(WaitFrames(2));
        QTest::touchEvent(&window(), TouchScreen()).release(0, at);
        ASSERT_TRUE(WaitFrames(2));
    }
    InputProbe* probe = nullptr;
};

TEST_P(TouchTest, TwoTapsCountAsADoubleTapOnlyWhenCloseInTimeAndPlace) {
    const SecondTap c = GetParam();
    Open([this](Scene& scene) {
        FrameScene::Build(scene);
        probe = scene.CreateRoot("Probe")->AddComponent<InputProbe>();
    });
    const QPoint first = InWindow({400, 300});
    Tap(first);
    EXPECT_EQ(probe->maxTapCount, 1);
    // The limit is read from Qt rather than fixed, since it depends on the platform: an interval
    // of 400 ms gives a wait of 600.
    const int delay = c.delayMs >= 0 ? c.delayMs : QGuiApplication::styleHints()->mouseDoubleClickInterval() + 200;
    QTest::qWait(delay);
    Tap(first + c.offset);
    EXPECT_EQ(probe->touchBegins, 2);
    EXPECT_EQ(probe->maxTapCount, c.expectedTapCount) << c.what;
    // Each touch also moved the pointer and pressed the left button, and only once.
    EXPECT_EQ(probe->leftPresses, 2);
    // For the offset (6, -4) the second press is expected at (406, 296).
    EXPECT_EQ(probe->pointerAtPress, (Vec2{400.f + c.offset.x(), 300.f + c.offset.y()}));
}

INSTANTIATE_TEST_SUITE_P(Taps, TouchTest,
                         ::testing::Values(SecondTap{"at once, in place", {0, 0}, 0, 2},
                                           SecondTap{"at once, nearby", {6, -4}, 0, 2},
                                           SecondTap{"at once, far away", {300, 0}, 0, 1},
                                           SecondTap{"too late, in place", {0, 0}, -1, 1}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace chipsmith::e2e
