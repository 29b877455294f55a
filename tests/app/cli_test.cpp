/*
 * Builds chips in an editor workspace through the fixture, then starts chipsmith-cli as a separate
 * process on the same data folder and checks its exit status, stdout and stderr. RunCli launches
 * the program and turns the lines of stdout that start with a brace into JSON, while Args adds the
 * data folder and the project name to a command. The two sides share only what is on disk, so
 * chips and input files have to be written before the process starts. In these cases status 0 goes
 * with a completed command, 1 with a failed load, and 2 with refused arguments or input lines.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "nand_workspace.h"
#include "platform/graphics/Renderer.h"
#include "support/RunProgram.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;

// What one run of the CLI left behind. RunCli fills lines and text together, so index k means the
// same printed line in both, while out keeps the whole of stdout, including lines that are not
// JSON objects.
struct CliResult {
    int status = -1;
    std::vector<nlohmann::json> lines;  // stdout, one JSON document per line
    std::vector<std::string> text;      // the same lines as printed
    std::string out;
    std::string err;
};

// Runs the chipsmith-cli built beside this test program.
CliResult RunCli(const std::vector<std::string>& args) {
    const fs::path cli = BesideThisProgram("chipsmith-cli");
    // GoogleTest's ASSERT macros only compile in functions that return void, so a missing program
    // is reported with EXPECT and the launch is still tried.
    EXPECT_TRUE(fs::exists(cli)) << cli;
    const ProgramRun run = RunProgram(cli.string(), args);
    CliResult result;
    result.status = run.status;
    result.out = run.out;
    result.err = run.err;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("{")) {
            // With exceptions turned off, a line that starts with a brace but does not parse
            // becomes a discarded value instead of throwing. It still counts in lines.size().
            result.lines.push_back(nlohmann::json::parse(line, nullptr, false));
            result.text.push_back(line);
        }
    return result;
}

class ChipsmithCli : public NandWorkspace {
protected:
    // Places the shared options right after the command, which must be the first element: {"run",
    // "--chip", "NAND"} becomes run --data <folder> --project Test --chip NAND. An empty list is
    // not allowed, since front() and begin() + 1 need an element.
    std::vector<std::string> Args(std::vector<std::string> rest) {
        std::vector<std::string> args{rest.front(), "--data", dataFolder.string(), "--project", "Test"};
        args.insert(args.end(), rest.begin() + 1, rest.end());
        return args;
    }

    // Goes by the colour on the indicator's material, not by currentState, so the CLI's lit flags
    // are compared with what the workspace painted. The colours must match exactly.
    static bool Lit(const ChipSignal& signal) {
        return signal.indicatorRenderer->sharedMaterial()->color == signal.palette->onCol;
    }
};

// An active-low latch of two NANDs, driven through its inputs in the workspace, then run from
// its file: the CLI prints, step by step, the values and indicator colours seen in the workspace.
TEST_F(ChipsmithCli, RunShowsWhatTheUserSawInTheWorkspace) {
    ASSERT_NO_FATAL_FAILURE(MakeNand());
    Latch latch;
    ASSERT_NO_FATAL_FAILURE(BuildLatch(latch));
    auto [set, reset, q, notQ] = latch;

    // Pairs of set and reset, both active low. {1, 1} keeps the stored bit and comes once after
    // {0, 1}, where q is 1, and once after {1, 0}, where q is 0. The same inputs must therefore
    // give different outputs, which fails if the latch's state is lost between steps. The opening
    // {0, 0} forces both outputs to 1, whatever the latch held before.
    const std::vector<std::pair<int, int>> presses{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<nlohmann::json> seen;
    for (auto [s, r] : presses) {
        set->currentState = s;
        reset->currentState = r;
        // The outputs feed back into the gates, so they are read only after the change has had
        // time to settle.
        user.Wait(0.5f);
        seen.push_back({{"outputs", {q->currentState, notQ->currentState}}, {"lit", {Lit(*q), Lit(*notQ)}}});
    }
    // What was seen is already copied into seen, so the signal pointers are not needed once the
    // workspace is saved as a chip. The run below finds it by this name.
    CreateChip("LATCH");

    // Each state held for five steps, as the user held it for half a second.
    constexpr int hold = 5;
    const fs::path inputs = dataFolder / "latch-inputs.txt";
    std::ofstream file(inputs);
    for (auto [s, r] : presses)
        for (int i = 0; i < hold; ++i) file << "[" << s << ", " << r << "]\n";
    // Closing flushes the buffered lines to disk before the CLI opens the file.
    file.close();

    const CliResult run = RunCli(Args({"run", "--chip", "LATCH", "--steps", std::to_string(presses.size() * hold),
                                       "--inputs", inputs.string()}));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), presses.size() * hold) << run.out;
    for (size_t i = 0; i < presses.size(); ++i) {
        // Takes the last step of each hold, when the latch has settled: state 0 is read at index
        // 4, state 1 at 9 and state 5 at 29.
        const nlohmann::json& line = run.lines[(i + 1) * hold - 1];
        EXPECT_EQ(line["step"], (i + 1) * hold - 1);
        EXPECT_EQ(line["outputs"], seen[i]["outputs"]) << "state " << i;
        EXPECT_EQ(line["lit"], seen[i]["lit"]) << "state " << i;
    }
}

TEST_F(ChipsmithCli, StimulusCountWalksTheInputsThroughTheirCombinations) {
    MakeNand();
    const CliResult run = RunCli(Args({"run", "--chip", "NAND", "--steps", "4", "--stimulus", "count"}));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 4u);
    // Input i is bit i of the step: A = 0, 1, 0, 1 and B = 0, 0, 1, 1.
    const std::vector<int> expected{1, 1, 1, 0};
    for (size_t k = 0; k < 4; ++k) {
        // Compares the printed text and not the parsed JSON, so the key order and the lack of
        // spaces are checked too. ordered_json keeps the keys as inserted, where plain json would
        // sort them. Step 3 has to read {"step":3,"outputs":[0],"lit":[false]}.
        EXPECT_EQ(run.text[k], nlohmann::ordered_json({{"step", k},
                                                                {"outputs", {expected[k]}},
                                                                {"lit", {expected[k] == 1}}})
                                           .dump());
    }
}

TEST_F(ChipsmithCli, QuietPrintsTheLastStepAndAMissingInputLineKeepsTheInputs) {
    MakeNand();
    const fs::path inputs = dataFolder / "nand-inputs.txt";
    // Only step 0 has a line. Steps 1 and 2 keep [1, 1], so the one line printed, for step 2,
    // shows 0; inputs that fell back to 0 would give 1. The temporary stream closes at the end of
    // the statement, so the file is complete before the run.
    std::ofstream(inputs) << "[1, 1]\n";
    const CliResult run = RunCli(Args({"run", "--chip", "NAND", "--steps", "3", "--inputs", inputs.string(), "--quiet"}));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0]["step"], 2);
    EXPECT_EQ(run.lines[0]["outputs"], nlohmann::json::array({0}));

    // An inputs file that does not exist is no error: the step runs with inputs that no line has
    // set, and NAND gives 1.
    const CliResult noFile = RunCli(Args({"run", "--chip", "NAND", "--steps", "1", "--inputs", "/nonexistent/file"}));
    ASSERT_EQ(noFile.status, 0) << noFile.err;
    EXPECT_EQ(noFile.lines.at(0)["outputs"], nlohmann::json::array({1}));
}

TEST_F(ChipsmithCli, LoadCountsTheChipsAndReportsTheLoadTime) {
    MakeNand();
    ASSERT_NE(AddInput(0.0f), nullptr);
    ASSERT_TRUE(workbench().SaveWorkspace());  // the workspace file is loaded as a chip too
    const CliResult load = RunCli(Args({"load"}));
    ASSERT_EQ(load.status, 0) << load.err;
    ASSERT_EQ(load.lines.size(), 1u);
    EXPECT_EQ(load.lines[0]["chips"], 2);
    // A load can take less than a millisecond, so zero is accepted here, while the peak memory of
    // a process that ran must be above zero.
    EXPECT_GE(load.lines[0]["loadTimeMs"].get<int>(), 0);
    EXPECT_GT(load.lines[0]["peakRssKiB"].get<long>(), 0);
}

TEST_F(ChipsmithCli, AFailedLoadExitsWithOneAndTheErrorOnStderr) {
    MakeNand();
    const CliResult missing = RunCli(Args({"run", "--chip", "ABSENT", "--steps", "1"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("ABSENT"), std::string::npos) << missing.err;

    // The component MUX has no chip in this project, so BROKEN cannot be loaded.
    std::ofstream(ProjectFile("BROKEN")) << R"({"name": "BROKEN", "creationIndex": 5, "savedComponentChips": [
        {"chipName": "MUX", "inputPins": [], "outputPinNames": []}]})";
    // Running NAND fails as well, although NAND does not use BROKEN: one chip that cannot be
    // loaded fails the load of the project, and no step is printed.
    for (const auto& args : {Args({"load"}), Args({"run", "--chip", "NAND", "--steps", "1"})}) {
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.status, 1) << args.front();
        EXPECT_NE(result.err.find("Failed to load sub component: MUX While loading BROKEN"), std::string::npos) << result.err;
        EXPECT_TRUE(result.lines.empty());
    }
}

// A save a crash interrupted is the editor's to complete: the runner reads what is there, warns,
// and leaves every file as it was.
TEST_F(ChipsmithCli, AnInterruptedSaveIsLeftToTheEditorWithAWarning) {
    ASSERT_NO_FATAL_FAILURE(MakeNand());
    // The presence of this file is enough for the warning, whatever it contains. The run still
    // prints its step and exits with 0.
    const fs::path record = dataFolder / "SaveData" / ".chipsmith-0123456789abcdef.commit";
    std::ofstream(record) << "not a record the runner would ever read";
    const CliResult run = RunCli(Args({"run", "--chip", "NAND", "--steps", "1"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.lines.size(), 1u);
    EXPECT_NE(run.err.find("warning: A save was interrupted (" + record.string() + ")"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(record));
}

TEST_F(ChipsmithCli, UsageErrorsExitWithTwo) {
    const fs::path badInputs = dataFolder / "bad-inputs.txt";
    // One step would read only the first line, which is valid. The case that uses this file is
    // therefore refused for giving --stimulus together with --inputs, not for the file's content.
    std::ofstream(badInputs) << "[1, 0]\nnot json\n";
    const std::string data = dataFolder.string();
    // Besides missing and out-of-range values, the table holds names with a path separator
    // (../Test, A/B), bytes that are not valid UTF-8, an option that load does not take (--quiet)
    // and an option without its value.
    const std::vector<std::vector<std::string>> cases{
        {},
        {"simulate"},
        {"run", "--data", data, "--project", "Test", "--chip", "NAND"},
        {"run", "--data", data, "--project", "Test", "--chip", "NAND", "--steps", "-1"},
        {"run", "--data", data, "--project", "Test", "--chip", "NAND", "--steps", "two"},
        {"run", "--data", data, "--project", "Test", "--chip", "NAND", "--steps", "1", "--stimulus", "random"},
        {"run", "--data", data, "--project", "Test", "--chip", "NAND", "--steps", "1", "--stimulus", "count",
         "--inputs", badInputs.string()},
        {"run", "--data", data, "--project", "Test", "--chip", "NAND", "--steps", "1", "--seed", "-3"},
        {"run", "--data", (dataFolder / "nowhere").string(), "--project", "Test", "--chip", "NAND", "--steps", "1"},
        {"run", "--data", data, "--project", "../Test", "--chip", "NAND", "--steps", "1"},
        {"run", "--data", data, "--project", "Absent", "--chip", "NAND", "--steps", "1"},
        {"run", "--data", data, "--project", "Test", "--chip", "A/B", "--steps", "1"},
        {"run", "--data", data, "--project", "\xff\xfe", "--chip", "NAND", "--steps", "1"},
        {"load", "--data", data, "--project", "Absent"},
        {"load", "--data", data},
        {"load", "--data", data, "--project", "Test", "--quiet"},
        {"load", "--data", data, "--project"},
    };
    for (const auto& args : cases) {
        const CliResult result = RunCli(args);
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        // The cases have no names, so the joined arguments tell which one failed.
        EXPECT_EQ(result.status, 2) << joined;
        EXPECT_FALSE(result.err.empty()) << joined;
        EXPECT_TRUE(result.out.empty()) << joined;
    }
}

// The inputs are read as the run goes: a malformed line ends the run before its step, with the
// lines of the steps before it printed.
TEST_F(ChipsmithCli, AMalformedInputLineEndsTheRunBeforeItsStep) {
    ASSERT_NO_FATAL_FAILURE(MakeNand());
    const fs::path badInputs = dataFolder / "bad-inputs.txt";
    std::ofstream(badInputs) << "[1, 0]\n[0, 1]\nnot json\n[1, 1]\n";
    const CliResult run = RunCli(Args({"run", "--chip", "NAND", "--steps", "4", "--inputs", badInputs.string()}));
    EXPECT_EQ(run.status, 2);
    ASSERT_EQ(run.lines.size(), 2u) << run.out;
    EXPECT_EQ(run.lines[1]["step"], 1);
    EXPECT_NE(run.err.find("line 2 of " + badInputs.string() + " is not a JSON array of integers"), std::string::npos)
        << run.err;
    // A malformed line after the last step is never read.
    const CliResult shorter = RunCli(Args({"run", "--chip", "NAND", "--steps", "2", "--inputs", badInputs.string()}));
    EXPECT_EQ(shorter.status, 0) << shorter.err;
    EXPECT_EQ(shorter.lines.size(), 2u);
}

TEST_F(ChipsmithCli, HelpDescribesBothCommands) {
    // Asking for help lifts the need for the options that run otherwise requires, and both forms
    // print the usage of both commands on stdout.
    for (const auto& args : {std::vector<std::string>{"--help"}, std::vector<std::string>{"run", "--help"}}) {
        const CliResult help = RunCli(args);
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find("chipsmith-cli run --data DIR --project NAME --chip NAME --steps N"), std::string::npos);
        EXPECT_NE(help.out.find("chipsmith-cli load --data DIR --project NAME"), std::string::npos);
        EXPECT_NE(help.out.find("--stimulus count"), std::string::npos);
    }
}

}  // namespace
}  // namespace chipsmith
