#pragma once

#include <functional>
#include <vector>

namespace chipsmith {

// Work that Qt hands over between frames (widget signals, dialog answers), run at the start of
// the next frame so that the system's handlers always see a whole frame's state, as they do
// under the headless back-end's routing.
class FrameQueue {
public:
    void Post(std::function<void()> action) { pending_.push_back(std::move(action)); }
    // Runs what was posted before the call; what those actions post waits for the next frame.
    void RunPending();
    bool Empty() const { return pending_.empty(); }

private:
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace chipsmith
