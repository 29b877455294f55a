#pragma once

#include <memory>
#include <vector>

#include "editor/chips/BuiltinChip.h"
#include "platform/scene/Linked.h"

namespace chipsmith {

class Renderer;
struct Material;

// A seven-segment digit: input i lights segment i (1) or darkens it (0); other values leave it.
class SegmentDisplay : public BuiltinChip {
public:
    CHIPSMITH_CLONEABLE(SegmentDisplay)

    std::shared_ptr<Material> on;
    std::shared_ptr<Material> off;
    // The renderer of each segment's node, in input order.
    Linked<std::vector<Renderer*>> leds{this};

    ChipKind Kind() const override { return ChipKind::SegmentDisplay; }
    // Segment i on (1) or off (0); any other state leaves it as it is.
    void ShowSegment(int i, int state);
};

}  // namespace chipsmith
