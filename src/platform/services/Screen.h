#pragma once

#include <vector>

#include "platform/events/Event.h"

namespace chipsmith {

struct Resolution {
    int width = 0, height = 0;
    bool operator==(const Resolution&) const = default;
};

enum class FullScreenMode { Windowed, FullScreenWindow };

// The screen and the application around the scene.
class ScreenService {
public:
    virtual ~ScreenService() = default;
    virtual int Width() const = 0;   // drawing area in pixels
    virtual int Height() const = 0;
    virtual float Dpi() const { return 96; }
    // Supported resolutions, the largest last.
    virtual std::vector<Resolution> Resolutions() const = 0;
    virtual bool FullScreen() const = 0;
    virtual FullScreenMode Mode() const = 0;
    virtual void SetResolution(int width, int height, FullScreenMode mode) = 0;
    virtual void SetFullScreen(bool fullScreen) = 0;
    virtual void Quit() = 0;
    virtual void OpenURL(const std::string& url) = 0;

    // Raised when the user closes the window, before onQuit: a subscriber that clears the flag
    // keeps the application running (it asks the user, and quits itself if told to).
    Event<bool&> onCloseRequested;
    // Raised once when the application is about to quit, whatever the path (the window closed,
    // Quit, a signal, the end of the desktop session); nothing can stop it then.
    Event<> onQuit;

    // True when every subscriber of onCloseRequested lets the window close.
    bool CloseRequested() {
        bool allowed = true;
        onCloseRequested.Invoke(allowed);
        return allowed;
    }
};

}  // namespace chipsmith
