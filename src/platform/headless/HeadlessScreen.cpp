/*
 * Holds the virtual screen's size, mode and quit request as plain state. A non-positive size is
 * reported through the log check.
 */
#include "platform/headless/HeadlessScreen.h"

#include "platform/services/Log.h"

namespace chipsmith {

void HeadlessScreen::SetSize(int width, int height) {
    LOG_FAIL_IF(width <= 0 || height <= 0, "Screen size must be positive");
    width_ = width;
    height_ = height;
}

void HeadlessScreen::SetResolution(int width, int height, FullScreenMode mode) {
    LOG_FAIL_IF(width <= 0 || height <= 0, "Screen size must be positive");
    width_ = width;
    height_ = height;
    mode_ = mode;
}

void HeadlessScreen::SetFullScreen(bool fullScreen) {
    mode_ = fullScreen ? FullScreenMode::FullScreenWindow : FullScreenMode::Windowed;
}

void HeadlessScreen::Quit() {
    if (quitRequested_) return;
    // Set before the event is raised, so a listener that calls Quit again returns at once instead
    // of recursing.
    quitRequested_ = true;
    onQuit.Invoke();
}

}  // namespace chipsmith
