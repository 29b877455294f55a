#include "fuzz/ProjectInput.h"
#include "support/WorkbenchIn.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unordered_map>

#include <unistd.h>

#include "app/scenes/WorkspaceScene.h"
#include "editor/chips/Simulation.h"
#include "editor/projects/ChipImporter.h"
#include "editor/projects/ChipReopener.h"
#include "editor/workspace/Workbench.h"
#include "persistence/ChipFileJson.h"
#include "persistence/SaveSystem.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/scene/Node.h"
#include "platform/services/FileSystem.h"

namespace chipsmith::fuzz {

namespace fs = std::filesystem;

namespace {

constexpr const char* kProject = "Fuzz";
// A workspace pair and sixteen chips: more files find nothing new, they only take longer.
constexpr size_t kMaxFiles = 34;

// The process's own data folder, removed when it ends; in memory where there is a place for
// it, since every save syncs its files and the fuzzer is after faults, not durability.
fs::path TemporaryFolder() {
    std::error_code ec;
    return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
}
struct DataFolder {
    fs::path path = TemporaryFolder() / ("chipsmith-fuzz-" + std::to_string(getpid()));
    ~DataFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};
const fs::path& DataPath() {
    static DataFolder folder;
    return folder.path;
}

void Put(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The file name a chip takes in the editor's folders: its own name where that can be one, so
// that import finds the chips a chip uses.
std::string FileStem(std::string_view text, size_t k) {
    const std::optional<SavedChip> chip = ChipFileJson::ReadSavedChip(text, "stem");
    if (chip && !chip->name.empty() && SaveSystem::IsSafeChipName(chip->name) && chip->name.size() < 100)
        return chip->name;
    return "F" + std::to_string(k);
}

}  // namespace

std::vector<std::string_view> SplitFiles(std::string_view input) {
    std::vector<std::string_view> files;
    while (files.size() < kMaxFiles) {
        const size_t at = input.find(kFileSeparator);
        files.push_back(input.substr(0, at));
        if (at == std::string_view::npos) break;
        input.remove_prefix(at + kFileSeparator.size());
    }
    return files;
}

size_t ExpandedChipCount(const std::vector<std::string>& chipTexts) {
    std::unordered_map<std::string, SavedChip> chips;
    std::vector<SavedChip> all;
    for (const std::string& text : chipTexts)
        if (std::optional<SavedChip> chip = ChipFileJson::ReadSavedChip(text, "count")) {
            all.push_back(*chip);
            chips[chip->name] = std::move(*chip);
        }
    // Built-in chips count one; a custom chip the sum of its components; a chip met again
    // while it is being counted (a cycle) counts one, as the loader refuses it anyway.
    std::unordered_map<std::string, size_t> counted;
    std::unordered_map<std::string, bool> counting;
    const auto count = [&](const auto& self, const SavedChip& chip) -> size_t {
        size_t total = 0;
        for (const SavedComponentChip& component : chip.savedComponentChips) {
            size_t size = 1;
            if (const auto it = counted.find(component.chipName); it != counted.end()) {
                size = it->second;
            } else if (const auto found = chips.find(component.chipName);
                       found != chips.end() && !counting[component.chipName]) {
                counting[component.chipName] = true;
                size = self(self, found->second);
                counting[component.chipName] = false;
                counted[component.chipName] = size;
            }
            total = std::min(total + size, kMaxExpandedChips + 1);
        }
        return total;
    };
    size_t total = 0;
    for (const SavedChip& chip : all) total = std::min(total + count(count, chip), kMaxExpandedChips + 1);
    return total;
}

void RunProjectInput(std::string_view input) {
    const std::vector<std::string_view> files = SplitFiles(input);
    for (std::string_view file : files) {
        ChipFileJson::ReadSavedChip(file, "fuzz chip");
        ChipFileJson::ReadSavedWireLayout(file, "fuzz layout");
    }

    const fs::path& data = DataPath();
    const fs::path saveData = data / "SaveData";
    const fs::path project = saveData / kProject;
    const fs::path shared = saveData / SaveSystem::globalFolderName;
    std::error_code ignored;
    fs::remove_all(saveData, ignored);
    fs::create_directories(project / "WireLayout");
    fs::create_directories(shared / "WireLayout");

    std::vector<std::string> chipTexts;
    if (!files.empty()) {
        Put(project / ".txt", files[0]);
        chipTexts.emplace_back(files[0]);
    }
    if (files.size() > 1) Put(project / "WireLayout" / ".txt", files[1]);
    std::vector<std::string> stems;
    for (size_t i = 2; i < files.size(); i += 2) {
        const std::string stem = FileStem(files[i], stems.size());
        if (std::find(stems.begin(), stems.end(), stem) != stems.end()) continue;
        stems.push_back(stem);
        chipTexts.emplace_back(files[i]);
        const std::string name = stem + ".txt";
        for (const fs::path& folder : {project, shared}) {
            Put(folder / name, files[i]);
            if (i + 1 < files.size()) Put(folder / "WireLayout" / name, files[i + 1]);
        }
    }
    if (ExpandedChipCount(chipTexts) > kMaxExpandedChips) return;

    HeadlessPlatform platform;
    AppPaths::SetPersistentDataPath(data);
    SaveSystem::SetActiveProject(kProject);
    platform.engine.scene.Register(kWorkspaceSceneIndex, BuildWorkspaceScene);
    platform.engine.scene.LoadSceneNow(kWorkspaceSceneIndex);
    platform.Frame(0);  // the workbench's start: the loading pass and the workspace file reopened
    platform.Frame();
    Workbench* workbench = WorkbenchIn(platform.engine.scene);
    if (!workbench || stems.empty()) return;
    if (auto* reopener = workbench->node().GetComponent<ChipReopener>())
        reopener->DisplayAll({(project / (stems.front() + ".txt")).string()});
    platform.Frame();
    if (auto* importer = workbench->node().GetComponent<ChipImporter>())
        importer->Import({(shared / (stems.back() + ".txt")).string()});
}

}  // namespace chipsmith::fuzz
