/*
 * Describes the workspace's chips as a circuit, lets it mark the loops and copies the marks back
 * to the pins.
 */
#include "editor/chips/CycleDetector.h"

#include "editor/chips/Chip.h"
#include "editor/chips/Pin.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/WorkspaceCircuit.h"
#include "platform/services/Log.h"

namespace chipsmith {

std::vector<Chip*> CycleDetector::MarkAllCycles(ChipEditor* chipEditor) {
    std::vector<Chip*> result;
    LOG_FAIL_IF_V(!chipEditor || !chipEditor->chipInteraction, "CycleDetector: no workspace chips to examine", result);
    std::vector<Chip*> members;
    // Fills `members` so that `members[c]` is the chip the circuit numbers c; both loops below
    // rely on this.
    DefinitionBuilder circuit = WorkspaceCircuit::Describe(chipEditor->chipInteraction->allChips, {}, {}, members);
    for (uint32_t c : circuit.MarkCycles()) result.push_back(members[c]);
    // Writes false as well as true, which clears marks left by an earlier run.
    for (uint32_t c = 0; c < members.size(); ++c)
        for (uint32_t j = 0; j < members[c]->inputPins.size(); ++j)
            if (Pin* pin = members[c]->inputPins[j]) pin->cyclic = circuit.IsCyclic(c, j);
    return result;
}

}  // namespace chipsmith
