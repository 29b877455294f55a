#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "persistence/SavedChip.h"
#include "persistence/SavedWireLayout.h"

namespace chipsmith {

class Chip;
class ChipEditor;
class ChipSaveData;
class ChipSignal;
class Node;
class Pin;
class Wire;

// Writes the chip under construction as its chip file and its wire-layout file, into the
// project's folders and the shared folder, the four files as one save (SaveSystem::WriteTogether):
// a failure or a crash leaves all four old, or (after the recovery at the next start or save)
// all four new. A test table given with it goes into the same save, as Tests/<chip>.txt in the
// project and in the shared folder.
class ChipSaver {
public:
    static constexpr bool usePrettyPrint = true;

    // False, with the reason in the log, when the name is refused or a write fails; the
    // workspace then keeps its clocks (the bars stay sorted). On success the replaced clocks
    // go away at the end of the frame, and `written`, when given, gets the chip's record.
    // `table` null leaves the chip's table files as they are; an empty table removes them once
    // the chip is written (a chip without a table has no file there).
    static bool Save(ChipEditor& chipEditor, const ChipSignal* inputSignalTemplate, Node* signalHolder,
                     const std::optional<std::string>& chipName, SavedChip* written = nullptr,
                     const std::string* table = nullptr);

    // The chip file of a snapshot and its wire-layout file, as text.
    static std::optional<std::string> ChipText(const ChipSaveData& saveData);
    static std::optional<std::string> WireLayoutText(const ChipSaveData& saveData);

    // The records of a snapshot. Positions keep four decimals, truncated toward zero.
    static SavedChip MakeSavedChip(const ChipSaveData& saveData);
    static SavedWireLayout MakeSavedWireLayout(const ChipSaveData& saveData);
    static double TruncatedPosition(float coordinate);

private:
    // Each component's first position in the snapshot's list: looked up for every pin and wire.
    using ComponentIndex = std::unordered_map<const Chip*, int>;
    static ComponentIndex IndexComponents(const ChipSaveData& saveData);
    static int IndexOf(const ComponentIndex& index, const Chip* chip);
    static SavedComponentChip MakeSavedComponentChip(const ComponentIndex& index, const Chip& chip);
    static SavedInputPin MakeSavedInputPin(const ComponentIndex& index, const Pin& pin);
    static SavedWire MakeSavedWire(const ComponentIndex& index, const Wire& wire);
};

}  // namespace chipsmith
