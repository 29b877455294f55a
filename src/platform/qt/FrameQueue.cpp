/*
 * Runs queued actions from a swapped-out list, so they may post more.
 */
#include "platform/qt/FrameQueue.h"

namespace chipsmith {

void FrameQueue::RunPending() {
    running_.swap(pending_);
    for (auto& action : running_) action();
    running_.clear();
}

}  // namespace chipsmith
