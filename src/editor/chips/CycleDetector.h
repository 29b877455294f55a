#pragma once

#include <vector>

namespace chipsmith {

class Chip;
class ChipEditor;

// Marks the input pins that close feedback loops among the workspace's chips, so the step can
// break every loop at a known pin: from each chip in list order, a depth-first search over its
// outputs and their children marks the edges back into it, never crossing a marked pin.
class CycleDetector {
public:
    // Clears and recomputes the marks on every input pin of the workspace's chips (packaged
    // chips keep the marks inside their definitions); returns the chips at which a loop closed.
    static std::vector<Chip*> MarkAllCycles(ChipEditor* chipEditor);
};

}  // namespace chipsmith
