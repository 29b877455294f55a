#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "simulation/ChipDefinition.h"
#include "simulation/Circuit.h"

namespace chipsmith {

class Chip;
class ChipEditor;
class ChipSignal;

// The workspace's circuit in the model, kept in step with the scene objects the editor works
// on: the chip handler's chips in list order, then the input bar's and the output bar's signals,
// wired as their pins are. When the workspace's edits changed the chips, the signals or the
// wiring it is built again, and everything that stayed keeps its state. After a frame, Show puts the model's values on the
// scene objects (pins, indicators, bus bodies, screens, segments), which only display them.
class WorkspaceCircuit {
public:
    explicit WorkspaceCircuit(RandomBits& random);

    // The chips of `chips`, `inputs` and `outputs` as the components of a definition, in that
    // order (null and repeated entries skipped; `members` gets the chips of the components),
    // connected in the order of each output pin's children; a pin whose other end is not among
    // them is left unconnected. Cyclic marks are taken from the pins, signal names from the
    // signals' pins.
    static DefinitionBuilder Describe(std::span<Chip* const> chips, std::span<ChipSignal* const> inputs,
                                      std::span<ChipSignal* const> outputs, std::vector<Chip*>& members);

    // Brings the circuit up to date with `editor` (null for an empty workspace) and the
    // values of its input signals.
    void Sync(const ChipEditor* editor);
    // Puts the circuit's values on the views; only after a step, a receipt or a rebuild, as
    // nothing else changes them.
    void Show();

    Circuit& circuit() { return *circuit_; }
    const std::vector<Chip*>& members() const { return members_; }

private:
    void Rebuild(const ChipEditor* editor);

    RandomBits& random_;
    std::vector<Chip*> members_;
    const ChipEditor* builtFor_ = nullptr;
    uint64_t builtVersion_ = 0;
    uint64_t builds_ = 0;
    // What the views were last shown from.
    uint64_t shownBuild_ = 0;
    int shownStep_ = -1;
    uint64_t shownReceipts_ = 0;
    std::unique_ptr<ChipDefinition> root_;
    std::unique_ptr<Circuit> circuit_;
};

}  // namespace chipsmith
