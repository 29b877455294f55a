// The writer of the kill test (scripts/kill-test.sh): the editor's own save of a large chip,
// again and again, until it is killed; and the check that follows each kill.
//
//   chipsmith-save-loop save  DIR PROJECT [SAVES]   opens the project as the editor does (lock,
//       recovery), reopens its workspace (a chain of NOT gates, made on the first run) and saves
//       it as the chip BIG, each save changing one position and one bend; prints "saved N".
//   chipsmith-save-loop check DIR PROJECT           recovers as the next start would, then
//       checks that every file is whole, that both copies of BIG agree and come from one save,
//       that nothing is left over, and that the project opens; prints one line of counts.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/scenes/WorkspaceScene.h"
#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/chips/Simulation.h"
#include "editor/chips/Wire.h"
#include "editor/projects/ChipSaver.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "persistence/ChipFileJson.h"
#include "persistence/SaveSystem.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/scene/Node.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "support/WorkbenchIn.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;

constexpr int kGates = 1500;
constexpr const char* kChip = "BIG";

// The workspace file of the first run: a chain of NOT gates between an input and an output,
// every wire with one bend.
bool MakeWorkspace() {
    SavedChip chip;
    chip.creationIndex = 0;
    SavedWireLayout layout;
    const auto wire = [&](int32_t from, int32_t to, float y) {
        layout.serializableWires.push_back(SavedWire{from, 0, to, 0, {{0, y}, {0.5f, y + 0.05f}, {1, y}}});
    };
    SavedComponentChip in{"SIGNAL IN", -6.25, 0, {}, {"A"}};
    SavedComponentChip out{"SIGNAL OUT", 6.25, 0, {{"B", 2 + kGates - 1, 0, false}}, {}};
    chip.savedComponentChips = {in, out};
    for (int k = 0; k < kGates; ++k) {
        const int32_t driver = k == 0 ? 0 : 2 + k - 1;
        chip.savedComponentChips.push_back(
            {"NOT", -5 + (k % 50) * 0.2, -4 + (k / 50) * 0.25, {{"IN", driver, 0, false}}, {"OUT"}});
        wire(driver, 2 + k, static_cast<float>(k) * 0.001f);
    }
    wire(2 + kGates - 1, 1, 5);
    const auto chipText = ChipFileJson::ToJson(chip);
    const auto layoutText = ChipFileJson::ToJson(layout);
    return chipText && layoutText && FileSystem::WriteAllText(SaveSystem::GetPathToWorkspaceSaveFile(), *chipText) &&
           FileSystem::WriteAllText(*SaveSystem::GetPathToWireSaveFile(""), *layoutText);
}

// The workspace scene over the project, started: the loading pass and the reopened workspace.
struct Session {
    HeadlessPlatform platform;
    size_t errors = 0;
    Subscription logged;

    explicit Session(const fs::path& data) {
        logged = Log::onMessage().Add([this](LogLevel level, const std::string& line) {
            if (level != LogLevel::Error) return;
            ++errors;
            std::cerr << "error: " << line << '\n';
        });
        AppPaths::SetPersistentDataPath(data);
        AppPaths::SetDataPath(CHIPSMITH_SHIPPED_DATA);
        platform.engine.scene.Register(kWorkspaceSceneIndex, BuildWorkspaceScene);
    }
    ~Session() { Log::onMessage().Remove(logged); }
    bool Start() {
        platform.engine.scene.LoadSceneNow(kWorkspaceSceneIndex);
        platform.Frame(0);
        return WorkbenchIn(platform.engine.scene) && WorkbenchIn(platform.engine.scene)->activeChipEditor && errors == 0;
    }
};

int Save(const fs::path& data, const std::string& project, long saves) {
    Session session(data);
    if (const auto problem = SaveSystem::OpenProject(project)) {
        std::cerr << "error: " << problem->Plain() << '\n';
        return 2;
    }
    if (!FileSystem::Exists(SaveSystem::GetPathToWorkspaceSaveFile()) && (!SaveSystem::Init() || !MakeWorkspace()))
        return 2;
    if (!session.Start()) return 2;
    Workbench& workbench = *WorkbenchIn(session.platform.engine.scene);
    ChipEditor& editor = *workbench.activeChipEditor;
    auto& chips = editor.chipInteraction->allChips;
    auto& wires = editor.pinAndWireInteraction->allWires;
    if (chips.size() != kGates || wires.size() != kGates + 1) {
        std::cerr << "error: the workspace holds " << chips.size() << " chips and " << wires.size() << " wires\n";
        return 2;
    }
    Node* holder = workbench.signalHolder ? workbench.signalHolder : editor.inputsEditor->signalHolder;
    for (long n = 1; saves == 0 || n <= saves; ++n) {
        // One save's version, in the chip file (a position) and in the wire layout (a bend).
        const float mark = static_cast<float>(n % 1000) * 0.01f;
        Node& first = chips[0]->node();
        first.SetPosition({mark, first.Position().y, first.Position().z});
        std::vector<Vec2> anchors = wires[0]->anchorPoints;
        if (anchors.size() >= 3) anchors[1].y = mark;
        wires[0]->SetAnchorPoints(anchors);
        if (!ChipSaver::Save(editor, workbench.inputSignalTemplate, holder, kChip)) return 1;
        std::cout << "saved " << n << std::endl;
    }
    return 0;
}

