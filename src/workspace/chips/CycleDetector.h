#pragma once

#include <unordered_set>
#include <vector>

namespace chipsmith {

class Chip;
class ChipEditor;

// Marks the input pins that close feedback loops among the workspace's chips, so the step
// protocol can break every loop at a known pin. The search uses an explicit stack and visits
// in the order of a recursive depth-first search over output pins and their children.
class CycleDetector {
public:
    static inline bool currentChipHasCycle = false;

    // Clears and recomputes the marks on every input pin of the workspace's chips (the pins
    // inside custom chips keep theirs); returns the chips at which a loop was closed.
    static std::vector<Chip*> MarkAllCycles(ChipEditor* chipEditor);
    static void MarkCycles(Chip* originalChip, Chip* currentChip, std::unordered_set<Chip*>& examinedChips);
};

}  // namespace chipsmith
