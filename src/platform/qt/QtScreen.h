#pragma once

#include <QMainWindow>

#include "platform/services/Screen.h"

namespace chipsmith {

// The window and its screen. Sizes are device-independent pixels, the unit of the canvas, of
// the pointer and of the interface, so a high-DPI screen shows everything at its usual size,
// drawn with all of its pixels.
class QtScreen final : public ScreenService {
public:
    QtScreen(QMainWindow& window, QWidget& canvas) : window_(window), canvas_(canvas) {}

    int Width() const override;
    int Height() const override;
    float Dpi() const override;
    // Common sizes that fit on the window's screen, then the screen's own size (the largest).
    std::vector<Resolution> Resolutions() const override;
    bool FullScreen() const override;
    FullScreenMode Mode() const override;
    // Full-screen mode covers the screen with a borderless window; windowed mode gives the
    // drawing area the size asked for and keeps the window on its screen.
    void SetResolution(int width, int height, FullScreenMode mode) override;
    void SetFullScreen(bool fullScreen) override;
    // Raises the quit notification and closes the window, which ends the application.
    void Quit() override;
    void OpenURL(const std::string& url) override;

    // Raises onQuit, once in the application's life.
    void NotifyQuit();
    // The user closing the window: false when a subscriber keeps it open; else onQuit is raised
    // and the window may close. Once quitting, it always may.
    bool CloseWindow();

private:
    QMainWindow& window_;
    QWidget& canvas_;
    bool quitNotified_ = false;
};

}  // namespace chipsmith
