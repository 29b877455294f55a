/*
 * Counts consecutive taps by comparing each with the last one, then remembering it in turn.
 */
#include "platform/qt/TapCounter.h"

namespace chipsmith {

int TapCounter::Tap(Vec2 position, double seconds) {
    const bool inRow = count_ > 0 && seconds - lastTime_ <= interval && Vec2::Distance(position, last_) <= distance;
    count_ = inRow ? count_ + 1 : 1;
    last_ = position;
    lastTime_ = seconds;
    return count_;
}

}  // namespace chipsmith
