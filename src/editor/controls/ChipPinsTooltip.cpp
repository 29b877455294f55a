/*
 * Turns a chip's pin lists into tooltip text: runs of equal names are joined first, then put into
 * the caption for their side.
 */
#include "editor/controls/ChipPinsTooltip.h"

#include <vector>

#include "editor/chips/Chip.h"
#include "editor/chips/Pin.h"

namespace chipsmith {

namespace {

// Only neighbours are merged: pins A, A, B give "A ×2, B", while A, B, A stays three entries. Each
// round of the loop jumps past a whole run, which is at least one pin long.
std::string PinNames(const std::vector<Pin*>& pins) {
    std::string names;
    for (size_t i = 0; i < pins.size();) {
        const std::string& name = pins[i]->pinName;
        size_t run = 1;
        while (i + run < pins.size() && pins[i + run]->pinName == name) ++run;
        if (!names.empty()) names += ", ";
        names += name.empty() ? "\u2013" : name;
        if (run > 1) names += " \u00D7" + std::to_string(run);
        i += run;
    }
    return names;
}

std::string Line(const std::string& caption, const std::vector<Pin*>& pins) {
    std::string line(caption);
    const size_t placeholder = line.find("{0}");
    // Only the first placeholder is filled; a caption without one is shown unchanged.
    if (placeholder != std::string::npos) line.replace(placeholder, 3, PinNames(pins));
    return line;
}

}  // namespace

std::string ChipPinsTooltip(const Chip& chip, const PinCaptions& captions) {
    if (chip.inputPins.empty() && chip.outputPins.empty()) return captions.none;
    std::string text;
    if (!chip.inputPins.empty()) text = Line(captions.inputs, chip.inputPins);
    if (!chip.outputPins.empty()) {
        if (!text.empty()) text += '\n';
        text += Line(captions.outputs, chip.outputPins);
    }
    return text;
}

}  // namespace chipsmith
