#pragma once

// A project whose top chip holds 10,000 primitive gates through nesting: "NOT10" chains ten NOT
// gates between its input and its output, "NOT100" chains ten NOT10, "NOT1K" ten NOT100 and
// "NOT10K" ten NOT1K. Written as chip files, as the editor would save them.

#include <filesystem>
#include <string>
#include <vector>

#include "persistence/ChipFileJson.h"
#include "persistence/SavedChip.h"
#include "platform/services/FileSystem.h"

namespace chipsmith::bench {

inline const std::vector<std::string>& NestedChipNames() {
    static const std::vector<std::string> names{"NOT10", "NOT100", "NOT1K", "NOT10K"};
    return names;
}

// A chip of ten `part` chained from its one input to its one output.
inline SavedChip ChainOfTen(const std::string& name, int creationIndex, const std::string& part) {
    SavedChip chip;
    chip.name = name;
    chip.creationIndex = creationIndex;
    chip.colour = {0.3f, 0.5f, 0.7f, 1};
    chip.nameColour = {1, 1, 1, 1};
    chip.componentNameList = {"SIGNAL IN", "SIGNAL OUT", part};
    constexpr int kParts = 10;
    chip.savedComponentChips.push_back({"SIGNAL IN", -6.25, 0, {}, {"IN"}});
    chip.savedComponentChips.push_back({"SIGNAL OUT", 6.25, 0, {{"OUT", 2 + kParts - 1, 0, false}}, {}});
    for (int i = 0; i < kParts; ++i) {
        const int driver = i == 0 ? 0 : 2 + i - 1;
        chip.savedComponentChips.push_back(
            {part, -5.0 + i * 1.1, (i % 2) * 0.5, {{"IN", driver, 0, false}}, {"OUT"}});
    }
    return chip;
}

// Writes the four chip files into dataFolder/SaveData/project/. False when a write failed.
inline bool WriteNestedProject(const std::filesystem::path& dataFolder, const std::string& project) {
    const std::filesystem::path folder = dataFolder / "SaveData" / project;
    if (!FileSystem::CreateDirectories(folder / "WireLayout")) return false;
    const auto& names = NestedChipNames();
    for (size_t level = 0; level < names.size(); ++level) {
        const std::string part = level == 0 ? "NOT" : names[level - 1];
        const auto text = ChipFileJson::ToJson(ChainOfTen(names[level], static_cast<int>(level), part));
        if (!text || !FileSystem::WriteAllText(folder / (names[level] + ".txt"), *text)) return false;
    }
    return true;
}

}  // namespace chipsmith::bench
