/*
 * Runs one chip for a number of steps and prints its outputs as JSON lines. The arguments are
 * checked, the random source is seeded, and the chip is loaded and built into a Circuit. Each step
 * then sets the inputs, advances the circuit by one frame, and records the result in the VCD file
 * and in a text buffer that goes to stdout in large pieces. Bad arguments and malformed input
 * lines exit with 2, other failures with 1.
 */
#include "app/cli/RunCommand.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/CliOptions.h"
#include "app/cli/InputLines.h"
#include "app/cli/PlatformRandomBits.h"
#include "app/cli/ProjectSession.h"
#include "app/scenes/WorkspaceUI.h"
#include "persistence/ChipLoader.h"
#include "persistence/DefinitionLoader.h"
#include "persistence/NameRule.h"
#include "persistence/SaveSystem.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "simulation/Circuit.h"
#include "traces/VcdWriter.h"

namespace chipsmith {

namespace {

constexpr float kStepTime = 0.1f;  // above the driver's minimum step time: one step per frame

// Appends one line such as {"step":3,"outputs":[1,0],"lit":[true,false]}. Both arrays run over the
// same output indexes, so entry i of each belongs to output i.
void AppendStepLine(std::string& out, int step, const Circuit& circuit) {
    out += "{\"step\":";
    out += std::to_string(step);
    out += ",\"outputs\":[";
    for (size_t i = 0; i < circuit.OutputCount(); ++i) {
        if (i) out += ',';
        out += std::to_string(circuit.OutputValue(i));
    }
    out += "],\"lit\":[";
    for (size_t i = 0; i < circuit.OutputCount(); ++i) {
        if (i) out += ',';
        out += circuit.OutputLit(i) ? "true" : "false";
    }
    out += "]}\n";
}

}  // namespace

int RunCommand(const CliOptions& options) {
    if (std::string problem = ProjectSession::CheckArguments(options.data, options.project); !problem.empty()) {
        std::cerr << "chipsmith-cli: " << problem << '\n';
        return 2;
    }
    // An empty name is refused even when the rule reports no problem with it; the message then has
    // no reason after it.
    if (const std::optional<std::string> problem = NameRule::StoredNameProblem(options.chip);
        problem || options.chip.empty()) {
        std::cerr << "chipsmith-cli: '" << options.chip << "' cannot be the name of a chip"
                  << (problem ? ": " + *problem : std::string()) << '\n';
        return 2;
    }
    std::optional<InputLines> inputLines;
    if (options.inputs) inputLines.emplace(*options.inputs);
    // Seeding has to come before the draw below and before the circuit runs, because both take
    // from the same random source.
    if (options.seed) Random::Seed(*options.seed);
    // The editor draws the suggested colour of the next chip when its workspace starts; drawing
    // it here too keeps a seeded run's RAND bits those of the editor.
    Random::Range(0, static_cast<int>(SuggestedChipColours().size()));

    ProjectSession session(options.data, options.project);
    if (!session.LoadChips()) return 1;
    const std::unique_ptr<ChipDefinition> root = session.Reopen(options.chip);
    if (!root) return 1;
    PlatformRandomBits random;
    Sentence error;
    const std::unique_ptr<Circuit> circuit = Circuit::Create(*root, random, error);
    if (!circuit) {
        Log::Error(error);
        return 1;
    }

    std::unique_ptr<VcdWriter> vcd;
    std::string vcdError;
    // Opened only once the circuit exists, so a chip that cannot be built leaves the VCD path
    // untouched.
    if (options.vcd && !(vcd = VcdWriter::Open(*options.vcd, *root, options.chip, vcdError))) {
        std::cerr << "chipsmith-cli: " << vcdError << '\n';
        return 1;
    }

    std::string out;
    std::vector<int> row;
    double time = 0;
    // Clears the buffer after writing, so no line is printed twice.
    const auto flush = [&out] {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
    };
    for (int step = 0; step < options.steps; ++step) {
        if (options.stimulusCount) {
            // Counts in binary with input 0 as the lowest bit: at step 5 (101) inputs 0 and 2 get
            // 1 and input 1 gets 0. Inputs from 31 up get 0, since an int step has only 31 value
            // bits and a shift by its full width is undefined.
            for (size_t i = 0; i < circuit->InputCount(); ++i) circuit->SetInputValue(i, i < 31 ? (step >> i) & 1 : 0);
        } else if (inputLines) {
            const InputLines::Line line = inputLines->Next(row);
            if (line == InputLines::Line::Malformed) {
                // The lines of the steps already run go out before the message, so stdout ends
                // with the last good step.
                flush();
                std::fflush(stdout);
                std::cerr << "chipsmith-cli: " << inputLines->MalformedMessage() << '\n';
                return 2;
            }
            // A short row sets only the first inputs and a long one has its surplus ignored: [1]
            // on a two-input chip sets input 0 and does not touch input 1.
            for (size_t i = 0; i < circuit->InputCount() && i < row.size(); ++i) circuit->SetInputValue(i, row[i]);
        }
        time += kStepTime;
        circuit->Frame({time, kStepTime, {}});
        if (vcd) vcd->Write(step, *circuit);
        // A quiet run still prints its last step. With 0 steps nothing is printed at all.
        if (!options.quiet || step + 1 == options.steps) {
            AppendStepLine(out, step, *circuit);
            if (out.size() > (1 << 16)) flush();
        }
    }
    flush();
    std::fflush(stdout);
    // Close reports whether the file was written. The step lines are already on stdout by then,
    // even if this fails.
    if (vcd && !vcd->Close()) {
        std::cerr << "chipsmith-cli: the VCD file " << options.vcd->string() << " could not be written\n";
        return 1;
    }
    return 0;
}

}  // namespace chipsmith
