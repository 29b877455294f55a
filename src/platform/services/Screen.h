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

    // Raised once when the application is about to quit.
    Event<> onQuit;
};

}  // namespace chipsmith
