#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/SceneIndex.h"
#include "editor/projects/ChipImporter.h"
#include "editor/workspace/Workbench.h"
#include "persistence/ChipFileJson.h"
#include "persistence/PersistenceTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "simulation/ChipKind.h"

namespace chipsmith {

// A project "P" over a fresh data folder, an importer in the scene, and a stand-in editor scene
// whose reloads are counted (the importer reloads through the workbench).
class ImportTest : public DataFolderTest {
protected:
    std::unique_ptr<HeadlessPlatform> platform;
    ChipImporter* importer = nullptr;
    int reloads = 0;

    void SetUp() override {
        DataFolderTest::SetUp();
        SaveSystem::SetActiveProject("P");
        ASSERT_TRUE(SaveSystem::Init());
        platform = std::make_unique<HeadlessPlatform>();
        platform->engine.scene.Register(kWorkspaceSceneIndex, [this](Scene& scene) {
            ++reloads;
            BuildEditorStandIn(scene);
        });
        BuildEditorStandIn(platform->engine.scene);
    }
    void TearDown() override {
        platform.reset();
        DataFolderTest::TearDown();
    }

    void BuildEditorStandIn(Scene& scene) {
        Node* root = scene.CreateRoot("Workbench");
        auto* workbench = root->AddComponent<Workbench>();
        importer = root->AddComponent<ChipImporter>();
        importer->workbench = workbench;
    }

public:
    // A chip file in the shared folder; each component has the pins its kind has (unconnected),
    // or those of a chip shared before, so that the chip loads. A name that is neither has none.
    SavedChip MakeChip(const std::string& name, int creationIndex, const std::vector<std::string>& components) const {
        SavedChip chip;
        chip.name = name;
        chip.creationIndex = creationIndex;
        for (const std::string& c : components) {
            SavedComponentChip component;
            component.chipName = c;
            PinCounts pins;
            if (const std::optional<ChipKind> kind = PrimitiveKindNamed(c))
                pins = PrimitivePinCounts(*kind);
            else if (const auto found = interfaces_.find(c); found != interfaces_.end())
                pins = found->second;
            component.inputPins.assign(pins.inputs, SavedInputPin{"", -1, -1, false});
            component.outputPinNames.assign(pins.outputs, "");
            chip.savedComponentChips.push_back(component);
        }
        for (const std::string& c : components)
            if (std::find(chip.componentNameList.begin(), chip.componentNameList.end(), c) == chip.componentNameList.end())
                chip.componentNameList.push_back(c);
        return chip;
    }

protected:
    static std::string Text(const SavedChip& chip) { return *ChipFileJson::ToJson(chip); }
    static std::string LayoutText(int wires) {
        SavedWireLayout layout;
        for (int i = 0; i < wires; ++i) layout.serializableWires.push_back(SavedWire{i, 0, i + 1, 0, {{0, 0}, {1, 1}}});
        return *ChipFileJson::ToJson(layout);
    }
    void Share(const std::string& name, int creationIndex, const std::vector<std::string>& components = {},
               bool withLayout = true) {
        const SavedChip chip = MakeChip(name, creationIndex, components);
        interfaces_[name] = {static_cast<uint16_t>(std::count(components.begin(), components.end(), "SIGNAL IN")),
                             static_cast<uint16_t>(std::count(components.begin(), components.end(), "SIGNAL OUT"))};
        WriteFile(*SaveSystem::GetPathToGlobalSaveFile(name), Text(chip));
        if (withLayout) WriteFile(*SaveSystem::GetPathToGlobalWireSaveFile(name), LayoutText(creationIndex + 1));
    }
    static std::string Shared(const std::string& name) { return SaveSystem::GetPathToGlobalSaveFile(name)->string(); }
    static std::filesystem::path Own(const std::string& name) { return *SaveSystem::GetPathToSaveFile(name); }
    static std::filesystem::path OwnWires(const std::string& name) { return *SaveSystem::GetPathToWireSaveFile(name); }
    // The chip files of the project, by name (the workspace file included as "").
    static std::vector<std::string> ProjectChips() {
        std::vector<std::string> names;
        for (const auto& f : FileSystem::ListFiles(SaveSystem::CurrentSaveProfileDirectoryPath(), "*.txt"))
            names.push_back(f.stem().string());
        return names;
    }
    static std::vector<std::string> ProjectLayouts() {
        std::vector<std::string> names;
        for (const auto& f : FileSystem::ListFiles(SaveSystem::CurrentSaveProfileWireLayoutDirectoryPath(), "*.txt"))
            names.push_back(f.stem().string());
        return names;
    }
    static std::string Read(const std::filesystem::path& p) { return FileSystem::ReadAllText(p).value_or("<missing>"); }
    void Frame() { platform->Frame(); }
    // The pins of the chips shared so far, for the components that name them.
    std::map<std::string, PinCounts> interfaces_;

    // The logged errors but the stand-in workbench's: it has no create-chip menu to save with.
    std::vector<std::string> ImportErrors() const {
        std::vector<std::string> lines;
        for (const std::string& line : errors.lines)
            if (line.rfind("Workbench:", 0) != 0) lines.push_back(line);
        return lines;
    }
};

}  // namespace chipsmith
