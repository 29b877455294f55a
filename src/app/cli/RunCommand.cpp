/*
 * Reopens one saved chip in an empty workspace, steps it and prints its outputs as JSON lines. The
 * names and the inputs file are checked before the session is made, so bad usage returns 2 without
 * loading anything; later failures return 1. Each step goes through the editor's signals in a
 * fixed order: write the input states, run one frame, read the output states.
 */
#include "app/cli/RunCommand.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/cli/CliOptions.h"
#include "app/cli/HeadlessSession.h"
#include "interface_editor/ChipInterfaceEditor.h"
#include "persistence/EditChips.h"
#include "persistence/SaveSystem.h"
#include "platform/graphics/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "simulation/ChipSignal.h"
#include "workspace/ChipEditor.h"
#include "workspace/Manager.h"

namespace chipsmith {

namespace {

constexpr float kStepTime = 0.1f;  // above the driver's minimum step time: one step per frame

// The lines of the inputs file, each a JSON array of integers or empty (leave the inputs as
// they are). Nullopt, with the reason in `error`, when a line is something else.
std::optional<std::vector<std::optional<std::vector<int>>>> ReadInputs(const std::filesystem::path& path,
                                                                        std::string& error) {
    std::vector<std::optional<std::vector<int>>> lines;
    std::ifstream in(path);
    if (!in) return lines;  // no file: the inputs stay as they are
    std::string line;
    for (size_t number = 0; std::getline(in, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            // A blank line still takes a slot, which keeps the index of a row equal to its step
            // number.
            lines.emplace_back();
            continue;
        }
        // Exceptions are switched off here, so malformed text gives a discarded value that fails
        // the array test instead of throwing.
        const nlohmann::json values = nlohmann::json::parse(line, nullptr, false);
        bool valid = values.is_array();
        std::vector<int> row;
        if (valid) {
            for (const auto& value : values) {
                // Numbers such as 1.0 and the words true and false are refused too; an empty array
                // is valid and sets nothing.
                if (!value.is_number_integer()) {
                    valid = false;
                    break;
                }
                row.push_back(value.get<int>());
            }
        }
        if (!valid) {
            error = "line " + std::to_string(number) + " of " + path.string() + " is not a JSON array of integers";
            return std::nullopt;
        }
        lines.emplace_back(std::move(row));
    }
    return lines;
}

// Compares the colour by value with the palette's on colour. A signal lacking its renderer,
// palette or material counts as not lit.
bool Lit(const ChipSignal& signal) {
    return signal.indicatorRenderer && signal.palette &&
           signal.indicatorRenderer->sharedMaterial() && signal.indicatorRenderer->sharedMaterial()->color == signal.palette->onCol;
}

std::string StepLine(int step, const std::vector<ChipSignal*>& outputs) {
    // The ordered type keeps the keys as inserted: step, outputs, lit. The plain JSON type would
    // sort them by name.
    nlohmann::ordered_json values = nlohmann::ordered_json::array(), lit = nlohmann::ordered_json::array();
    for (const ChipSignal* output : outputs) {
        values.push_back(output->currentState);
        lit.push_back(Lit(*output));
    }
    return nlohmann::ordered_json{{"step", step}, {"outputs", values}, {"lit", lit}}.dump();
}

}  // namespace

int RunCommand(const CliOptions& options) {
    if (std::string problem = HeadlessSession::CheckArguments(options.data, options.project); !problem.empty()) {
        std::cerr << "chipsmith-cli: " << problem << '\n';
        return 2;
    }
    if (!SaveSystem::IsSafeChipName(options.chip) || options.chip.empty()) {
        std::cerr << "chipsmith-cli: '" << options.chip << "' cannot be the name of a chip\n";
        return 2;
    }
    std::vector<std::optional<std::vector<int>>> inputLines;
    if (options.inputs) {
        std::string error;
        auto lines = ReadInputs(*options.inputs, error);
        if (!lines) {
            std::cerr << "chipsmith-cli: " << error << '\n';
            return 2;
        }
        inputLines = std::move(*lines);
    }
    // Seeded before the session exists, so random numbers drawn during loading also come from this
    // seed.
    if (options.seed) Random::Seed(*options.seed);

    HeadlessSession session(options.data, options.project);
    if (!session.Start(false)) return 1;
    Manager& manager = session.manager();
    auto* reopener = manager.node().GetComponent<EditChips>();
    const auto chipFile = SaveSystem::GetPathToSaveFile(options.chip);
    if (!reopener || !chipFile) {
        Log::Error("The workspace cannot reopen chips");
        return 1;
    }
    if (!FileSystem::Exists(*chipFile)) {
        Log::Error("The project " + options.project + " has no chip " + options.chip + " (" + chipFile->string() + ")");
        return 1;
    }
    // Compared after reopening, so that an error logged on the way fails the command even when
    // DisplayChips reports success.
    const size_t errorsBefore = session.ErrorCount();
    if (!reopener->DisplayChips(*chipFile) || session.ErrorCount() != errorsBefore) return 1;

    ChipEditor& editor = *manager.activeChipEditor;
    // The lists are copied after the chip is reopened, because its signals are the ones to drive.
    // The copies hold plain pointers, so the signals must not be replaced while the loop runs.
    const std::vector<ChipSignal*> inputs = editor.inputsEditor->signals;
    const std::vector<ChipSignal*> outputs = editor.outputsEditor->signals;
    for (int step = 0; step < options.steps; ++step) {
        if (options.stimulusCount) {
            // Input i gets bit i of the step: step 5 is binary 101, so inputs 0, 1 and 2 become 1,
            // 0 and 1. A non-negative int has 31 value bits, so inputs from 31 on get 0, which
            // also avoids an undefined shift by the full width.
            for (size_t i = 0; i < inputs.size(); ++i) inputs[i]->currentState = i < 31 ? (step >> i) & 1 : 0;
        } else if (static_cast<size_t>(step) < inputLines.size() && inputLines[static_cast<size_t>(step)]) {
            const std::vector<int>& row = *inputLines[static_cast<size_t>(step)];
            // The shorter list decides: with two inputs, [1] sets the first and leaves the second
            // as it was, and surplus values are ignored.
            for (size_t i = 0; i < inputs.size() && i < row.size(); ++i) inputs[i]->currentState = row[i];
        }
        session.Frame(kStepTime);
        // Printed after the frame, so the line shows the outputs once this step has run. With
        // --steps 0 nothing is printed, quiet or not.
        if (!options.quiet || step + 1 == options.steps) std::cout << StepLine(step, outputs) << '\n';
    }
    std::cout.flush();
    return 0;
}

}  // namespace chipsmith
