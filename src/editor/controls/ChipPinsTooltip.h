#pragma once

#include <string>

namespace chipsmith {

class Chip;

// The lines of a chip button's tooltip, "{0}" standing for the names of the pins.
struct PinCaptions {
    std::string inputs = "Inputs: {0}";
    std::string outputs = "Outputs: {0}";
    std::string none = "No pins";
};

// The tooltip of a chip's button on the chip bar: a line naming its input pins and one naming
// its output pins, top to bottom. Neighbouring pins of one name (a group) are written once with
// their count, as "Q ×4"; an unnamed pin is "–"; a line without pins is left out.
std::string ChipPinsTooltip(const Chip& chip, const PinCaptions& captions);

}  // namespace chipsmith
