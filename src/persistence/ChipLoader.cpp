#include "persistence/ChipLoader.h"

#include <algorithm>
#include <limits>

#include "persistence/ChipFileJson.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "workspace/chips/Chip.h"
#include "workspace/chips/Pin.h"
#include "workspace/ChipEditor.h"
#include "workspace/Manager.h"

namespace chipsmith {

namespace fs = std::filesystem;

namespace {

// The manager's next creation index, and the waiting chip editor's, at least `floor`.
void RaiseCreationIndex(Manager& manager, int floor) {
    manager.currentChipCreationIndex = std::max(manager.currentChipCreationIndex, floor);
    if (ChipEditor* editor = manager.activeChipEditor)
        editor->creationIndex = std::max(editor->creationIndex, manager.currentChipCreationIndex);
}

void Discard(const std::vector<Chip*>& chips) {
    for (Chip* chip : chips) {
        if (!chip) continue;
        chip->node().SetActive(false);
        Destroy(&chip->node());
    }
}

}  // namespace

std::optional<SavedChip> ChipLoader::LoadChipFile(const fs::path& path) {
    const std::optional<std::string> text = FileSystem::ReadAllText(path);
    if (!text) return std::nullopt;
    return ChipFileJson::ReadSavedChip(*text, path.string());
}

std::optional<SavedWireLayout> ChipLoader::LoadWiringFile(const fs::path& path) {
    const std::optional<std::string> text = FileSystem::ReadAllText(path);
    if (!text) return std::nullopt;
    return ChipFileJson::ReadSavedWireLayout(*text, path.string());
}

void ChipLoader::SortChipsByOrderOfCreation(std::vector<SavedChip>& chips) {
    std::stable_sort(chips.begin(), chips.end(),
                     [](const SavedChip& a, const SavedChip& b) { return a.creationIndex < b.creationIndex; });
}

bool ChipLoader::LoadAllChips(const std::vector<fs::path>& chipPaths, Manager& manager) {
    std::vector<SavedChip> chips;
    chips.reserve(chipPaths.size());
    bool allRead = true;
    int64_t highestIndex = -1;
    for (const fs::path& path : chipPaths) {
        std::optional<SavedChip> chip = LoadChipFile(path);
        if (!chip) {
            allRead = false;  // the other files are still read, for their creation indices
            continue;
        }
        highestIndex = std::max<int64_t>(highestIndex, chip->creationIndex);
        chips.push_back(std::move(*chip));
    }
    const int floor = static_cast<int>(std::min<int64_t>(highestIndex + 1, std::numeric_limits<int>::max()));
    const auto finish = [&](bool loaded) {
        RaiseCreationIndex(manager, floor);
        return loaded;
    };
    if (!allRead) {
        Log::Error("Loading stopped: a chip file of the project could not be read, so no chip was loaded");
        return finish(false);
    }

    SortChipsByOrderOfCreation(chips);
    LoadedChips loadedChips;
    for (Chip* builtin : manager.builtinChips)
        if (builtin) loadedChips.emplace(builtin->chipName, builtin);

    for (const SavedChip& savedChip : chips) {
        std::optional<ChipSaveData> saveData = LoadChip(savedChip, loadedChips);
        if (!saveData) return finish(false);
        Chip* chip = manager.LoadChip(*saveData);
        if (!chip) {
            Log::Error("Failed to load " + savedChip.name + ": it could not be packaged");
            return finish(false);
        }
        if (!loadedChips.emplace(savedChip.name, chip).second) {
            Log::Error("Failed to load " + savedChip.name + ": a chip of that name is already loaded");
            return finish(false);
        }
    }
    return finish(true);
}

std::optional<ChipSaveData> ChipLoader::LoadChip(const SavedChip& chipToLoad, const LoadedChips& previouslyLoadedChips) {
    ChipSaveData saveData;
    saveData.chipName = chipToLoad.name;
    saveData.chipColour = chipToLoad.colour;
    saveData.chipNameColour = chipToLoad.nameColour;
    saveData.creationIndex = chipToLoad.creationIndex;

    const std::vector<SavedComponentChip>& records = chipToLoad.savedComponentChips;
    std::vector<Chip*>& components = saveData.componentChips;
    components.reserve(records.size());
    const auto fail = [&](size_t index, const std::string& cause) -> std::optional<ChipSaveData> {
        Log::Error("Failed to load " + chipToLoad.name + ": component " + std::to_string(index) + " (" +
                   records[index].chipName + ") " + cause);
        Discard(components);
        return std::nullopt;
    };

    for (size_t i = 0; i < records.size(); ++i) {
        const SavedComponentChip& record = records[i];
        const auto found = previouslyLoadedChips.find(record.chipName);
        if (found == previouslyLoadedChips.end() || !found->second) {
            Log::Error("Failed to load sub component: " + record.chipName + " While loading " + chipToLoad.name);
            Discard(components);
            return std::nullopt;
        }
        const Chip& chipTemplate = *found->second;
        if (record.inputPins.size() != chipTemplate.inputPins.size())
            return fail(i, "lists " + std::to_string(record.inputPins.size()) + " input pins where the chip has " +
                               std::to_string(chipTemplate.inputPins.size()));
        if (record.outputPinNames.size() > chipTemplate.outputPins.size())
            return fail(i, "lists " + std::to_string(record.outputPinNames.size()) + " output pins where the chip has " +
                               std::to_string(chipTemplate.outputPins.size()));

        const Vec3 position{static_cast<float>(record.posX), static_cast<float>(record.posY), 0};
        Node* copy = Instantiate(chipTemplate.node(), nullptr, position, 0);
        copy->SetActive(true);
        Chip* chip = copy->GetComponent<Chip>();
        components.push_back(chip);
        for (size_t j = 0; j < record.inputPins.size(); ++j) chip->inputPins[j]->pinName = record.inputPins[j].name;
        for (size_t j = 0; j < record.outputPinNames.size(); ++j) chip->outputPins[j]->pinName = record.outputPinNames[j];
    }

    for (size_t i = 0; i < components.size(); ++i) {
        const std::vector<Pin*>& inputs = components[i]->inputPins;
        for (size_t j = 0; j < inputs.size(); ++j) {
            const SavedInputPin& saved = records[i].inputPins[j];
            if (saved.parentChipIndex == -1) continue;
            if (saved.parentChipIndex < 0 || static_cast<size_t>(saved.parentChipIndex) >= components.size())
                return fail(i, "names component " + std::to_string(saved.parentChipIndex) +
                                   ", which the chip does not have, as the driver of its input " + std::to_string(j));
            const std::vector<Pin*>& outputs = components[static_cast<size_t>(saved.parentChipIndex)]->outputPins;
            if (saved.parentChipOutputIndex < 0 || static_cast<size_t>(saved.parentChipOutputIndex) >= outputs.size())
                return fail(i, "names output pin " + std::to_string(saved.parentChipOutputIndex) +
                                   ", which its driver does not have, as the driver of its input " + std::to_string(j));
            inputs[j]->cyclic = saved.isCylic;
            Pin::TryConnect(outputs[static_cast<size_t>(saved.parentChipOutputIndex)], inputs[j]);
        }
    }
    return saveData;
}

}  // namespace chipsmith
