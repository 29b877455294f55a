#pragma once

#include <vector>

#include "interaction/InteractionHandler.h"

namespace chipsmith {

class Chip;

// Placing, selecting and moving the chips of the workspace; owns the list of placed chips.
class ChipInteraction : public InteractionHandler {
public:
    CHIPSMITH_CLONEABLE(ChipInteraction)

    void OrderedUpdate() override {}

    std::vector<Chip*> allChips;
    // Margin of the selection frames and of the placement-area test; the zoom rewrites it.
    float selectionBoundsBorderPadding = 0.1f;
};

}  // namespace chipsmith
