/*
 * Makes test cases from their numbers, turns each into files and command-line arguments, and
 * writes, parses and compares the text that records a run. MakeCase draws the project and the run
 * options; CaseFiles and CliArguments derive from that case, and GoldenPreamble condenses both so
 * that a change in what a number yields shows up. The order of the random draws matters
 * throughout: adding, removing or moving one changes the cases that follow from the same seeds.
 */
#include "golden/GoldenCase.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "golden/Dice.h"

namespace chipsmith::golden {

namespace {

constexpr const char* kInputsFile = "inputs.txt";
constexpr const char* kDataPlaceholder = "$DATA";

bool HasRand(const GenProject& project) {
    for (const GenChip& chip : project.chips)
        for (const GenComponent& c : chip.components)
            if (c.kind == "RAND") return true;
    return false;
}

// The chip that is run is the last one in the project, so the project must have at least one.
int InputsOfTop(const GenProject& project) {
    const auto& components = project.chips.back().components;
    return static_cast<int>(std::count_if(components.begin(), components.end(),
                                          [](const GenComponent& c) { return c.kind == "SIGNAL IN"; }));
}

// Inputs that mostly hold for a few steps, as a user toggling them would. Some files have
// empty lines (the inputs stay), some rows shorter or longer than the inputs, some values -1
// or 2.
std::string InputsText(Dice& dice, int inputs, int steps) {
    const int roll = dice.Below(100);
    // Of 100 files about 60 have one line per step, 25 fewer and 15 more. With 40 steps that is 40
    // lines, 20 to 39, or 41 to 50.
    const int lines = roll < 60 ? steps : roll < 85 ? dice.Range(steps / 2, steps - 1) : steps + dice.Range(1, 10);
    const char* separator = dice.Chance(50) ? "," : ", ";
    // Decided once per file, so many files are free of a given oddity from start to end.
    const bool emptyLines = dice.Chance(40), oddValues = dice.Chance(40), oddLengths = dice.Chance(40);
    std::vector<int> state(static_cast<size_t>(inputs));
    for (int& v : state) v = dice.Below(2);
    std::string text;
    for (int k = 0; k < lines; ++k) {
        if (emptyLines && dice.Chance(10)) {
            text += dice.Chance(50) ? "\n" : "  \n";
            continue;
        }
        // With a 30% chance to flip on each line, an input holds its value for about three lines
        // on average.
        for (int& v : state)
            if (dice.Chance(30)) v = 1 - v;
        // The oddities below change only this copy. The state must stay 0 or 1, or the flip 1 - v
        // would stop toggling.
        std::vector<int> row = state;
        if (oddValues && !row.empty() && dice.Chance(15))
            row[static_cast<size_t>(dice.Below(inputs))] = dice.Chance(50) ? -1 : 2;
        // Below 80 the row keeps its length, 80 to 89 cuts it and 90 or more adds one or two
        // values. With 4 inputs a cut row keeps 0 to 3 of them.
        const int shape = oddLengths ? dice.Below(100) : 0;
        if (shape >= 80 && shape < 90 && !row.empty()) row.resize(static_cast<size_t>(dice.Below(inputs)));
        if (shape >= 90)
            for (int extra = dice.Range(1, 2); extra > 0; --extra) row.push_back(dice.Below(2));
        text += "[";
        for (size_t i = 0; i < row.size(); ++i) text += (i ? separator : "") + std::to_string(row[i]);
        text += "]\n";
    }
    return text;
}

// Takes the hash so far, so that calls can be chained. The unsigned char keeps bytes above 127
// from being sign-extended before the xor.
uint64_t Fnv1a(uint64_t hash, const std::string& bytes) {
    for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001B3ull;
    return hash;
}

std::string ArgsJson(const std::vector<std::string>& args) {
    // The arguments are plain ASCII and chip names: quotes and backslashes escaped suffice.
    std::string json = "[";
    for (size_t i = 0; i < args.size(); ++i) {
        json += i ? ",\"" : "\"";
        for (char c : args[i]) {
            if (c == '"' || c == '\\') json += '\\';
            json += c;
        }
        json += '"';
    }
    return json + "]";
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // getline gives the same lines with or without a final line feed, so the last line is marked
    // to keep that difference visible. A text that is not empty has at least one line here, so
    // back() is valid.
    if (!text.empty() && text.back() != '\n') lines.back() += "  (no line feed at the end)";
    return lines;
}

}  // namespace

GoldenCase MakeCase(int number) {
    GoldenCase c;
    c.number = number;
    c.project = GenerateProject(static_cast<uint64_t>(number));
    // The project is made from the number itself; the run options get a different seed derived
    // from it.
    Dice dice(static_cast<uint64_t>(number) ^ 0x52554E5350454300ull);
    RunSpec& run = c.run;
    run.steps = dice.Range(20, 60);
    run.quiet = dice.Chance(10);
    const int stimulus = dice.Below(100);
    run.stimulus = stimulus < 60 ? RunSpec::Stimulus::InputsFile
                   : stimulus < 90 ? RunSpec::Stimulus::Count
                                   : RunSpec::Stimulus::None;
    if (run.stimulus == RunSpec::Stimulus::InputsFile) run.inputsText = InputsText(dice, InputsOfTop(c.project), run.steps);
    // A project with a RAND chip always gets a seed, and the short circuit then skips the draw for
    // Chance. Others get one in 15% of cases.
    if (HasRand(c.project) || dice.Chance(15)) {
        const int edge = dice.Below(100);
        // One seed in twenty is 0 and one in twenty the largest 32-bit value, to cover both ends
        // of the range.
        run.seed = edge < 5 ? 0u : edge < 10 ? 4294967295u : static_cast<uint32_t>(dice.Next());
    }
    return c;
}

std::vector<GenFile> CaseFiles(const GoldenCase& goldenCase) {
    std::vector<GenFile> files = ProjectFiles(goldenCase.project);
    if (goldenCase.run.stimulus == RunSpec::Stimulus::InputsFile) files.push_back({kInputsFile, goldenCase.run.inputsText});
    return files;
}

std::vector<std::string> CliArguments(const GoldenCase& goldenCase, const std::string& dataFolder) {
    const RunSpec& run = goldenCase.run;
    std::vector<std::string> args{"run",     "--data", dataFolder, "--project", goldenCase.project.name,
                                  "--chip",  goldenCase.project.chips.back().name,
                                  "--steps", std::to_string(run.steps)};
    if (run.stimulus == RunSpec::Stimulus::InputsFile) args.insert(args.end(), {"--inputs", dataFolder + "/" + kInputsFile});
    if (run.stimulus == RunSpec::Stimulus::Count) args.insert(args.end(), {"--stimulus", "count"});
    // Tests whether a seed is set, not its value, so a seed of 0 is passed on too.
    if (run.seed) args.insert(args.end(), {"--seed", std::to_string(*run.seed)});
    if (run.quiet) args.push_back("--quiet");
    return args;
}

std::string GoldenPreamble(const GoldenCase& goldenCase) {
    std::vector<GenFile> files = CaseFiles(goldenCase);
    // Sorted by path, so the digest does not depend on the order in which the files are listed.
    std::sort(files.begin(), files.end(), [](const GenFile& a, const GenFile& b) { return a.path < b.path; });
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const GenFile& file : files) {
        hash = Fnv1a(hash, file.path.generic_string());
        // The zero byte ends each path and each text; without it, path "ab" with text "c" would
        // hash like path "a" with text "bc".
        hash = Fnv1a(hash, std::string(1, '\0'));
        hash = Fnv1a(hash, file.text);
        hash = Fnv1a(hash, std::string(1, '\0'));
    }
    // Sixteen hex digits and the terminating zero.
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(hash));
    return "case " + std::to_string(goldenCase.number) + "\nargs " + ArgsJson(CliArguments(goldenCase, kDataPlaceholder)) +
           "\nfiles " + std::to_string(files.size()) + " fnv1a64 " + digest + "\n";
}

