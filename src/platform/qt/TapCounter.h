#pragma once

#include "platform/math/Vector.h"

namespace chipsmith {

// Counts taps in a row: a touch that begins within `interval` seconds and `distance` pixels of
// the previous one continues the row, any other starts a new row at 1.
class TapCounter {
public:
    float interval = 0.4f;
    float distance = 40;

    int Tap(Vec2 position, double seconds);

private:
    int count_ = 0;
    Vec2 last_;
    double lastTime_ = 0;
};

}  // namespace chipsmith
