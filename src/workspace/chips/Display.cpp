/*
 * Processing does nothing here, so no output pin is driven.
 */
#include "workspace/chips/Display.h"

namespace chipsmith {

void Display::ProcessOutput(std::span<const int>) {}

}  // namespace chipsmith
