/*
 * Searches forward from each workspace chip in turn and marks the input pins through which the
 * search gets back to its start. Marks from earlier searches stay and close those pins to later
 * ones, so the outcome depends on the order of the chips.
 */
#include "workspace/chips/CycleDetector.h"

#include "interaction/ChipInteraction.h"
#include "platform/services/Log.h"
#include "workspace/chips/Chip.h"
#include "workspace/chips/Pin.h"
#include "workspace/ChipEditor.h"

namespace chipsmith {

std::vector<Chip*> CycleDetector::MarkAllCycles(ChipEditor* chipEditor) {
    std::vector<Chip*> result;
    LOG_FAIL_IF_V(!chipEditor || !chipEditor->chipInteraction, "CycleDetector: no workspace chips to examine", result);
    const std::vector<Chip*> chips = chipEditor->chipInteraction->allChips;
    // Old marks must all go before the first search, because MarkCycles does not pass through a
    // marked pin.
    for (Chip* chip : chips)
        for (Pin* pin : chip->inputPins) pin->cyclic = false;

    std::unordered_set<Chip*> examined;
    examined.reserve(chips.size());
    for (Chip* chip : chips) {
        examined.clear();
        currentChipHasCycle = false;
        // If A feeds B and B feeds A, the search from A marks A's input. The search from B then
        // stops at that pin, so only A is returned.
        MarkCycles(chip, chip, examined);
        if (currentChipHasCycle) result.push_back(chip);
    }
    return result;
}

void CycleDetector::MarkCycles(Chip* originalChip, Chip* currentChip, std::unordered_set<Chip*>& examinedChips) {
    struct Frame {
        Chip* chip;
        size_t output;
        size_t child;
    };
    if (!examinedChips.insert(currentChip).second) return;
    std::vector<Frame> stack{{currentChip, 0, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const auto& outputs = frame.chip->outputPins;
        if (frame.output >= outputs.size()) {
            stack.pop_back();
            continue;
        }
        const auto& children = outputs[frame.output]->childPins;
        if (frame.child >= children.size()) {
            ++frame.output;
            frame.child = 0;
            continue;
        }
        // The index moves on before any push, so the search resumes at the next child when it
        // comes back to this frame.
        Pin* childPin = children[frame.child++];
        Chip* next = childPin->chip;
        if (!next) continue;
        if (next == originalChip) {
            currentChipHasCycle = true;
            childPin->cyclic = true;
        } else if (!childPin->cyclic && examinedChips.insert(next).second) {
            stack.push_back({next, 0, 0});  // `frame` is not used after this
        }
    }
}

}  // namespace chipsmith
