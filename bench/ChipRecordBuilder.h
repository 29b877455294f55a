#pragma once

// Builds the chip file and the wire-layout file of one chip as the editor saves them, without a
// workspace: the interface inputs first (top to bottom), then the outputs (top to bottom), then
// the placed chips in placement order. Positions are estimates of where a user would put things:
// the chips on a grid whose cells keep their bodies apart, the area grown to hold it with the
// inputs on its left bar and the outputs on its right, and every connection a wire with bends
// that runs in the gaps between the bodies, so that a press on a body finds the chip. They
// matter only for drawing and pointing, never for the circuit.

#include <cstdint>
#include <string>
#include <vector>

#include "persistence/SavedChip.h"
#include "persistence/SavedWireLayout.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace chipsmith::bench {

// An output pin of a component, by component index and pin index; the default names none (an
// input fed by it stays unconnected and reads low).
struct Net {
    int32_t component = -1;
    int32_t output = -1;

    bool Connected() const { return component >= 0; }
};

// A kind of chip as a component sees it: the name its template is found under and its pins'
// names, in pin order.
struct PartPins {
    std::string chipName;
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
};

// The built-in gates.
const PartPins& AndPins();
const PartPins& NotPins();

class ChipRecordBuilder {
public:
    ChipRecordBuilder(const std::string& name, int32_t creationIndex, Color colour, std::vector<std::string> inputNames,
                      std::vector<std::string> outputNames);

    // The output pin of interface input i.
    Net Input(size_t i) const { return {static_cast<int32_t>(i), 0}; }
    // Connects interface output i to `driver`.
    void Drive(size_t output, Net driver);
    // Places the next chip of kind `part` with its input pins fed by `inputs` (missing entries stay
    // unconnected) and returns its output pins.
    std::vector<Net> Place(const PartPins& part, const std::vector<Net>& inputs);

    // The pins of the finished chip as another chip's component sees them.
    PartPins Pins() const;
    // The chip file, with the placed chips on their grid and the signals on the bars.
    SavedChip Chip() const;
    // One wire per connection of `chip` (what Chip returned), routed between the bodies.
    static SavedWireLayout Layout(const SavedChip& chip);

private:
    SavedChip chip_;
    std::vector<std::string> inputNames_;
    std::vector<std::string> outputNames_;
};

}  // namespace chipsmith::bench
