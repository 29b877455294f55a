/*
 * Switches each LED between two shared materials according to the input of the same index.
 */
#include "workspace/chips/SegmentDisplay.h"

#include <algorithm>

#include "platform/graphics/Renderer.h"

namespace chipsmith {

void SegmentDisplay::ProcessOutput(std::span<const int> input) {
    const size_t n = std::min(leds.size(), input.size());
    for (size_t i = 0; i < n; ++i) {
        if (!leds[i]) continue;
        // Another value, such as -1, matches neither test and leaves the LED as it was.
        if (input[i] == 0 && off) leds[i]->SetSharedMaterial(off);
        if (input[i] == 1 && on) leds[i]->SetSharedMaterial(on);
    }
}

void SegmentDisplay::RemapReferences(const CloneMap& map) {
    BuiltinChip::RemapReferences(map);
    map.MapAll(leds);
}

}  // namespace chipsmith
