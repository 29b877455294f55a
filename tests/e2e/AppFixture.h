#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <functional>
#include <memory>

#include "platform/qt/QtPlatform.h"

namespace chipsmith::e2e {

// The real back-end and window around one scene. A failing test leaves a screenshot of the
// window beside its log (the test's working folder), named after the test.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the scene, shows the window with a drawing area of `width` x `height` and waits
    // until it is on screen and has run a few frames.
    void Open(std::function<void(Scene&)> build, int width = 1280, int height = 720);
    // The same for the scene already loaded.
    void ShowWindow(int width = 1280, int height = 720);
    // Waits (processing events, so the frame loop runs) until `count` more frames have run.
    bool WaitFrames(long count);
    // What the X server shows of the canvas.
    QImage Screenshot();
    // A canvas point as a point of the top-level window, for events sent to the window.
    QPoint InWindow(Vec2 canvasPoint);
    // A left click at a point of the window: move there, press, release, with frames between.
    void ClickInWindow(QPoint at);
    QWindow& window() { return *platform->window().windowHandle(); }

    std::unique_ptr<QtPlatform> platform;
};

// Channels within `tolerance` of each other.
bool Near(QRgb pixel, QColor expected, int tolerance = 3);
QColor ToQColor8(const Color& c);

}  // namespace chipsmith::e2e
