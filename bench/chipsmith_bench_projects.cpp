// chipsmith-bench-projects: writes the multiplier benchmark projects (see MultiplierProjects.h)
// into a data folder for chipsmith-cli, and an inputs file of random multiplier operands.
//
//   chipsmith-bench-projects DIR [--vectors N] [--seed S]
//
// DIR/SaveData/<project>/ gets each project and DIR/mul16-inputs.txt N lines (default 1000) for
// `chipsmith-cli run --inputs`. One JSON line per project is printed:
//   {"project":"Big","chips":7,"topChip":"MUL16 X23","primitiveGates":102143,"loadedGates":...}
// primitiveGates counts the AND and NOT gates of the top chip expanded, loadedGates those a load
// of the project builds. Exit status 0, 2 on a usage error, 1 when a write failed.

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MultiplierProjects.h"
#include "platform/services/Log.h"

namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

int Usage(const std::string& problem) {
    std::cerr << "chipsmith-bench-projects: " << problem << "\nUsage: chipsmith-bench-projects DIR [--vectors N] [--seed S]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace chipsmith;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage("no data folder given");
    const std::filesystem::path dataFolder = args[0];
    size_t vectors = 1000;
    uint32_t seed = 1;
    for (size_t i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) return Usage(args[i] + " needs a value");
        const bool parsed = args[i] == "--vectors" ? ParseNumber(args[i + 1], vectors)
                            : args[i] == "--seed"  ? ParseNumber(args[i + 1], seed)
                                                   : false;
        if (!parsed) return Usage("cannot use '" + args[i] + " " + args[i + 1] + "'");
    }

    const Subscription errors = Log::onMessage().Add([](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) std::cerr << "error: " << line << '\n';
    });
    for (const bench::BenchProject& project : bench::MultiplierProjects()) {
        if (!bench::WriteProject(dataFolder, project)) return 1;
        std::vector<SavedChip> chips;
        for (const bench::ChipFiles& files : project.chips) chips.push_back(files.chip);
        if (project.workspace) chips.push_back(project.workspace->chip);
        std::cout << nlohmann::ordered_json{{"project", project.name},
                                            {"chips", chips.size()},
                                            {"topChip", project.topChip},
                                            {"primitiveGates", bench::PrimitiveGates(chips, project.topChip).value_or(-1)},
                                            {"loadedGates", bench::LoadedGates(project).value_or(-1)}}
                         .dump()
                  << '\n';
    }
    if (!bench::WriteInputs(dataFolder / "mul16-inputs.txt", vectors, seed)) return 1;
    Log::onMessage().Remove(errors);
    return 0;
}
