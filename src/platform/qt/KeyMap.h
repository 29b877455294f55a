#pragma once

#include <QKeyEvent>

#include "platform/input/Input.h"

namespace chipsmith {

// The physical key of a key event: from the hardware scan code where the platform reports one
// in the Linux evdev numbering (xcb and Wayland: evdev code + 8), so that shortcuts stay in
// place on any keyboard layout; otherwise (other platforms, synthesized events) from the key
// the layout produced.
Key PhysicalKey(const QKeyEvent& event);

Key KeyFromEvdevCode(unsigned code);
Key KeyFromQtKey(int qtKey, bool keypad);

}  // namespace chipsmith
