#pragma once

#include <vector>

#include "interaction/InteractionHandler.h"

namespace chipsmith {

class ChipSignal;

// One of the two interface bars of the chip under construction; owns its list of signals.
class ChipInterfaceEditor : public InteractionHandler {
public:
    CHIPSMITH_CLONEABLE(ChipInterfaceEditor)

    void OrderedUpdate() override {}

    std::vector<ChipSignal*> signals;
    // Half the distance between neighbouring signals of a group; the zoom changes it.
    float groupSpacing = 1;
};

}  // namespace chipsmith
