/*
 * Reports the window's drawing size, screen and full-screen state, and changes them through Qt.
 * Sizes are read from the canvas, while mode and position belong to the window around it. Quit,
 * CloseWindow and NotifyQuit share quitNotified_, so onQuit is raised once whichever path comes
 * first.
 */
#include "platform/qt/QtScreen.h"

#include <QDesktopServices>
#include <QScreen>
#include <QUrl>
#include <algorithm>

#include "platform/services/Log.h"

namespace chipsmith {

namespace {

constexpr Resolution kCommonSizes[] = {
    {800, 600},   {1024, 768},  {1280, 720},  {1280, 800},  {1366, 768},  {1440, 900},
    {1600, 900},  {1680, 1050}, {1920, 1080}, {1920, 1200}, {2560, 1440}, {2560, 1600},
    {3840, 2160},
};

}  // namespace

int QtScreen::Width() const { return canvas_.width(); }
int QtScreen::Height() const { return canvas_.height(); }

float QtScreen::Dpi() const {
    const QScreen* screen = window_.screen();
    return screen ? static_cast<float>(screen->logicalDotsPerInch()) : ScreenService::Dpi();
}

// On a 1920 x 1080 screen eight common sizes pass; the loop skips the screen's own size so that it
// appears once, at the end. Without a screen, 1920 x 1080 is assumed.
std::vector<Resolution> QtScreen::Resolutions() const {
    const QScreen* screen = window_.screen();
    const QSize full = screen ? screen->size() : QSize(1920, 1080);
    std::vector<Resolution> list;
    for (const Resolution& r : kCommonSizes)
        if (r.width <= full.width() && r.height <= full.height() && !(r.width == full.width() && r.height == full.height()))
            list.push_back(r);
    std::stable_sort(list.begin(), list.end(), [](const Resolution& l, const Resolution& r) {
        return l.width * l.height < r.width * r.height;
    });
    list.push_back({full.width(), full.height()});
    return list;
}

bool QtScreen::FullScreen() const { return window_.isFullScreen(); }

FullScreenMode QtScreen::Mode() const {
    return window_.isFullScreen() ? FullScreenMode::FullScreenWindow : FullScreenMode::Windowed;
}

void QtScreen::SetResolution(int width, int height, FullScreenMode mode) {
    LOG_FAIL_IF(width <= 0 || height <= 0, "Screen size must be positive");
    if (mode == FullScreenMode::FullScreenWindow) {
        window_.showFullScreen();
        return;
    }
    if (window_.isFullScreen() || window_.isMaximized()) window_.showNormal();
    // The canvas is the whole client area, so the client size is the drawing size.
    window_.resize(width, height);
    if (const QScreen* screen = window_.screen()) {
        const QRect area = screen->availableGeometry();
        QRect frame = window_.frameGeometry();
        // std::clamp needs an upper bound no lower than the lower one. With an area from 0 to 1919
        // and a frame 2000 wide it would be -81; std::max makes it 0, so the left edge stays in
        // view.
        frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width())));
        frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height())));
        window_.move(frame.topLeft());
    }
}

void QtScreen::SetFullScreen(bool fullScreen) {
    // Also keeps a maximized window maximized when full screen is turned off without being on.
    if (fullScreen == window_.isFullScreen()) return;
    if (fullScreen)
        window_.showFullScreen();
    else
        window_.showNormal();
}

void QtScreen::Quit() {
    NotifyQuit();
    window_.close();
}

bool QtScreen::CloseWindow() {
    if (!quitNotified_ && !CloseRequested()) return false;
    NotifyQuit();
    return true;
}

void QtScreen::NotifyQuit() {
    if (quitNotified_) return;
    // Set before the call, so a subscriber that calls Quit comes back here and returns instead of
    // raising onQuit again.
    quitNotified_ = true;
    onQuit.Invoke();
}

void QtScreen::OpenURL(const std::string& url) {
    const QUrl address = QUrl::fromUserInput(QString::fromStdString(url));
    LOG_FAIL_IF(!address.isValid(), "Not a web address: " + url);
    if (!QDesktopServices::openUrl(address)) Log::Error("Could not open " + url);
}

}  // namespace chipsmith
