/*
 * Reads the command first, then its options one by one, and last checks what the command requires.
 * Which options are accepted depends on the command, so the same flag can be valid for one and
 * unknown for another. The first problem ends the parse with its text in `error`, and a request
 * for help ends it early with `help` set and the requirements unchecked. A caller should therefore
 * look at `error` and `help` before it uses the other fields.
 */
#include "app/cli/CliOptions.h"

#include <charconv>
#include <limits>

namespace chipsmith {

namespace {

// The whole text must be a number that fits T. For uint32_t both "-1" and "4294967296" are
// refused, while for int "-5" is accepted, so the callers check the lower bound themselves.
template <typename T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// The raw string is printed exactly as laid out here, indentation included. The limits and
// defaults it names are kept elsewhere, in Parse and in the header's initial values, and have to
// be changed together with it.
std::string CliOptions::Usage() {
    return R"(Usage:
  chipsmith-cli run --data DIR --project NAME --chip NAME --steps N
                    [--inputs FILE | --stimulus count] [--seed S] [--quiet] [--vcd FILE]
  chipsmith-cli load --data DIR --project NAME
  chipsmith-cli test --data DIR --project NAME [--chip NAME] [--junit FILE] [--seed S]
                     [--max-steps N]
  chipsmith-cli table --data DIR --project NAME --chip NAME
  chipsmith-cli --help

DIR is the application's data folder, the one that holds SaveData/.

run    Loads the project's chips as the editor does when it opens (without restoring the
       unfinished workspace), reopens the chip NAME into the empty workspace, and runs N
       simulation steps, one frame of 0.1 s each. Steps are numbered from 0. Before step k the
       input signals, top to bottom, are set from line k of FILE (the first line is line 0), a
       JSON array of integers such as [1, 0]; a missing file or line leaves them as they are.
       With --stimulus count, input i is set to bit i of k instead. After each step one JSON
       line is printed:
         {"step":k,"outputs":[...],"lit":[...]}
       with the value of each output signal, top to bottom, and whether its indicator shows the
       on colour. --quiet prints only the last step's line. --seed seeds the random source (the
       RAND chips). --vcd writes every step to FILE as a VCD waveform as it runs (time k holds
       the values after step k), also with --quiet.
load   Loads the project as the editor does when it opens and prints one JSON line:
         {"chips":N,"loadTimeMs":T,"peakRssKiB":M}
       the number of chips loaded, the milliseconds of the loading pass ("Load time: " in the
       log) and the peak resident memory of the process.
test   Runs the test tables of the project's chips (Tests/<chip>.txt in the project folder; only
       the chip NAME's with --chip), each on a circuit of its own, with the clock stopped and
       RAND seeded with S (default 0). A row sets its inputs and steps until two successive
       steps give the same outputs (at most N steps, default 1000) before it is checked. Prints
       for each failing column of a failing row
         FAIL <chip> Tests/<chip>.txt:<line>: <column> expected <e> got <a>
       (or "did not settle within N steps"), for a table that cannot run
         ERROR <chip> Tests/<chip>.txt:<line>: <reason>
       then "summary: P rows passed, F rows failed, E table errors". --junit writes a JUnit
       report to FILE (outside the data folder). Exit 1 on any failure or table error.
table  Prints the truth table of the combinational chip NAME as a test table, its inputs
       counting up from 0. Exit 1 above 16 input bits or for a chip with a cyclic pin, a
       clock, RAND or KEY inside.

Exit status: 0 on success, 2 on a usage error, 1 when loading or reopening fails (the logged
error is on stderr).
)";
}

CliOptions CliOptions::Parse(const std::vector<std::string>& args) {
    CliOptions options;
    // Returns a copy of the options as read so far, with the message added, so that each check can
    // be a single return statement.
    const auto fail = [&](const std::string& message) {
        options.error = message;
        return options;
    };
    if (args.empty()) return fail("no command given");
    size_t i = 0;
    if (args[0] == "--help" || args[0] == "-h") {
        options.help = true;
        return options;
    }
    // Leaves i at 1, where the option loop starts.
    options.command = args[i++];
    const std::string& command = options.command;
    if (command != "run" && command != "load" && command != "test" && command != "table")
        return fail("unknown command '" + command + "'");

    // These tell an option that was not given from one given an empty or default value: --steps 0
    // is valid and equals the initial value of `steps`.
    bool haveData = false, haveProject = false, haveSteps = false;
    const bool run = command == "run", test = command == "test";
    for (; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Help is recognised only where an option is expected. "load --help" succeeds without
        // --data, "run --chip --help" names a chip "--help", and a bad option before the flag is
        // still an error.
        if (flag == "--help" || flag == "-h") {
            options.help = true;
            return options;
        }
        if (flag == "--quiet" && run) {
            options.quiet = true;
            continue;
        }
        // Decides which options the command accepts before a value is taken. --quiet with a
        // command other than run also ends up here and is unknown. A new option with a value needs
        // a place both in this condition and in the chain below, whose last branch treats what is
        // left as --seed.
        const bool takesValue = flag == "--data" || flag == "--project" || (command != "load" && flag == "--chip") ||
                                ((run || test) && flag == "--seed") ||
                                (run && (flag == "--steps" || flag == "--inputs" || flag == "--stimulus" || flag == "--vcd")) ||
                                (test && (flag == "--junit" || flag == "--max-steps"));
        if (!takesValue) return fail("unknown option '" + flag + "' for " + options.command);
        if (i + 1 >= args.size()) return fail(flag + " needs a value");
        // The value is always a separate argument; "--data=DIR" would have been refused above as
        // an unknown option. When an option is repeated, the last value stays.
        const std::string& value = args[++i];
        if (flag == "--data") {
            options.data = value;
            haveData = true;
        } else if (flag == "--project") {
            options.project = value;
            haveProject = true;
        } else if (flag == "--chip") {
            options.chip = value;
            options.haveChip = true;
        } else if (flag == "--steps") {
            if (!ParseNumber(value, options.steps) || options.steps < 0)
                return fail("--steps needs a whole number of at least 0, not '" + value + "'");
            haveSteps = true;
        } else if (flag == "--max-steps") {
            // Settling means that two successive steps give the same outputs, so fewer than two
            // steps could never show it.
            if (!ParseNumber(value, options.maxSteps) || options.maxSteps < 2)
                return fail("--max-steps needs a whole number of at least 2, not '" + value + "'");
        } else if (flag == "--vcd") {
            options.vcd = value;
        } else if (flag == "--junit") {
            options.junit = value;
        } else if (flag == "--inputs") {
            options.inputs = value;
        } else if (flag == "--stimulus") {
            if (value != "count") return fail("--stimulus knows only 'count', not '" + value + "'");
            options.stimulusCount = true;
        } else {
            // Only --seed reaches this branch. An unset `seed` stays distinct from a given 0.
            uint32_t seed = 0;
            if (!ParseNumber(value, seed)) return fail("--seed needs a whole number from 0 to 4294967295, not '" + value + "'");
            options.seed = seed;
        }
    }
    if (!haveData) return fail(options.command + " needs --data DIR");
    if (!haveProject) return fail(options.command + " needs --project NAME");
    // For test, --chip is optional and only narrows the run to one chip.
    if ((run || command == "table") && !options.haveChip) return fail(command + " needs --chip NAME");
    if (run && !haveSteps) return fail("run needs --steps N");
    // Checked after the loop so that the order of the two options does not matter.
    if (options.inputs && options.stimulusCount) return fail("--inputs and --stimulus cannot be used together");
    return options;
}

}  // namespace chipsmith
