#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/Material.h"

namespace chipsmith {

class Chip;
class ChipPackage;
class InputSignal;
class Node;
class OutputSignal;
class Pin;

// The chip templates of the workspace: the pin, the body of a packaged chip, the interface
// signals and the built-in chips, in the order in which the chip bar shows them ("SIGNAL IN" and
// "SIGNAL OUT" last; the bar hides them).
struct ChipTemplates {
    Pin* pin = nullptr;
    ChipPackage* package = nullptr;
    InputSignal* inputSignal = nullptr;
    OutputSignal* outputSignal = nullptr;
    std::vector<Chip*> builtinChips;
    // Shared by the plates that frame every chip body; the theme colours it.
    std::shared_ptr<Material> bodyOutline;
};

// Builds every template as a child of `holder`, which the caller keeps inactive.
ChipTemplates BuildChipTemplates(Node& holder);

}  // namespace chipsmith
