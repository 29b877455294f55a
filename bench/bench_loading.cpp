// The loading pass of the editor's start over a project whose top chip holds 10,000 primitive
// gates through four levels of nesting (see NestedProject.h): building the workspace scene and
// running its first frame, in which the workbench loads every chip. Also one simulation step of
// the top chip reopened in the workspace, and placing one instance of the Big project's top chip
// (101,568 primitive gates through nesting) in the empty workspace.
//
//   bench_loading --write-project DIR [NAME]   writes the project for chipsmith-cli and exits.

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#include "MultiplierProjects.h"
#include "NestedProject.h"
#include "app/scenes/WorkspaceScene.h"
#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Simulation.h"
#include "editor/edits/WorkspaceEdits.h"
#include "editor/projects/ChipReopener.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "persistence/SaveSystem.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/services/FileSystem.h"
#include "support/WorkbenchIn.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;

const fs::path& DataFolder() {
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / "chipsmith-bench-loading";
        fs::remove_all(path);
        bench::WriteNestedProject(path, "Nested");
        return path;
    }();
    return folder;
}

const fs::path& MultiplierFolder() {
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / "chipsmith-bench-placing";
        fs::remove_all(path);
        for (const bench::BenchProject& project : bench::MultiplierProjects())
            if (project.name == "Big") bench::WriteProject(path, project);
        return path;
    }();
    return folder;
}

// A started workspace over a project (the nested one unless named).
struct StartedWorkspace {
    HeadlessPlatform platform;
    explicit StartedWorkspace(bool restore, const fs::path& data = DataFolder(), const std::string& project = "Nested") {
        AppPaths::SetPersistentDataPath(data);
        SaveSystem::SetActiveProject(project);
        platform.engine.scene.Register(kWorkspaceSceneIndex, BuildWorkspaceScene);
        platform.engine.scene.LoadSceneNow(kWorkspaceSceneIndex);
        WorkbenchIn(platform.engine.scene)->restoreWorkspaceFile = restore;
        platform.Frame(0);
    }
    Workbench& workbench() { return *WorkbenchIn(platform.engine.scene); }
};

void BM_LoadNestedProject(benchmark::State& state) {
    DataFolder();
    for (auto _ : state) {
        auto workspace = std::make_unique<StartedWorkspace>(true);
        benchmark::DoNotOptimize(workspace->workbench().currentChipCreationIndex);
        state.PauseTiming();  // tearing the scene down is not part of the start
        workspace.reset();
        state.ResumeTiming();
    }
    state.counters["gates"] = 10000;
}
BENCHMARK(BM_LoadNestedProject)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StepTopChip(benchmark::State& state) {
    StartedWorkspace workspace(false);
    auto* reopener = workspace.workbench().node().GetComponent<ChipReopener>();
    if (!reopener->DisplayChips(DataFolder() / "SaveData" / "Nested" / "NOT10K.txt")) state.SkipWithError("not reopened");
    ChipSignal* input = workspace.workbench().activeChipEditor->inputsEditor->signals.at(0);
    for (auto _ : state) {
        input->currentState = 1 - input->currentState;
        workspace.platform.Frame(0.1f);
    }
}
BENCHMARK(BM_StepTopChip)->Unit(benchmark::kMillisecond);

// From the press on the chip bar to the frame after the click that puts the chip down, in
// which the workspace's circuit is built with it.
void BM_PlaceBigTopChip(benchmark::State& state) {
    StartedWorkspace workspace(false, MultiplierFolder(), "Big");
    // Packaged chips' templates are the workbench's children, named after them.
    Node* templateNode = workspace.workbench().node().Find("MUL16 X23");
    const Chip* top = templateNode ? templateNode->GetComponent<Chip>() : nullptr;
    ChipEditor& editor = *workspace.workbench().activeChipEditor;
    ChipInteraction& chips = *editor.chipInteraction;
    if (!top) {
        state.SkipWithError("no MUL16 X23 among the packaged chips");
        return;
    }
    for (auto _ : state) {
        Chip* chip = chips.SpawnChip(*top);
        chip->node().SetPosition({0, 0, 0});
        Chip* placed[] = {chip};
        const float depth[] = {-0.2f};
        editor.edits->PlaceChips(placed, depth);
        chips.newChipsToPlace.clear();
        chips.currentState = ChipInteraction::State::None;
        workspace.platform.Frame(0.02f);
        state.PauseTiming();
        editor.edits->Undo();
        editor.edits->Reset();
        workspace.platform.Frame(0.02f);
        state.ResumeTiming();
    }
    state.counters["gates"] = 101568;
}
BENCHMARK(BM_PlaceBigTopChip)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace chipsmith

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--write-project") == 0) {
        const std::string project = argc >= 4 ? argv[3] : "Nested";
        if (!chipsmith::bench::WriteNestedProject(argv[2], project)) return 1;
        std::cout << "wrote " << (std::filesystem::path(argv[2]) / "SaveData" / project).string() << "\n";
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
