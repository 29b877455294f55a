#pragma once

#include "platform/headless/HeadlessPlatform.h"

namespace chipsmith {

// A whole click at a point of the screen: press in one frame, release in the next.
inline void ClickScreen(HeadlessPlatform& platform, Vec2 screenPoint) {
    platform.MovePointer(screenPoint);
    platform.Press();
    platform.Frame();
    platform.Release();
    platform.Frame();
}

}  // namespace chipsmith
