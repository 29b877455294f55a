#pragma once

#include <string>
#include <vector>

#include "platform/services/Screen.h"

namespace chipsmith {

// A virtual screen: its size is whatever the test sets (1600 x 900 at first). Quitting and
// opening addresses are recorded, not carried out.
class HeadlessScreen final : public ScreenService {
public:
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    std::vector<Resolution> Resolutions() const override { return resolutions_; }
    bool FullScreen() const override { return mode_ == FullScreenMode::FullScreenWindow; }
    FullScreenMode Mode() const override { return mode_; }
    void SetResolution(int width, int height, FullScreenMode mode) override;
    void SetFullScreen(bool fullScreen) override;
    // Records the request; onQuit is raised on the first one only.
    void Quit() override;
    void OpenURL(const std::string& url) override { openedURLs_.push_back(url); }

    void SetSize(int width, int height);
    void SetResolutions(std::vector<Resolution> resolutions) { resolutions_ = std::move(resolutions); }
    bool QuitRequested() const { return quitRequested_; }
    const std::vector<std::string>& OpenedURLs() const { return openedURLs_; }

private:
    int width_ = 1600;
    int height_ = 900;
    std::vector<Resolution> resolutions_{{1280, 720}, {1600, 900}, {1920, 1080}};
    FullScreenMode mode_ = FullScreenMode::Windowed;
    bool quitRequested_ = false;
    std::vector<std::string> openedURLs_;
};

}  // namespace chipsmith
