/*
 * Shows a segment's state by swapping its renderer between two shared materials, and leaves the
 * renderer alone when it already has the right one.
 */
#include "editor/chips/SegmentDisplay.h"

#include <algorithm>

#include "platform/graphics/Renderer.h"

namespace chipsmith {

void SegmentDisplay::ShowSegment(int i, int state) {
    if (i < 0 || static_cast<size_t>(i) >= leds.size() || !leds[static_cast<size_t>(i)]) return;
    Renderer* led = leds[static_cast<size_t>(i)];
    if (state == 0 && off && led->sharedMaterial() != off) led->SetSharedMaterial(off);
    if (state == 1 && on && led->sharedMaterial() != on) led->SetSharedMaterial(on);
}

}  // namespace chipsmith
