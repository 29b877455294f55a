// The step of the multiplier projects (MultiplierProjects.h) on the interpreter and compiled,
// and how soon the compiled step is ready again after the wiring changed: in the Big project
// (23 multipliers, 102,143 gates) a new circuit is made, the previous one's state carried over
// and its first step taken, which records the schedule (the editor does the same after an edit).
// Each step feeds one new operand pair.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "MultiplierProjects.h"
#include "app/cli/ProjectSession.h"
#include "persistence/ChipLoader.h"
#include "persistence/DefinitionLoader.h"
#include "persistence/SaveSystem.h"
#include "simulation/Circuit.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;

class ZeroBits : public RandomBits {
public:
    int Draw() override { return 0; }
};

const fs::path& DataFolder() {
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / "chipsmith-bench-compiled";
        fs::remove_all(path);
        for (const bench::BenchProject& project : bench::MultiplierProjects()) bench::WriteProject(path, project);
        return path;
    }();
    return folder;
}

// The top chip of a project reopened as the workspace's circuit, as chipsmith-cli run does.
struct Loaded {
    std::unique_ptr<ProjectSession> session;
    std::unique_ptr<ChipDefinition> root;
};

const Loaded& Project(const std::string& name, const std::string& chip) {
    static std::map<std::string, Loaded> loaded;
    Loaded& entry = loaded[name];
    if (entry.root) return entry;
    entry.session = std::make_unique<ProjectSession>(DataFolder(), name);
    if (!entry.session->LoadChips()) return entry;
    const std::optional<fs::path> file = SaveSystem::GetPathToSaveFile(chip);
    const std::optional<SavedChip> saved = file ? ChipLoader::LoadChipFile(*file) : std::nullopt;
    if (saved) entry.root = DefinitionLoader::BuildReopened(*saved, entry.session->library());
    return entry;
}

void Steps(benchmark::State& state, const std::string& project, Circuit::Engine engine) {
    const Loaded& loaded = Project(project, "MUL16");
    if (!loaded.root) {
        state.SkipWithError("the project did not load");
        return;
    }
    ZeroBits bits;
    Sentence error;
    const std::unique_ptr<Circuit> circuit = Circuit::Create(*loaded.root, bits, error);
    circuit->engine = engine;
    std::mt19937 random(1);
    double time = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < circuit->InputCount(); ++i) circuit->SetInputValue(i, static_cast<int>(random() & 1));
        time += 0.1;
        circuit->Frame({time, 0.1f, {}});
    }
    benchmark::DoNotOptimize(circuit->OutputValue(0));
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_MulFlatInterpreted(benchmark::State& state) { Steps(state, "MulFlat", Circuit::Engine::Interpreter); }
void BM_MulFlatCompiled(benchmark::State& state) { Steps(state, "MulFlat", Circuit::Engine::Compiled); }
void BM_MulNestedInterpreted(benchmark::State& state) { Steps(state, "MulNested", Circuit::Engine::Interpreter); }
void BM_MulNestedCompiled(benchmark::State& state) { Steps(state, "MulNested", Circuit::Engine::Compiled); }
BENCHMARK(BM_MulFlatInterpreted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MulFlatCompiled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MulNestedInterpreted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MulNestedCompiled)->Unit(benchmark::kMicrosecond);

// A new circuit of the same wiring with the running one's state, then the step that records.
void ReadyAfterEdit(benchmark::State& state, Circuit::Engine engine) {
    const Loaded& loaded = Project("Big", "MUL16 X23");
    if (!loaded.root) {
        state.SkipWithError("the project did not load");
        return;
    }
    ZeroBits bits;
    Sentence error;
    std::unique_ptr<Circuit> running = Circuit::Create(*loaded.root, bits, error);
    running->Step();
    std::vector<uint32_t> previousOf(loaded.root->components().size());
    std::iota(previousOf.begin(), previousOf.end(), 0u);
    for (auto _ : state) {
        std::unique_ptr<Circuit> next = Circuit::Create(*loaded.root, bits, error);
        next->engine = engine;
        next->CarryOver(*running, previousOf);
        next->Step();
        benchmark::DoNotOptimize(next->OutputValue(0));
        state.PauseTiming();  // freeing the old circuit is not part of the edit's wait
        running = std::move(next);
        state.ResumeTiming();
    }
}

void BM_BigReadyAfterEditCompiled(benchmark::State& state) { ReadyAfterEdit(state, Circuit::Engine::Compiled); }
void BM_BigReadyAfterEditInterpreted(benchmark::State& state) { ReadyAfterEdit(state, Circuit::Engine::Interpreter); }
BENCHMARK(BM_BigReadyAfterEditCompiled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigReadyAfterEditInterpreted)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chipsmith

BENCHMARK_MAIN();