std::vector<fs::path> FilesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (!it->is_directory()) files.push_back(it->path());
    return files;
}

int Check(const fs::path& data, const std::string& project) {
    const fs::path saveData = data / "SaveData";
    int strays = 0;
    for (const fs::path& file : FilesUnder(saveData))
        if (AtomicFile::IsTemporaryName(file.filename().string()) || AtomicFile::IsRecordName(file.filename().string()))
            ++strays;
    int completed = 0;
    const Subscription warnings = Log::onMessage().Add([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning && line.starts_with("Completed an interrupted save")) ++completed;
    });
    Session session(data);
    const bool opened = !SaveSystem::OpenProject(project);
    Log::onMessage().Remove(warnings);

    int whole = 0, damaged = 0, leftovers = 0;
    for (const fs::path& file : FilesUnder(saveData)) {
        const std::string name = file.filename().string();
        if (AtomicFile::IsTemporaryName(name) || AtomicFile::IsRecordName(name)) {
            ++leftovers;
            continue;
        }
        if (!name.ends_with(".txt")) continue;
        const auto text = FileSystem::ReadAllText(file);
        const bool layout = file.parent_path().filename() == "WireLayout";
        const bool read = text && (layout ? ChipFileJson::ReadSavedWireLayout(*text, file.string()).has_value()
                                          : ChipFileJson::ReadSavedChip(*text, file.string()).has_value());
        ++(read ? whole : damaged);
    }

    // Both copies, byte for byte, and the chip file and its layout from the same save.
    int disagreeing = 0;
    long version = -1;
    const auto own = FileSystem::ReadAllText(*SaveSystem::GetPathToSaveFile(kChip));
    const auto ownLayout = FileSystem::ReadAllText(*SaveSystem::GetPathToWireSaveFile(kChip));
    if (own && ownLayout) {
        if (own != FileSystem::ReadAllText(*SaveSystem::GetPathToGlobalSaveFile(kChip))) ++disagreeing;
        if (ownLayout != FileSystem::ReadAllText(*SaveSystem::GetPathToGlobalWireSaveFile(kChip))) ++disagreeing;
        const auto chip = ChipFileJson::ReadSavedChip(*own, "BIG");
        const auto layout = ChipFileJson::ReadSavedWireLayout(*ownLayout, "BIG layout");
        if (chip && layout && chip->savedComponentChips.size() > 2 && !layout->serializableWires.empty() &&
            layout->serializableWires[0].anchorPoints.size() >= 3) {
            const long fromChip = std::lround(chip->savedComponentChips[2].posX * 100);
            const long fromLayout = std::lround(layout->serializableWires[0].anchorPoints[1].y * 100);
            if (fromChip != fromLayout) ++disagreeing;
            version = fromChip;
        } else {
            ++disagreeing;
        }
    }

    // Opening loads BIG (once a save of it landed) and reopens the workspace, with no error.
    const bool saved = own.has_value();
    const bool opens = opened && session.Start() &&
                       (session.platform.engine.scene.Find("/Workbench/BIG", true) != nullptr) == saved;
    std::cout << "check: whole=" << whole << " damaged=" << damaged << " disagreeing=" << disagreeing
              << " leftovers=" << leftovers << " strays-before=" << strays << " completed=" << completed
              << " opens=" << (opens ? 1 : 0) << " version=" << version << std::endl;
    return damaged == 0 && disagreeing == 0 && leftovers == 0 && opens ? 0 : 1;
}

}  // namespace
}  // namespace chipsmith

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc < 4 || (mode != "save" && mode != "check")) {
        std::cerr << "usage: chipsmith-save-loop save|check DIR PROJECT [SAVES]\n";
        return 2;
    }
    if (mode == "save") return chipsmith::Save(argv[2], argv[3], argc > 4 ? std::atol(argv[4]) : 0);
    return chipsmith::Check(argv[2], argv[3]);
}
