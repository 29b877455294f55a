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
};

}  // namespace chipsmith
