/*
 * Records the golden files: it writes each generated case to a scratch folder, runs chipsmith-cli
 * on it and stores what the run printed. A case that fails to run, exits with an error, writes to
 * stderr or prints nothing is not recorded, and its project stays on disk for a look. For the
 * recorded cases a Tally gathers the features of the project, of the run's flags and of the
 * printed output. The summary at the end shows how many cases have each one.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "golden/CliProcess.h"
#include "golden/GoldenCase.h"

using namespace chipsmith::golden;
namespace fs = std::filesystem;

namespace {

// Counts of cases that have a feature, for the summary.
class Tally {
public:
    // An absent feature still gets its entry, so the summary lists it with 0 instead of leaving it
    // out.
    void Add(const std::string& what, bool present) { counts_[what] += present ? 1 : 0; }
    void Print() const {
        for (const auto& [what, count] : counts_) std::cout << "  " << what << ": " << count << "\n";
    }

private:
    std::map<std::string, int> counts_;
};

void TallyProject(Tally& tally, const ProjectFeatures& f) {
    // The depth is part of the name, so each depth that occurs gets a line of its own.
    tally.Add("project: nesting " + std::to_string(f.nesting), true);
    tally.Add("project: feedback loop with cyclic marks", f.markedLoops > 0);
    tally.Add("project: loop left unmarked", f.unmarkedLoops > 0);
    tally.Add("project: fan-out", f.fanOut > 0);
    tally.Add("project: one output driving both inputs of an AND", f.sameDriverGates > 0);
    tally.Add("project: unconnected component input", f.unconnectedInputs > 0);
    tally.Add("project: unconnected interface output", f.unconnectedOutputs > 0);
    tally.Add("project: tri-state buffers on a bus", f.busGroups > 0);
    tally.Add("project: RAND", f.rand > 0);
    tally.Add("project: HIGH or LOW in the chip run", f.constants > 0);
    tally.Add("project: KEY in the chip run", f.keys > 0);
    tally.Add("project: live CLOCK in the chip run", f.liveClocks > 0);
    tally.Add("project: CLOCK input of a saved clock", f.clockInputs > 0);
    tally.Add("project: SCREEN", f.screens > 0);
    tally.Add("project: 7SEG DISP", f.segmentDisplays > 0);
    tally.Add("project: SYMB", f.symbols > 0);
    tally.Add("project: component driven by itself or a later one", f.backwardChips > 0);
    tally.Add("project: wire drawn from its input end", f.wiresFromInputs > 0);
}

void TallyRun(Tally& tally, const GoldenCase& goldenCase) {
    const RunSpec& run = goldenCase.run;
    tally.Add("run: --inputs FILE", run.stimulus == RunSpec::Stimulus::InputsFile);
    tally.Add("run: --stimulus count", run.stimulus == RunSpec::Stimulus::Count);
    tally.Add("run: no input flag", run.stimulus == RunSpec::Stimulus::None);
    tally.Add("run: --seed", run.seed.has_value());
    tally.Add("run: --quiet", run.quiet);
    // The tallies below apply to cases with an inputs file only; the others leave them untouched.
    if (run.stimulus != RunSpec::Stimulus::InputsFile) return;
    const auto& top = goldenCase.project.chips.back().components;
    // The last chip is the one that is run, and its "SIGNAL IN" components set the length of a
    // full row.
    const size_t inputs = static_cast<size_t>(
        std::count_if(top.begin(), top.end(), [](const GenComponent& c) { return c.kind == "SIGNAL IN"; }));
    bool empty = false, odd = false, shortRow = false, longRow = false;
    int lines = 0;
    std::istringstream in(run.inputsText);
    // `lines` also goes up on `continue`, so empty and unreadable lines count towards the
    // comparison with the steps.
    for (std::string line; std::getline(in, line); ++lines) {
        // A line of nothing but spaces counts as empty too.
        if (line.find_first_not_of(' ') == std::string::npos) {
            empty = true;
            continue;
        }
        // With exceptions turned off, text that is not JSON gives a discarded value, which is no
        // array and is skipped below.
        const auto row = nlohmann::json::parse(line, nullptr, false);
        if (!row.is_array()) continue;
        // With 3 inputs, [1,0] is a short row and [1,0,1,1] a long one; one file can have both.
        shortRow |= row.size() < inputs;
        longRow |= row.size() > inputs;
        for (const auto& v : row) odd |= v != 0 && v != 1;
    }
    tally.Add("inputs file: an empty line", empty);
    tally.Add("inputs file: a value -1 or 2", odd);
    tally.Add("inputs file: a row shorter than the inputs", shortRow);
    tally.Add("inputs file: a row longer than the inputs", longRow);
    // For 40 steps, 30 lines count as fewer and 50 as more; exactly 40 count as neither.
    tally.Add("inputs file: fewer lines than steps", lines < run.steps);
    tally.Add("inputs file: more lines than steps", lines > run.steps);
}

// Whether an output holds 1 but shows dark in some step: nothing reached it in that step.
bool OutputLeftDark(const std::string& out) {
    // One output in one step is enough: outputs [0,1] with lit [true,false] gives true at index 1.
    // Lines that are not JSON objects are skipped, and a missing list counts as empty, so such a
    // step never matches.
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        const auto step = nlohmann::json::parse(line, nullptr, false);
        if (!step.is_object()) continue;
        const auto outputs = step.value("outputs", nlohmann::json::array());
        const auto lit = step.value("lit", nlohmann::json::array());
        for (size_t i = 0; i < outputs.size() && i < lit.size(); ++i)
            if (outputs[i] == 1 && lit[i] == false) return true;
    }
    return false;
}

// Whether the printed outputs change over the run.
bool OutputsChange(const std::string& out) {
    std::istringstream in(out);
    std::string line, first;
    while (std::getline(in, line)) {
        const auto step = nlohmann::json::parse(line, nullptr, false);
        // Only the outputs are compared, since other fields such as the step number differ from
        // line to line by themselves. A line that is not a JSON object is compared whole.
        const std::string outputs = step.is_object() ? step.value("outputs", nlohmann::json()).dump() : line;
        // Each line is held against the first one, not the one before it; outputs that change and
        // later return are still caught at the step where they differ.
        if (first.empty()) first = outputs;
        if (outputs != first) return true;
    }
    return false;
}

// Returns the exit status for a wrong command line, 2, which keeps it apart from the 1 of a failed
// recording.
int Usage() {
    std::cerr << "Usage: golden-record [--cli PATH] [--out DIR]\n"
                 "Runs chipsmith-cli on every generated case and writes what it printed as the\n"
                 "golden files (by default into the sources' tests/data/golden/).\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::error_code ec;
    // If the link cannot be read, the error code keeps this from throwing and the path becomes
    // plain "chipsmith-cli", which --cli can still replace.
    fs::path cli = fs::read_symlink("/proc/self/exe", ec).parent_path() / "chipsmith-cli";
    fs::path out = CHIPSMITH_GOLDEN_DATA;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Both flags take a value, so an argument with nothing after it is refused whatever it
        // says.
        if (i + 1 >= argc) return Usage();
        if (flag == "--cli")
            cli = argv[++i];
        else if (flag == "--out")
            out = argv[++i];
        else
            return Usage();
    }
    const fs::path scratch = fs::temp_directory_path() / ("chipsmith-golden-record-" + std::to_string(getpid()));
    // Done before the first case, so an output folder that cannot be created stops the program
    // before anything is run.
    fs::create_directories(out);

    Tally tally;
    // `minGates` starts far above the expected counts so that the first recorded case replaces it;
    // it is printed only when some case was recorded.
    int failures = 0, changing = 0, minGates = 1 << 30, maxGates = 0, totalGates = 0, totalSteps = 0;
    for (int n = 0; n < kCaseCount; ++n) {
        const GoldenCase goldenCase = MakeCase(n);
        // One folder per case lets the projects of failed cases stay while those of recorded ones
        // are removed.
        const fs::path folder = scratch / std::to_string(n);
        fs::remove_all(folder, ec);
        std::string error;
        // Unlike a failed run, which is counted and passed over, a project that cannot be written
        // ends the recording at once.
        if (!WriteFiles(CaseFiles(goldenCase), folder, error)) {
            std::cerr << GoldenFileName(n) << ": " << error << "\n";
            return 1;
        }
        const ProcessResult run = RunProcess(cli, CliArguments(goldenCase, folder.string()), folder, std::chrono::seconds(60));
        if (!run.error.empty()) {
            std::cerr << GoldenFileName(n) << ": " << run.error << "\n";
            ++failures;
            continue;
        }
        // A case is a legal project run as it should be: anything on stderr means the generator
        // wrote something the application refuses or warns about.
        if (run.exitStatus != 0 || !run.err.empty() || run.out.empty()) {
            std::cerr << GoldenFileName(n) << ": exit " << run.exitStatus << ", stderr:\n" << run.err;
            ++failures;
            continue;
        }
        fs::remove_all(folder, ec);
        // Reached only by a run that passed the checks above, so a failed case leaves a golden
        // file from an earlier recording as it was. The temporary stream closes at the end of the
        // statement.
        std::ofstream(out / GoldenFileName(n), std::ios::binary) << GoldenText(goldenCase, run.exitStatus, run.out);

        // Everything from here on counts recorded cases only, which is why the average below
        // divides by `recorded` and not by kCaseCount.
        const ProjectFeatures features = CountFeatures(goldenCase.project);
        TallyProject(tally, features);
        TallyRun(tally, goldenCase);
        changing += OutputsChange(run.out);
        tally.Add("run: an output holding 1 shown dark (nothing reached it in that step)", OutputLeftDark(run.out));
        minGates = std::min(minGates, features.gates);
        maxGates = std::max(maxGates, features.gates);
        totalGates += features.gates;
        totalSteps += goldenCase.run.steps;
    }
    if (failures == 0)
        fs::remove_all(scratch, ec);
    else
        std::cerr << "the projects of the failed cases are kept in " << scratch.string() << "\n";
    const int recorded = kCaseCount - failures;
    std::cout << recorded << " cases recorded in " << out.string() << ", " << failures << " failed\n";
    // Also keeps the average from dividing by zero when every case failed. The division drops the
    // fraction: 7 gates over 2 cases print as 3.
    if (recorded > 0) {
        std::cout << "gates of the chip run, packaged chips expanded: " << minGates << " to " << maxGates << ", "
                  << totalGates / recorded << " on average; " << totalSteps << " steps in all\n";
        std::cout << "cases whose outputs change during the run: " << changing << "\ncases with:\n";
        tally.Print();
    }
    // A single failed case makes the exit status 1, even though the other golden files have been
    // written.
    return failures == 0 ? 0 : 1;
}
