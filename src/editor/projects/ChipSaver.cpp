/*
 * Turns a ChipSaveData snapshot into the chip file and its wire layout, and writes both to the
 * project and global save paths, with a test table if one is given. Components refer to each other
 * by their position in the snapshot's list, with -1 standing for no connection. Save first builds
 * all texts and paths, then writes the files in one call, and only then gives up the replaced
 * clocks. A failure up to and including that write puts the clocks back.
 */
#include "editor/projects/ChipSaver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "editor/chips/Chip.h"
#include "editor/chips/Pin.h"
#include "editor/chips/Wire.h"
#include "editor/projects/ChipSaveData.h"
#include "editor/workspace/ChipEditor.h"
#include "persistence/ChipFileJson.h"
#include "persistence/SaveSystem.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "platform/services/Sentence.h"

namespace chipsmith {

// Cuts a coordinate to four decimals, toward zero: 1.23456 is scaled to 12345.6, cut to 12345 and
// returned as 1.2345, while -1.23456 gives -1.2345. Results stay within about ±214748.36.
double ChipSaver::TruncatedPosition(float coordinate) {
    const double scaled = static_cast<double>(coordinate) * 10000.0;
    // Out of range (or not a number) the conversion would be undefined: keep the nearest end.
    constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    // NaN is handled apart because clamp would pass it through to the integer conversion; it
    // becomes 0.
    const double bounded = std::isnan(scaled) ? 0.0 : std::clamp(scaled, lo, hi);
    return static_cast<double>(static_cast<int32_t>(bounded)) / 10000.0;
}

// Both the chip file and the wire layout number their components through this map, so an index
// means the same component in either file.
ChipSaver::ComponentIndex ChipSaver::IndexComponents(const ChipSaveData& saveData) {
    ComponentIndex index;
    index.reserve(saveData.componentChips.size());
    for (size_t i = 0; i < saveData.componentChips.size(); ++i)
        index.emplace(saveData.componentChips[i], static_cast<int>(i));  // the first place stays
    return index;
}

int ChipSaver::IndexOf(const ComponentIndex& index, const Chip* chip) {
    const auto found = index.find(chip);
    // -1 marks a chip that is not part of the snapshot.
    return found == index.end() ? -1 : found->second;
}

SavedInputPin ChipSaver::MakeSavedInputPin(const ComponentIndex& index, const Pin& pin) {
    SavedInputPin saved;
    saved.name = pin.pinName;
    saved.isCylic = pin.cyclic;
    if (const Pin* parent = pin.parentPin) {
        // A pin driven by output 1 of the component at index 2 is saved as 2 and 1.
        saved.parentChipIndex = IndexOf(index, parent->chip);
        saved.parentChipOutputIndex = parent->index;
    } else {
        saved.parentChipIndex = -1;
        saved.parentChipOutputIndex = -1;
    }
    return saved;
}

SavedComponentChip ChipSaver::MakeSavedComponentChip(const ComponentIndex& index, const Chip& chip) {
    SavedComponentChip saved;
    saved.chipName = chip.chipName;
    const Vec3 position = chip.node().Position();
    saved.posX = TruncatedPosition(position.x);
    saved.posY = TruncatedPosition(position.y);
    saved.inputPins.reserve(chip.inputPins.size());
    for (const Pin* pin : chip.inputPins) saved.inputPins.push_back(MakeSavedInputPin(index, *pin));
    saved.outputPinNames.reserve(chip.outputPins.size());
    // Outputs save their names only. Connections are recorded at the input end, so an output
    // driving three inputs appears in three input records.
    for (const Pin* pin : chip.outputPins) saved.outputPinNames.push_back(pin->pinName);
    return saved;
}

SavedChip ChipSaver::MakeSavedChip(const ChipSaveData& saveData) {
    SavedChip saved;
    saved.name = saveData.chipName;
    saved.creationIndex = saveData.creationIndex;
    saved.colour = saveData.chipColour;
    saved.nameColour = saveData.chipNameColour;
    const ComponentIndex index = IndexComponents(saveData);
    for (const Chip* chip : saveData.componentChips) {
        auto& names = saved.componentNameList;
        // Lists each component name once, in order of first appearance: AND, NOT, AND gives AND,
        // NOT. Signals on the bars count as components too.
        if (std::find(names.begin(), names.end(), chip->chipName) == names.end()) names.push_back(chip->chipName);
        saved.savedComponentChips.push_back(MakeSavedComponentChip(index, *chip));
    }
    // The snapshot carries a size only for the unfinished workspace, so named chip files get none.
    if (saveData.workArea) saved.workArea = SavedWorkArea{TruncatedPosition(saveData.workArea->x), TruncatedPosition(saveData.workArea->y)};
    return saved;
}

SavedWire ChipSaver::MakeSavedWire(const ComponentIndex& index, const Wire& wire) {
    SavedWire saved;
    // Either end may be unset; its two indices then become -1 and the wire is still written.
    const Pin* start = wire.startPin.get();
    const Pin* end = wire.endPin.get();
    saved.parentChipIndex = start ? IndexOf(index, start->chip) : -1;
    saved.parentChipOutputIndex = start ? start->index : -1;
    saved.childChipIndex = end ? IndexOf(index, end->chip) : -1;
    saved.childChipInputIndex = end ? end->index : -1;
    // Bends are stored at full precision, unlike chip positions.
    saved.anchorPoints = wire.anchorPoints;
    return saved;
}

SavedWireLayout ChipSaver::MakeSavedWireLayout(const ChipSaveData& saveData) {
    SavedWireLayout layout;
    layout.serializableWires.reserve(saveData.wires.size());
    const ComponentIndex index = IndexComponents(saveData);
    for (const Wire* wire : saveData.wires) layout.serializableWires.push_back(MakeSavedWire(index, *wire));
    return layout;
}

std::optional<std::string> ChipSaver::ChipText(const ChipSaveData& saveData) {
    return ChipFileJson::ToJson(MakeSavedChip(saveData), usePrettyPrint);
}

std::optional<std::string> ChipSaver::WireLayoutText(const ChipSaveData& saveData) {
    return ChipFileJson::ToJson(MakeSavedWireLayout(saveData), usePrettyPrint);
}

// Saves the workspace under `chipName`, or under the editor's own name when that is nullopt. A
// null `table` leaves existing test tables alone, an empty one removes them, and other text
// replaces them. `written` is filled only on success.
bool ChipSaver::Save(ChipEditor& chipEditor, const ChipSignal* inputSignalTemplate, Node* signalHolder,
                     const std::optional<std::string>& chipName, SavedChip* written, const std::string* table) {
    // Refused before the workspace or any file is touched.
    const std::string name = chipName ? *chipName : chipEditor.chipName;
    if (!SaveSystem::IsSafeChipName(name)) {
        Log::Error(Sentence{"Save_Bad_Name", "Save failed: \"{0}\" cannot be the name of a chip file", {name}});
        return false;
    }
    ChipSaveData saveData(chipEditor, inputSignalTemplate, signalHolder, chipName);
    // From here on the snapshot may have moved pins off their clocks, so every failure must leave
    // through this lambda; a bare return would leave the workspace without its clocks connected.
    const auto fail = [&](const std::string& message) {
        Log::Error(Sentence{"Save_Failed", "Save failed: {0}", {message}});
        saveData.RevertClockReplacement(chipEditor);
        return false;
    };
    if (!saveData.complete) return fail("the workspace of \"" + name + "\" could not be read");
    const std::optional<std::string> chipText = ChipText(saveData);
    if (!chipText) return fail("the chip \"" + name + "\" cannot be written as JSON");
    const std::optional<std::string> layoutText = WireLayoutText(saveData);
    if (!layoutText) return fail("the wires of \"" + name + "\" cannot be written as JSON");

    const std::optional<std::filesystem::path> paths[] = {
        SaveSystem::GetPathToSaveFile(name), SaveSystem::GetPathToWireSaveFile(name),
        SaveSystem::GetPathToGlobalSaveFile(name), SaveSystem::GetPathToGlobalWireSaveFile(name)};
    // Paired with `paths` by position: chip, wires, then the same two texts again for the global
    // copies. Reordering one array means reordering the other.
    const std::string* texts[] = {&*chipText, &*layoutText, &*chipText, &*layoutText};
    std::vector<AtomicFile::Part> parts;
    for (size_t i = 0; i < std::size(paths); ++i) {
        if (!paths[i]) return fail("no path for the chip \"" + name + "\"");
        parts.push_back({*paths[i], *texts[i]});
    }
    const std::optional<std::filesystem::path> tablePaths[] = {SaveSystem::GetPathToTableFile(name),
                                                               SaveSystem::GetPathToGlobalTableFile(name)};
    if (table) {
        for (const auto& path : tablePaths) {
            // Checked even for an empty table, because the removal after the write dereferences
            // both paths.
            if (!path) return fail("no path for the test table of \"" + name + "\"");
            if (table->empty()) continue;
            if (!FileSystem::CreateDirectories(path->parent_path())) return fail("no folder for the test table of \"" + name + "\"");
            parts.push_back({*path, *table});
        }
    }
    // The tables go in the same call as the chip and wire files, so the save has a single point
    // where writing succeeds or fails.
    if (!SaveSystem::WriteTogether(parts)) return fail("could not write the files of \"" + name + "\"");
    // Old tables are removed only once the new files are written, so a failed write leaves them in
    // place. A removal that fails is logged, but the save still counts as done.
    if (table && table->empty())
        for (const auto& path : tablePaths)
            if (FileSystem::Exists(*path) && !FileSystem::DeleteFile(*path))
                Log::Error(Sentence{"Save_Table_Not_Removed", "Could not remove the old test table {0}", {path->string()}});
    if (written) *written = MakeSavedChip(saveData);
    // The last step, since nothing after it can fail and call for the clocks again.
    saveData.CommitClockReplacement();
    return true;
}

}  // namespace chipsmith