std::string GoldenText(const GoldenCase& goldenCase, int exitStatus, const std::string& out) {
    return GoldenPreamble(goldenCase) + "exit " + std::to_string(exitStatus) + "\nstdout\n" + out;
}

std::string GoldenFileName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "case-%04d.out", number);
    return name;
}

// Splits at the first "exit" line and the first "stdout" line after it, so the printed output may
// contain such lines itself. A missing marker or a status that is not all digits gives nullopt.
std::optional<GoldenRecord> ParseGolden(const std::string& text) {
    const size_t exitAt = text.find("\nexit ");
    if (exitAt == std::string::npos) return std::nullopt;
    const size_t outAt = text.find("\nstdout\n", exitAt);
    if (outAt == std::string::npos) return std::nullopt;
    GoldenRecord record;
    // Keeps the line feed before "exit", so the preamble can be compared directly with what
    // GoldenPreamble returns.
    record.preamble = text.substr(0, exitAt + 1);
    // The 6 is the length of "\nexit " and the 8 below that of "\nstdout\n", line feeds included.
    const std::string status = text.substr(exitAt + 6, outAt - exitAt - 6);
    if (status.empty() || status.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    record.exitStatus = std::stoi(status);
    record.out = text.substr(outAt + 8);
    return record;
}

std::string FirstDifference(const std::string& expected, const std::string& actual) {
    if (expected == actual) return "";
    const std::vector<std::string> a = Lines(expected), b = Lines(actual);
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    const auto show = [](const std::vector<std::string>& lines, size_t k) {
        return k < lines.size() ? lines[k] : std::string("(no line)");
    };
    return "line " + std::to_string(i + 1) + "\n  expected: " + show(a, i) + "\n  actual:   " + show(b, i);
}

}  // namespace chipsmith::golden
