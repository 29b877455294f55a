#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace chipsmith {

class Chip;
class ChipEditor;
class ChipSignal;
class Clock;
class InputSignal;
class Node;
class Pin;
class Wire;

// The snapshot of one chip: name, colours, creation index, its components in component-index
// order (inputs top to bottom, the CLOCK input if any, outputs top to bottom, then the placed
// chips) and its wires. It names live scene objects and owns none of them; it lives for one save
// or one load.
class ChipSaveData {
public:
    // For the loader, which fills the fields itself.
    ChipSaveData() = default;
    // Builds the snapshot of a workspace. This changes the workspace: both bars' lists are left
    // sorted from the top down, and, unless the name is empty (the unfinished workspace, which
    // keeps its clocks), every clock is replaced by one input named "CLOCK" made from
    // `inputSignalTemplate` under `signalHolder` (RevertClockReplacement undoes the latter).
    ChipSaveData(ChipEditor& chipEditor, const ChipSignal* inputSignalTemplate, Node* signalHolder,
                 const std::optional<std::string>& chipSaveDataName);
    // The snapshot of the unfinished workspace as it is, which changes nothing at all: the bars
    // are sorted into the snapshot, not in place, and the clocks stay (the autosave's).
    static ChipSaveData OfWorkspace(const ChipEditor& chipEditor);

    std::string chipName;
    Color chipColour;
    Color chipNameColour;
    int creationIndex = 0;
    std::vector<Chip*> componentChips;
    std::vector<Wire*> wires;
    // The unfinished workspace's area size (the empty name only; chip files keep none).
    std::optional<Vec2> workArea;
    // False when the workspace could not be read whole (a handler missing).
    bool complete = false;

    // What clock replacement did, so that a save that fails can give the workspace back its
    // clocks: the clocks, the pins they drove (in their order) and the CLOCK input.
    std::vector<Clock*> replacedClocks;
    std::vector<Pin*> clockDrivenPins;
    InputSignal* clockInput = nullptr;

    // Marks the replaced clocks for destruction (after the frame): the save went through.
    void CommitClockReplacement();
    // Reconnects every pin to the clock that drove it and removes the CLOCK input.
    void RevertClockReplacement(ChipEditor& chipEditor);

private:
    void ReplaceClocks(ChipEditor& chipEditor, const ChipSignal* inputSignalTemplate, Node* signalHolder);
    std::vector<std::vector<Pin*>> clockChildren_;  // per replaced clock, the pins it drove
};

}  // namespace chipsmith
